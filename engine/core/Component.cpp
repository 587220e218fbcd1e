// Component flags, routines and delayed calls; the callbacks themselves are driven by the engine.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}
// Unlike transform(), this and the tag accessors need an attached GameObject; there is no null
// fallback.
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(const std::string& t) const {
    return gameObject_->CompareTag(t);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// Stores the flag at once but runs callbacks only on a live, awoken component of an active object
// outside a build. Otherwise the flag just waits: Engine::ActivateTree reads it later and calls
// OnEnable then.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Engine* engine = Engine::Current();
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroyed_ || engine->building())
        return;
    if (on && !enableCalled_) {
        // Set before the callback, so a SetEnabled(false) from inside OnEnable finds it true and
        // runs the matching OnDisable.
        enableCalled_ = true;
        OnEnable();
        engine->QueueStart(this);
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

// Demangles the runtime type and strips namespaces from the part before the first '<':
// "game::Pool<game::Item>" becomes "Pool<game::Item>".
std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence free as the deleter; on failure the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    // Drop template arguments' namespaces too: keep the last component of the outer name.
    auto angle = full.find('<');
    std::string head = angle == std::string::npos ? full : full.substr(0, angle);
    auto colon = head.rfind("::");
    if (colon != std::string::npos) head = head.substr(colon + 2);
    return angle == std::string::npos ? head : head + full.substr(angle);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Current()->scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    Engine::Current()->scheduler().Stop(handle);
}

void Component::StopAllCoroutines() {
    Engine::Current()->scheduler().StopAll(this);
}

InvokeHandle Component::Invoke(std::function<void()> fn, float delay) {
    return {Engine::Current()->scheduler().Invoke(this, std::move(fn), delay, 0)};
}

// A repeatRate of zero or less is passed on as 0, the same value Invoke uses for a single call.
InvokeHandle Component::InvokeRepeating(std::function<void()> fn, float delay, float repeatRate) {
    return {
        Engine::Current()->scheduler().Invoke(this, std::move(fn), delay, repeatRate > 0 ? repeatRate : 0)};
}

void Component::CancelInvoke(InvokeHandle handle) {
    Engine::Current()->scheduler().CancelInvoke(this, handle.id);
}

void Component::CancelInvoke() {
    Engine::Current()->scheduler().CancelAllInvokes(this);
}

bool Component::IsInvoking() const {
    return Engine::Current()->scheduler().IsInvoking(this);
}

// Repeated requests stop here once the component is marked. A delayed request does not mark it, so
// an immediate one can still come first.
void Component::DestroyRequested(float delay) {
    if (destroyed_ || markedForDestroy_) return;
    Engine::Current()->QueueDestroy(this, delay);
}
