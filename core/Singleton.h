// Base of every manager component: one live instance per type, reached through `I()`.
#pragma once

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

template <class T>
class Singleton : public Component {
public:
    /// False: the object survives scene loads; true: it belongs to its scene and dies with it.
    bool m_IsNeedDestroy = false;

    /// The live instance; when none is stored, the first active one in the loaded scenes (may be null).
    static T* I() {
        RegisterReset();
        if (!m_Instance) m_Instance = FindObjectOfType<T>();
        return m_Instance;
    }

protected:
    /// Claims the instance, or destroys this duplicate's object. Returns false for a duplicate.
    bool AwakeSingleton() {
        RegisterReset();
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_Instance = self;
            if (!m_IsNeedDestroy) GameObject::DontDestroyOnLoad(gameObject());
            return true;
        }
        if (m_Instance != self) {
            Object::Destroy(gameObject());
            Debug::LogWarning("Instance of <{0}> already exist, so destroy it!", TypeName());
            return false;
        }
        return true;
    }

    void Awake() override { AwakeSingleton(); }

    void OnDestroy() override {
        if (m_Instance == static_cast<T*>(this)) m_Instance = nullptr;
    }

    static inline T* m_Instance = nullptr;

private:
    static void RegisterReset() {
        static const bool registered = (ProcessState::Register([] { m_Instance = nullptr; }), true);
        (void)registered;
    }
};
