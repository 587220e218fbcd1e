// Steering the player from what the screen shows.
#include "games/game12/Game12Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "games/common/FieldOfView.h"

#include <cmath>
#include <string>

namespace Game12 {

namespace {
// World z lands in the second component, so y of a flat vector means z throughout this code.
Vector2 Flat(const Vector3& v) {
    return {v.x, v.z};
}
// A vector shorter than 0.0001 gives zero instead of a division by almost nothing; Play takes zero
// as a reason to let go of the stick.
Vector2 Normalised(Vector2 v) {
    const float n = glm::length(v);
    return n > 1e-4f ? v / n : Vector2{0, 0};
}
/// Degrees of a flat direction about y; 0 is +z, 90 is +x.
float YawOf(Vector2 dir) {
    return glm::degrees(std::atan2(dir.x, dir.y));
}
// Brings an angle above -180 and up to 180, so a difference takes the short way round: 350 becomes
// -10.
float Wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees <= -180) degrees += 360;
    return degrees;
}
}  // namespace

// Does the lookup once and keeps it while both references hold. Nothing is stored until player and
// door are both found, so a failed try leaves no half-filled lists behind.
bool Game12Autopilot::SeeCompound() {
    if (_player && _door) return true;
    if (!LookupDue()) return false;
    GameObject* player = GameObject::Find("Player");
    GameObject* door = GameObject::Find("Door");
    if (!player || !door) return false;
    _player = player->transform();
    _door = door->transform();
    _guards.clear();
    // Numbers must run from 0 without a gap: with Guard_0, Guard_1 and Guard_3 the search ends at
    // 2 and keeps two guards.
    for (int k = 0;; ++k) {
        GameObject* g = GameObject::Find("Guard_" + std::to_string(k));
        if (!g) break;
        Guard guard;
        guard.body = g->transform();
        // The drawn cone tells how far and how wide the guard looks.
        if (FieldOfView* cone = g->GetComponentInChildren<FieldOfView>()) {
            guard.cone = cone->gameObject();
            guard.radius = cone->ViewRadius();
            guard.angle = cone->ViewAngle();
        }
        // A guard without a cone is kept too, but Danger, Good and Bad pass over it.
        _guards.push_back(guard);
    }
    _strips.clear();
    for (int k = 0;; ++k) {
        GameObject* e = GameObject::Find("Electric_" + std::to_string(k));
        GameObject* b = GameObject::Find("Button_" + std::to_string(k));
        if (!e || !b) break;
        _strips.push_back({e, b->transform()});
    }
    return true;
}

void Game12Autopilot::WatchGuards() {
    const float dt = Time::deltaTime;
    for (Guard& g : _guards) {
        if (!g.body) continue;
        const Vector2 p = Flat(g.body->position());
        const float yaw = YawOf(Flat(g.body->forward()));
        // Rates need two sightings, so the first one only records the pose. A frame of zero length
        // would divide by zero; the previous rates stay instead.
        if (g.seen && dt > 0) {
            g.velocity = (p - g.lastPosition) / dt;
            // Without the wrap, a turn from 179 to -179 would read as -358 degrees instead of 2,
            // and the predicted look would spin the wrong way.
            g.yawRate = Wrap(yaw - g.lastYaw) / dt;
        }
        g.lastPosition = p;
        g.lastYaw = yaw;
        g.seen = true;
    }
}

bool Game12Autopilot::Danger(Vector2 p) const {
    for (const Guard& g : _guards) {
        if (!g.body || !g.cone || !g.cone->activeInHierarchy()) continue;
        // Where the guard stands and looks now, and a moment later.
        for (float t : {0.0f, lookAhead * 0.5f, lookAhead}) {
            const Vector2 at = g.lastPosition + g.velocity * t;
            const float yaw = g.lastYaw + g.yawRate * t;
            const Vector2 gap = p - at;
            const float dist = glm::length(gap);
            // For a cone of radius 2 and angle 30 with the default margins, a point beyond 3.6 is
            // clear and one nearer than 1.6 is in danger even behind the guard. In between, it
            // must lie within 15 + 18 = 33 degrees of the look.
            if (dist > g.radius + marginDistance) continue;
            if (dist < marginDistance) return true;
            if (std::abs(Wrap(YawOf(gap) - yaw)) <= g.angle / 2 + marginDegrees) return true;
        }
    }
    return false;
}

Vector2 Game12Autopilot::Good(Vector2 me) {
    // The door is the target only when no strip is live. Otherwise the first live strip in number
    // order is taken, not the nearest one.
    Vector2 target = Flat(_door->position());
    for (const Strip& s : _strips)
        if (s.electric && s.electric->activeSelf() && s.button) {
            target = Flat(s.button->position());
            break;
        }
    const Vector2 dir = Normalised(target - me);
    // Getting out comes before the goal, and the way out is not itself tested for danger.
    if (Danger(me)) {
        // Caught in the open: out of the nearest cone, away from its guard.
        const Guard* nearest = nullptr;
        float best = 1e9f;
        for (const Guard& g : _guards) {
            if (!g.body || !g.cone || !g.cone->activeInHierarchy()) continue;
            const float dist = glm::length(me - g.lastPosition);
            if (dist < best) {
                best = dist;
                nearest = &g;
            }
        }
        return nearest ? Normalised(me - nearest->lastPosition) : Vector2{0, 0};
    }
    // Tests the points 1.8 and 0.9 ahead by default. Zero makes Play release the stick, so the
    // player waits until the cone has moved on.
    if (Danger(me + dir * stepAhead) || Danger(me + dir * stepAhead * 0.5f)) return {0, 0};
    return dir;
}

Vector2 Game12Autopilot::Bad(Vector2 me) const {
    // Into the eyes of the nearest guard still standing.
    Vector2 dir{0, 0};
    float best = 1e9f;
    for (const Guard& g : _guards) {
        if (!g.body || !g.cone || !g.cone->activeInHierarchy()) continue;
        // Aims 0.6 of the radius in front of the guard, 1.2 for a radius of 2, so the player ends
        // up in view and not behind its back.
        const Vector2 front = g.lastPosition + Flat(g.body->forward()) * (g.radius * 0.6f);
        const float dist = glm::length(front - me);
        if (dist < best) {
            best = dist;
            dir = front - me;
        }
    }
    return dir;
}

void Game12Autopilot::Play() {
    if (!FindJoystick() || !SeeCompound() || !_player) {
        ReleaseStick();
        return;
    }
    // Must follow SeeCompound, which fills the list, and come before Good and Bad, which read the
    // positions and rates recorded here.
    WatchGuards();
    const Vector2 me = Flat(_player->position());
    const Vector2 dir = good() ? Good(me) : Bad(me);
    // Good returns zero or a unit vector, but Bad returns the whole gap, so for it this means the
    // player has come within 0.15 of its aim.
    if (glm::length(dir) < 0.15f) {
        ReleaseStick();
        return;
    }
    Steer(Normalised(dir));
}

}  // namespace Game12
