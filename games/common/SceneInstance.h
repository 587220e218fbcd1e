// A static "the one in this scene" pointer for a game's own actors, emptied with every new engine.
#pragma once

#include "engine/base/ProcessState.h"
#include "engine/core/Component.h"

/// Holds the first instance that claims it; the instance forgets itself when it dies. Unlike a manager it
/// never survives its scene and never destroys a second copy.
template <class T>
class SceneInstance {
public:
    static T* Get() {
        RegisterReset();
        return ptr_;
    }
    /// Claims the slot unless another instance holds it; true when `self` now holds it.
    static bool Claim(T* self) {
        RegisterReset();
        if (!ptr_) ptr_ = self;
        return ptr_ == self;
    }
    /// Takes the slot whoever held it.
    static void Set(T* self) {
        RegisterReset();
        ptr_ = self;
    }
    static void Forget(T* self) {
        if (ptr_ == self) ptr_ = nullptr;
    }

private:
    static void RegisterReset() {
        static const bool registered = (ProcessState::Register([] { ptr_ = nullptr; }), true);
        (void)registered;
    }
    inline static T* ptr_ = nullptr;
};

/// A game actor that is "the one in this scene": `I()` finds it, it claims the slot when it wakes and
/// gives it up when it dies. `Base` is the component class the actor derives from.
/// Overriders of `Awake` or `OnDestroy` call this base's first.
template <class T, class Base = Component>
class SceneSingleton : public Base {
public:
    static T* I() { return SceneInstance<T>::Get(); }

protected:
    void Awake() override { SceneInstance<T>::Claim(static_cast<T*>(this)); }
    void OnDestroy() override { SceneInstance<T>::Forget(static_cast<T*>(this)); }
};
