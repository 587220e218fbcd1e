// Frustum planes from each camera's clip matrix, normalised so a sphere test is a distance compare.
#include "engine/core/ViewFrusta.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Keeps a flat list of clip planes, six for each camera, and answers whether a sphere may be in
// view of one of them. A refresh runs Begin, one Add per camera, then End, which passes the
// finished set to the listeners; SeesSphere reads the same list until the next Begin empties it.
// Each plane is the matrix's fourth row plus or minus another row, divided by the length of its
// normal, so its dot product with a point is a distance.
void FrustumPlanes(const Matrix4x4& m, Vector4 planes[6]) {
    const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float len = glm::length(Vector3(raw[i]));
        // A degenerate plane (a broken matrix) holds everything rather than nothing.
        planes[i] = len > 1e-12f && std::isfinite(len) ? raw[i] / len : Vector4(0, 0, 0, 1);
    }
}

ViewFrusta* ViewFrusta::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetModule<ViewFrusta>() : nullptr;
}

ViewFrusta* ViewFrusta::Get() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* f = engine->GetModule<ViewFrusta>()) return f;
    return engine->AddModule(std::make_unique<ViewFrusta>());
}

ViewFrusta::ViewFrusta() {
    planes_.reserve(6 * 8);
    listeners_.reserve(4);
}

void ViewFrusta::Begin() {
    planes_.clear();
}

void ViewFrusta::Add(const Matrix4x4& viewProj) {
    Vector4 p[6];
    FrustumPlanes(viewProj, p);
    planes_.insert(planes_.end(), p, p + 6);
}

bool ViewFrusta::End() {
    bool moved = false;
    // The call stands to the left of ||, so a listener still runs after an earlier one has
    // returned true.
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (auto l = listeners_[i].lock()) moved = l->OnFrustaRefreshed(*this) || moved;
    return moved;
}

bool ViewFrusta::SeesSphere(const Vector3& c, float radius) const {
    if (planes_.empty()) return true;
    // Planes go in steps of six, one camera at a time. With radius 2, a centre 1.5 behind a plane
    // still passes and one 2.5 behind fails.
    for (size_t f = 0; f < planes_.size(); f += 6) {
        bool inside = true;
        for (size_t i = f; i < f + 6 && inside; ++i)
            inside = planes_[i].x * c.x + planes_[i].y * c.y + planes_[i].z * c.z + planes_[i].w >= -radius;
        if (inside) return true;
    }
    return false;
}

void ViewFrusta::Listen(std::weak_ptr<Listener> listener) {
    std::erase_if(listeners_, [](const std::weak_ptr<Listener>& l) { return l.expired(); });
    listeners_.push_back(std::move(listener));
}
