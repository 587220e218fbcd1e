// A behaviour attached to a GameObject, with the lifecycle callbacks the engine calls.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Handle to a delayed or repeating call.
struct InvokeHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    /// A disabled component gets no update callbacks; switching runs OnEnable or OnDisable when active.
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    /// The class name without namespaces, e.g. "PanelStart".
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines: they stop for good when the object is switched off or destroyed.
    /// Runs the routine up to its first wait before returning; does nothing on an inactive object.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    /// Stops every routine of this component; its delayed calls go on.
    void StopAllCoroutines();

    // Delayed calls in game time: they live until fired, cancelled or the component is destroyed,
    // whatever the object's active state.
    InvokeHandle Invoke(std::function<void()> fn, float delay);
    InvokeHandle InvokeRepeating(std::function<void()> fn, float delay, float repeatRate);
    void CancelInvoke(InvokeHandle handle);
    /// Cancels every delayed call of this component.
    void CancelInvoke();
    bool IsInvoking() const;

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base bodies note that the class has no such step, so the engine stops calling it. An override
    // that calls the base one (Component::Update()) would be dropped too: do not.
    virtual void Update() { noStep_ |= kNoUpdate; }
    virtual void FixedUpdate() { noStep_ |= kNoFixedUpdate; }
    virtual void LateUpdate() { noStep_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Contact callbacks, delivered after the physics step.
    virtual void OnCollisionEnter(const Collision&) { noStep_ |= kNoCollisionEnter; }
    virtual void OnCollisionStay(const Collision&) { noStep_ |= kNoCollisionStay; }
    virtual void OnCollisionExit(const Collision&) { noStep_ |= kNoCollisionExit; }
    virtual void OnTriggerEnter(Collider*) { noStep_ |= kNoTriggerEnter; }
    virtual void OnTriggerStay(Collider*) { noStep_ |= kNoTriggerStay; }
    virtual void OnTriggerExit(Collider*) { noStep_ |= kNoTriggerExit; }

    /// Bits of the steps and callbacks a class leaves to the base, learned when the base body first runs.
    enum StepBit : uint16_t {
        kNoUpdate = 1 << 0,
        kNoFixedUpdate = 1 << 1,
        kNoLateUpdate = 1 << 2,
        kNoCollisionEnter = 1 << 3,
        kNoCollisionStay = 1 << 4,
        kNoCollisionExit = 1 << 5,
        kNoTriggerEnter = 1 << 6,
        kNoTriggerStay = 1 << 7,
        kNoTriggerExit = 1 << 8,
    };
    /// True when this component is known to leave the callback of `bit` to the base (so calling it is moot).
    bool LeavesToBase(StepBit bit) const { return (noStep_ & bit) != 0; }

    // Engine bookkeeping (read by the engine and tests).
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

protected:
    void DestroyRequested(float delay) override;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroyed_ = false;
    bool markedForDestroy_ = false;
    uint16_t noStep_ = 0;  // StepBit flags
};
