// Pair bookkeeping across steps and the delivery of contact and trigger callbacks.
#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace PhysicsInternal {

namespace {
// Turns the touches of one physics step into enter, stay and exit callbacks by comparing them with
// the pairs remembered from the step before. A step calls Begin, then Add for each touch, whose
// details the caller fills in, then Finish, which sorts, merges, compares and delivers. Pairs are
// keyed by instance id, lower first, so the two sorted lists can be walked side by side. Callbacks
// may disable or destroy objects, so a pair is checked again before each call.
constexpr size_t kReservedPairs = 512;

bool KeyLess(int a1, int b1, int a2, int b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}
}  // namespace

ContactTracker::ContactTracker() {
    current_.reserve(kReservedPairs);
    order_.reserve(kReservedPairs);
    tracked_.reserve(kReservedPairs);
    next_.reserve(kReservedPairs);
    events_.reserve(kReservedPairs);
    recipients_.reserve(16);
}

void ContactTracker::Begin() {
    current_.clear();
}

// The lower id becomes `a`, so ids (7, 3) and (3, 7) both give the key (3, 7). The caller must
// fill in points and impulse as seen from `a`, which may be y. The returned reference lasts only
// until the next Add, which may reallocate the vector.
Touch& ContactTracker::Add(Collider* x, Collider* y, bool trigger) {
    const bool xFirst = x->GetInstanceID() < y->GetInstanceID();
    Touch& t = current_.emplace_back();
    t.a = xFirst ? x : y;
    t.b = xFirst ? y : x;
    t.idA = t.a->GetInstanceID();
    t.idB = t.b->GetInstanceID();
    t.trigger = trigger;
    return t;
}

// A collider switched off and on again looks enabled, but its epoch has moved, so the old pair is
// still dead.
bool ContactTracker::PairLive(const Tracked& t) const {
    Collider* a = t.a.get();
    Collider* b = t.b.get();
    return a && b && a->epoch_ == t.epochA && b->epoch_ == t.epochB && a->isActiveAndEnabled() &&
           b->isActiveAndEnabled();
}

void ContactTracker::Finish() {
    // Points of one pair can come from several manifolds: sort, then fold duplicates into the first.
    // The keys are sorted with the same comparison as the touches would be, so the order is the same.
    order_.clear();
    for (size_t i = 0; i < current_.size(); ++i)
        order_.push_back({current_[i].idA, current_[i].idB, static_cast<uint32_t>(i)});
    std::sort(order_.begin(), order_.end(),
              [](const Order& l, const Order& r) { return KeyLess(l.idA, l.idB, r.idA, r.idB); });
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        if (kept > 0 && order_[kept - 1].idA == order_[i].idA && order_[kept - 1].idB == order_[i].idB) {
            Touch& into = current_[order_[kept - 1].touch];
            const Touch& from = current_[order_[i].touch];
            // Points arrive from `a`'s side already; the pair order is the same after sorting.
            for (int p = 0; p < from.count && into.count < Collision::kMaxContacts; ++p)
                into.points[static_cast<size_t>(into.count++)] = from.points[static_cast<size_t>(p)];
            into.impulseOnA += from.impulseOnA;
            into.trigger = into.trigger || from.trigger;
            into.quiet = into.quiet && from.quiet;
            continue;
        }
        order_[kept++] = order_[i];
    }
    order_.resize(kept);

    events_.clear();
    next_.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < order_.size() || j < tracked_.size()) {
        const bool takeCurrent =
            j >= tracked_.size() ||
            (i < order_.size() && !KeyLess(tracked_[j].idA, tracked_[j].idB, order_[i].idA, order_[i].idB));
        const bool takeTracked =
            i >= order_.size() ||
            (j < tracked_.size() && !KeyLess(order_[i].idA, order_[i].idB, tracked_[j].idA, tracked_[j].idB));
        if (takeCurrent) {
            const Touch& t = current_[order_[i].touch];
            Tracked now;
            now.idA = t.idA;
            now.idB = t.idB;
            now.a = t.a;
            now.b = t.b;
            now.epochA = t.a->epoch_;
            now.epochB = t.b->epoch_;
            now.trigger = t.trigger;
            // The same pair continues only if neither side was switched off in between and it is still
            // the same kind of pair; otherwise the old one is dropped silently and this one is new.
            const bool continues = takeTracked && tracked_[j].a.get() == t.a && tracked_[j].b.get() == t.b &&
                                   tracked_[j].epochA == now.epochA && tracked_[j].epochB == now.epochB &&
                                   tracked_[j].trigger == now.trigger;
            if (!(continues && t.quiet)) {
                const Kind kind = continues ? Kind::Stay : Kind::Enter;
                events_.push_back({kind, now, static_cast<int>(order_[i].touch)});
            }
            next_.push_back(now);
            ++i;
            if (takeTracked) ++j;
        } else {
            if (PairLive(tracked_[j])) events_.push_back({Kind::Exit, tracked_[j], -1});
            ++j;
        }
    }
    tracked_.swap(next_);

    for (Kind pass : {Kind::Exit, Kind::Enter, Kind::Stay})
        for (size_t e = 0; e < events_.size(); ++e)
            if (events_[e].kind == pass) Deliver(events_[e]);
    events_.clear();
}

