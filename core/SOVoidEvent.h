// A small event asset: a description and one callback raised on demand.
#pragma once

#include <functional>
#include <string>

class SOEvent {
public:
    virtual ~SOEvent() = default;
    std::string description;
};

class SOVoidEvent : public SOEvent {
public:
    std::function<void()> OnEventRaised;
    void RaiseEvent() const {
        if (OnEventRaised) OnEventRaised();
    }
};
