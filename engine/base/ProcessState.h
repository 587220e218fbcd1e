// Process-wide state (statics, singletons, static events) that must start clean with every engine.
#pragma once

#include <functional>

class ProcessState {
public:
    /// Registers a reset that runs each time an engine is created. Safe during static initialisation.
    static void Register(std::function<void()> reset);
    /// Runs every registered reset, in registration order.
    static void ResetAll();
};

/// A value that returns to its initial value whenever an engine is created.
template <class T>
class ProcessValue {
public:
    explicit ProcessValue(T initial = T{}) : value_(initial), initial_(initial) {
        ProcessState::Register([this] { value_ = initial_; });
    }
    ProcessValue& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    operator const T&() const { return value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }

private:
    T value_;
    T initial_;
};