void ContactTracker::Deliver(const Event& e) {
    if (!PairLive(e.pair)) return;  // an earlier callback switched a side off or destroyed it
    CallSide(e, e.pair.a.get(), e.pair.b.get(), true);
    // The callbacks for `a` may have ended the pair, and then `b` is not told.
    if (!PairLive(e.pair)) return;
    CallSide(e, e.pair.b.get(), e.pair.a.get(), false);
}

namespace {
/// Some component of the object may handle the callback (none is known to leave it to the base).
bool AnyHandles(const GameObject* g, Component::StepBit bit) {
    if (!g) return false;
    for (const auto& c : g->components())
        if (!c->LeavesToBase(bit)) return true;
    return false;
}

/// The object or one above it may handle the callback: its body's object is among them.
bool AnyHandlesUp(const GameObject* g, Component::StepBit bit) {
    for (; g; g = g->parentObject())
        if (AnyHandles(g, bit)) return true;
    return false;
}
}  // namespace

void ContactTracker::CallSide(const Event& e, Collider* self, Collider* other, bool sideA) {
    // A body resting on the ground reports a stay every step: skip the work when nobody listens.
    const Component::StepBit bit = e.pair.trigger ? (e.kind == Kind::Enter  ? Component::kNoTriggerEnter
                                                     : e.kind == Kind::Stay ? Component::kNoTriggerStay
                                                                            : Component::kNoTriggerExit)
                                                  : (e.kind == Kind::Enter  ? Component::kNoCollisionEnter
                                                     : e.kind == Kind::Stay ? Component::kNoCollisionStay
                                                                            : Component::kNoCollisionExit);
    // Cheaper than finding the body first (a limb lying on the ground, nobody listening, every step).
    if (!AnyHandlesUp(self->gameObject(), bit)) return;
    Rigidbody* selfBody = self->attachedRigidbody();
    if (!AnyHandles(self->gameObject(), bit) && !(selfBody && AnyHandles(selfBody->gameObject(), bit)))
        return;
    Collision collision;
    const Collision* info = nullptr;
    if (!e.pair.trigger) {
        Rigidbody* otherBody = other->attachedRigidbody();
        collision.collider = other;
        collision.rigidbody = otherBody;
        collision.gameObject = other->gameObject();
        collision.transform = otherBody ? otherBody->transform() : other->transform();
        if (e.touch >= 0) {
            const Touch& t = current_[static_cast<size_t>(e.touch)];
            const float sign = sideA ? 1.0f : -1.0f;
            collision.relativeVelocity = t.relativeVelocity * sign;
            collision.impulse = t.impulseOnA * sign;
            collision.contactCount = t.count;
            for (int p = 0; p < t.count; ++p) {
                const TouchPoint& tp = t.points[static_cast<size_t>(p)];
                collision.contactBuffer[static_cast<size_t>(p)] = {tp.point, tp.normal * sign, tp.separation,
                                                                   self, other};
            }
        }
        info = &collision;
    }
    GameObject* own = self->gameObject();
    CallObject(own, e, other, info);
    // A body on the collider's own object was called with it; one above it is looked up again, as a
    // callback may have added or removed it.
    Rigidbody* body = selfBody && selfBody->gameObject() == own ? selfBody : self->attachedRigidbody();
    if (body && body->gameObject() != own) CallObject(body->gameObject(), e, other, info);
}

void ContactTracker::CallObject(GameObject* g, const Event& e, Collider* other, const Collision* collision) {
    if (!g || !g->activeInHierarchy() || g->markedForDestroy()) return;
    // The loop runs over a separate list, so callbacks that add or remove components do not
    // disturb it.
    recipients_.clear();
    g->GetComponents<Component>(recipients_);
    for (Component* c : recipients_) {
        // Each call may switch things off or destroy them: check again before every one.
        if (!PairLive(e.pair) || !g->activeInHierarchy() || g->markedForDestroy() || c->destroyed()) return;
        // A null collision means a trigger pair, whose callbacks get only the other collider.
        if (collision) {
            switch (e.kind) {
                case Kind::Enter:
                    c->OnCollisionEnter(*collision);
                    break;
                case Kind::Stay:
                    c->OnCollisionStay(*collision);
                    break;
                case Kind::Exit:
                    c->OnCollisionExit(*collision);
                    break;
            }
        } else {
            switch (e.kind) {
                case Kind::Enter:
                    c->OnTriggerEnter(other);
                    break;
                case Kind::Stay:
                    c->OnTriggerStay(other);
                    break;
                case Kind::Exit:
                    c->OnTriggerExit(other);
                    break;
            }
        }
    }
}

void ContactTracker::Clear() {
    current_.clear();
    order_.clear();
    tracked_.clear();
    next_.clear();
    events_.clear();
}

}  // namespace PhysicsInternal
