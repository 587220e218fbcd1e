// Steering to the platform the TV calls for (good) or away from it (bad).
#include "games/game17/Game17Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Transform.h"

#include <string>

namespace Game17 {

namespace {
/// The two colours are the same picture.
bool Same(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.02f;
}
}  // namespace

bool Game17Autopilot::Look() {
    if (player_ && tv_ && marker_ && !platforms_.empty()) return true;
    if (!LookupDue()) return false;
    // The TV's picture and the mark are switched off between their showings: they are found through the
    // TV and the platform they belong to.
    player_ = GameObject::Find("Player");
    if (GameObject* set = GameObject::Find("TVSet"))
        if (Transform* t = set->transform()->Find("TVPicture")) tv_ = t->gameObject();
    platforms_.clear();
    for (int k = 0;; ++k) {
        GameObject* p = GameObject::Find("Platform_" + std::to_string(k));
        if (!p) break;
        Transform* pic = p->transform()->Find("Model/Picture");
        if (!pic) continue;
        if (Transform* m = p->transform()->Find("TutorialMarker")) marker_ = m->gameObject();
        platforms_.push_back({p->transform(), pic->gameObject(),
                              pic->gameObject()->GetComponent<MeshRenderer>(),
                              p->transform()->Find("Model")});
    }
    return player_ && tv_ && marker_ && !platforms_.empty();
}

bool Game17Autopilot::FirmAhead(const Vector3& from, const Vector3& dir, float ahead) const {
    const Vector3 at = from + dir * ahead;
    // The nearest platform's centre tells which one the point is over (the tops tile the field).
    const Seen* over = nullptr;
    float best = 1e9f;
    for (const Seen& s : platforms_) {
        Vector3 d = s.platform->position() - at;
        d.y = 0;
        const float dist = Vec3::SqrMagnitude(d);
        if (dist < best) {
            best = dist;
            over = &s;
        }
    }
    return over && over->model && over->model->localPosition().y > -0.05f;
}

void Game17Autopilot::SteerTo(const Vector3& goal) {
    if (!hadGoal_ || Vec3::SqrMagnitude(goal - lastGoal_) > 0.01f) ++goals_;
    hadGoal_ = true;
    lastGoal_ = goal;
    Vector3 d = goal - player_->transform()->position();
    d.y = 0;
    const float dist = Vec3::Magnitude(d);
    if (dist < arriveDistance) {
        ReleaseStick();
        return;
    }
    // A player waits for a dropped platform to come back up before crossing it.
    if (good() && !FirmAhead(player_->transform()->position(), d / dist, 0.7f)) {
        ReleaseStick();
        return;
    }
    // Full deflection far away, easing in over the last metre so the stop lands on the goal.
    const float push = std::min(1.0f, 0.35f + dist);
    Steer(Vector2{d.x / dist, d.z / dist} * push);
}

void Game17Autopilot::Play() {
    if (!Look()) return;
    if (marker_->activeInHierarchy()) {
        SteerTo(marker_->transform()->position());
        return;
    }
    const Vector3 me = player_->transform()->position();
    if (!tv_->activeInHierarchy()) {
        // Between calls: the middle of the field, from where every platform is a short run.
        if (good())
            SteerTo({0, me.y, 0});
        else
            ReleaseStick();
        return;
    }
    MeshRenderer* tvLook = tv_->GetComponent<MeshRenderer>();
    if (!tvLook || tvLook->materials.empty()) return;
    const Color called = tvLook->materials.front()->color;
    const Seen* best = nullptr;
    float bestDist = 1e9f;
    for (const Seen& s : platforms_) {
        const bool shows = s.picture->activeInHierarchy() && s.look && !s.look->materials.empty() &&
                           Same(s.look->materials.front()->color, called);
        if (shows != good()) continue;
        const float dist = Vec3::SqrMagnitude(s.platform->position() - me);
        if (dist < bestDist) {
            bestDist = dist;
            best = &s;
        }
    }
    if (best) SteerTo(best->platform->position());
}

}  // namespace Game17
