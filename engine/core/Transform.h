// Position, rotation and scale of an object, and its place among parent and children.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <algorithm>
#include <string>
#include <vector>

class Scene;

enum class Space { World, Self };

class Transform : public Component {
public:
    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    /// World Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
    Vector3 lossyScale() const;

    // Local pose.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touch();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Touch();
    }

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    /// Faces the direction; a zero vector leaves the rotation unchanged.
    void SetForward(const Vector3& dir);
    void SetUp(const Vector3& dir);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Rotation only.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    /// Rotation and scale.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& v, Space space = Space::Self);
    void Rotate(const Vector3& euler, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    /// Turns forward toward the point; nothing when the point is at the position.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vec3::up) {
        LookAt(target->position(), worldUp);
    }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Keeps the world pose unless told otherwise; null detaches to the scene root.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Child by name, or by a path "a/b/c"; inactive children included.
    Transform* Find(const std::string& path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    /// Room for `count` children, made now: objects parented here during play then allocate nothing.
    void ReserveChildren(int count) { children_.reserve(static_cast<size_t>(std::max(count, 0))); }

    /// Counts writes to this transform, so other systems can see that it moved.
    uint32_t version() const { return version_; }
    /// Counts writes to every transform of the process: unchanged means nothing anywhere moved, was
    /// re-parented or rescaled since the last look.
    static uint64_t writeCount() { return writes_; }
    /// Changes whenever this transform's world pose may have changed (a write to it or to any parent, a
    /// re-parenting) since the last call: equal stamps mean the world pose and the parent chain are as
    /// they were.
    uint64_t poseStamp() const {
        Refresh();
        return stamp_;
    }

private:
    friend class GameObject;
    friend class Engine;
    /// This object and everything under it now belong to `scene` (recursive: hierarchies are shallow).
    void MoveToScene(Scene* scene);
    void Touch() {
        ++version_;
        ++writes_;
        if (!worldDirty_) Invalidate();
    }
    /// Marks this transform and every clean one below it as needing its world pose worked out again (a
    /// dirty transform's descendants are all dirty, so the walk stops there).
    void Invalidate();
    /// Works out the world pose of this transform (and of dirty parents) when it is dirty.
    void Refresh() const;

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint32_t version_ = 0;
    inline static uint64_t writes_ = 0;
    // The world pose, worked out on demand from the parent's and kept until this or a parent is written.
    mutable Matrix4x4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable bool worldDirty_ = true;
    inline static uint64_t stamps_ = 0;
    uint64_t stamp_ = ++stamps_;
};
