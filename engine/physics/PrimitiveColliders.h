// Box, sphere and capsule colliders. Sizes are in the object's local units (the transform's scale applies).
#pragma once

#include "engine/physics/Collider.h"

class BoxCollider : public Collider {
public:
    /// Fits the object's mesh bounds when no size was set before it wakes.
    void Awake() override;
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    /// Full size on each axis; negative values are taken as positive.
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s);
    ColliderShapeDesc Describe() const override;

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    /// Fits the object's mesh bounds when no size was set before it wakes.
    void Awake() override;
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    ColliderShapeDesc Describe() const override;

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    /// Fits the object's mesh bounds (upright) when no size was set before it wakes.
    void Awake() override;
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    /// Total height including both caps; never less than twice the radius in effect.
    float height() const { return height_; }
    void SetHeight(float h);
    /// Axis of the capsule: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void SetDirection(int axis);
    ColliderShapeDesc Describe() const override;

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};
