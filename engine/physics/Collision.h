// What a contact callback receives: the other side of the pair and the points where the two touch.
#pragma once

#include "engine/base/Math.h"

#include <array>
#include <span>

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    /// World position of the contact, halfway between the two surfaces.
    Vector3 point{0, 0, 0};
    /// Unit normal pointing from the other collider toward this one (the way this one is pushed out).
    Vector3 normal{0, 0, 0};
    /// Signed gap between the surfaces in metres; negative when they overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A solid contact seen from one side. Pointers are valid for the duration of the callback.
struct Collision {
    static constexpr int kMaxContacts = 4;

    /// The other collider and the body it belongs to (null for a bare collider).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// The other collider's object.
    GameObject* gameObject = nullptr;
    /// The other body's transform, else the other collider's.
    Transform* transform = nullptr;
    /// Velocity of the other side minus this side's, in metres per second, taken before the step.
    Vector3 relativeVelocity{0, 0, 0};
    /// Total impulse the step applied to this side at the contacts, newton-seconds.
    Vector3 impulse{0, 0, 0};

    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contactBuffer{};

    /// Contact `i` (0 <= i < contactCount); an exit has no contacts.
    const ContactPoint& GetContact(int i) const { return contactBuffer[static_cast<size_t>(i)]; }
    std::span<const ContactPoint> contacts() const {
        return {contactBuffer.data(), static_cast<size_t>(contactCount)};
    }
};
