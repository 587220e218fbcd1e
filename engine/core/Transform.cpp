// Transform maths and hierarchy edits.
#include "engine/core/Transform.h"

#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace {
// Builds translation * rotation * scale by scaling the rotation's columns. With no rotation,
// position (1,0,0) and scale 2, the point (3,0,0) lands on (7,0,0).
Matrix4x4 Trs(const Vector3& p, const Quaternion& r, const Vector3& s) {
    Matrix4x4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(p, 1.0f);
    return m;
}
}  // namespace

void Transform::Invalidate() {
    worldDirty_ = true;
    stamp_ = ++stamps_;
    // A dirty child is skipped because its descendants were marked along with it, and Refresh
    // cleans parents before children.
    for (Transform* c : children_)
        if (!c->worldDirty_) c->Invalidate();
}

// Rebuilds the cached world values on demand, first refreshing the chain of parents up to the
// nearest clean one.
void Transform::Refresh() const {
    if (!worldDirty_) return;
    const Matrix4x4 local = Trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->Refresh();
        world_ = parent_->world_ * local;
        // Normalizing keeps rounding errors from building up down a deep hierarchy.
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        // A plain product per axis that ignores rotation: under a parent scaled (2,1,1), a child
        // turned 90 degrees about z still reports (2,1,1).
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    parent_->Refresh();
    // Only the parent's matrix is needed, so reading a position leaves this transform's own cache
    // alone.
    return Vector3(parent_->world_ * Vector4(localPosition_, 1.0f));
}

void Transform::SetPosition(const Vector3& p) {
    // Under a parent at (10,0,0) with scale 2, the world point (14,0,0) becomes local (2,0,0).
    // This inverts the parent's matrix, so the scales above must not be zero.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;  // a root's needs no matrix worked out
    Refresh();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for the local rotation.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    Touch();
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Refresh();
    return worldScale_;
}

void Transform::SetForward(const Vector3& dir) {
    // A vector shorter than about 1e-6 gives no usable direction, so the rotation is left as it
    // is.
    if (Vec3::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, Vec3::up));
}

void Transform::SetUp(const Vector3& dir) {
    if (Vec3::SqrMagnitude(dir) < 1e-12f) return;
    // The new rotation comes from the two up directions alone, so any earlier turn about the up
    // axis is not kept.
    SetRotation(Quat::FromToRotation(Vec3::up, dir));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Refresh();
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    // Inverted anew on each call, so keep the result when converting many points.
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // A w of 1 applies the translation; the vector versions pass 0 to leave it out but still
    // rotate and scale.
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& v, Space space) {
    // In Self space the offset is rotated but not scaled, so its length stays in world units.
    SetPosition(position() + (space == Space::Self ? rotation() * v : v));
}

void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion q = Quat::Euler(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * Quat::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quat::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same amount. Going 180
    // degrees about y around (5,0,0), an object at (7,0,0) ends at (3,0,0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    if (Vec3::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refusing cycles matters because Refresh, root and IsChildOf follow parents until they reach
    // null and would never end in a loop.
    if (!Expect(!newParent || (newParent != this && !newParent->IsChildOf(this)),
                "SetParent: '{}' cannot become a child of its own descendant", gameObject()->name))
        return;
    GameObject* self = gameObject();
    // World values must be read before the parent changes, as they are worked out through it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    // Leave the old sibling list.
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    } else {
        auto& roots = self->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), self), roots.end());
    }
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        Scene* scene = newParent->gameObject()->scene_;
        // The whole subtree has to change scene, not just this object.
        if (self->scene_ != scene) MoveToScene(scene);
    } else {
        // A detached object stays in its current scene, as the last root.
        self->scene_->roots_.push_back(self);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vec3::one;
        // Dividing by the parent's scale restores the world size: world 3 under a parent of 2
        // gives local 1.5. Where the parent's scale is nearly zero, the world value is used
        // undivided.
        auto safe = [](float w, float p) { return std::abs(p) > 1e-8f ? w / p : w; };
        SetLocalScale({safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)});
    }
    // Needed even when the local values were kept, since the same local values now mean a
    // different world placement.
    Touch();

    Engine* engine = Engine::Current();
    engine->MarkHierarchyDirty();
    // The effective active flag may change with the new parent.
    bool parentActive = !newParent || newParent->gameObject()->activeInHierarchy();
    bool nowActive = parentActive && self->activeSelf_;
    // Runs only when the effective flag differs from the stored one, for example when an active
    // object moves under an inactive parent.
    if (nowActive != self->activeInHierarchy_) engine->PropagateActive(self, nowActive);
}

// Changes only the scene pointers; SetParent looks after the root lists.
void Transform::MoveToScene(Scene* scene) {
    gameObject()->scene_ = scene;
    for (Transform* c : children_)
        c->MoveToScene(scene);
}

Transform* Transform::GetChild(int index) const {
    if (!Expect(index >= 0 && index < childCount(), "Transform child out of bounds: {} of {} on '{}'", index,
                childCount(), gameObject()->name))
        return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Goes down one path part at a time through direct children, taking the first name match without
// backtracking: for "Body/Arm", a second "Body" is not tried if the first has no "Arm". An empty
// path looks for a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& list = parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    auto& roots = gameObject()->scene()->roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& list = parent_->children_;
        // Removing first makes the index a position among the other siblings: moving A to 1 in
        // [A,B,C] gives [B,A,C]. The clamp allows the list's size, meaning the end.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else {
        auto& roots = gameObject()->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), gameObject()), roots.end());
        index = std::clamp(index, 0, static_cast<int>(roots.size()));
        roots.insert(roots.begin() + index, gameObject());
    }
    Engine::Current()->MarkHierarchyDirty();
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to turn a huge index into the last place.
    SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
    // Each SetParent call removes the last child, which is what ends the loop. Children A, B, C
    // therefore join the roots as C, B, A.
    while (!children_.empty())
        children_.back()->SetParent(nullptr, true);
}
