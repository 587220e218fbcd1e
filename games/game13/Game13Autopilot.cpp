// Steering the crowd from what the screen shows.
#include "games/game13/Game13Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game13 {

namespace {
/// Lanes the good pilot chooses from, as fractions across the road.
constexpr int kLanes = 9;
/// Extra room (world units) kept from a hazard's reach: the crowd is wider than one runner.
constexpr float kMargin = 1.4f;
}  // namespace

bool Game13Autopilot::SeeRoad() {
    if (_crowd) return true;
    if (!LookupDue()) return false;
    GameObject* centre = GameObject::Find("CenterPoint");
    if (!centre) return false;
    _crowd = centre->transform();
    // The walls of the first stretch show the road's edges.
    GameObject* left = GameObject::Find("WallLeft_0");
    GameObject* right = GameObject::Find("WallRight_0");
    if (left && right) {
        _left = left->transform()->position().x + 0.8f;
        _right = right->transform()->position().x - 0.8f;
    }
    _hazards.clear();
    for (int k = 0;; ++k) {
        GameObject* saw = GameObject::Find("Saw_" + std::to_string(k));
        if (!saw) break;
        // The track shows where the blade runs.
        GameObject* track = saw->transform()->Find("Track") ? saw->transform()->Find("Track")->gameObject() : nullptr;
        if (!track) continue;
        const Vector3 c = track->transform()->position();
        const Vector3 s = track->transform()->localScale();
        _hazards.push_back({{c.x - s.x / 2 - 0.6f, c.x + s.x / 2 + 0.6f}, {c.z - s.z / 2 - 0.6f, c.z + s.z / 2 + 0.6f}});
    }
    for (int k = 0;; ++k) {
        GameObject* spin = GameObject::Find("Spiner_" + std::to_string(k));
        if (!spin) break;
        Transform* bar = spin->transform()->Find("Pivot") ? spin->transform()->Find("Pivot")->Find("Bar") : nullptr;
        const float reach = bar ? bar->localScale().z : 2;
        const Vector3 c = spin->transform()->position();
        _hazards.push_back({{c.x - reach, c.x + reach}, {c.z - reach, c.z + reach}});
    }
    _runners.clear();
    for (int k = 0;; ++k) {
        GameObject* r = GameObject::Find("Runner_" + std::to_string(k));
        if (!r) break;
        _runners.push_back(r->transform());
    }
    return true;
}

float Game13Autopilot::Danger(float x, float z) const {
    float danger = 0;
    for (const Sweep& h : _hazards)
        if (h.zs.y > z - 1 && h.zs.x < z + lookAhead && x > h.xs.x - kMargin && x < h.xs.y + kMargin)
            danger += 1 + std::max(0.0f, lookAhead - (h.zs.x - z));
    return danger;
}

float Game13Autopilot::Runners(float x, float z) const {
    float score = 0;
    for (const Ref<Transform>& r : _runners) {
        if (!r) continue;
        const Vector3 p = r->position();
        // Runners behind the crowd's front have joined or been passed.
        if (p.z < z + 0.5f || p.z > z + lookAhead) continue;
        score += 1 / (1 + std::abs(p.x - x));
    }
    return score;
}

void Game13Autopilot::Play() {
    if (!FindJoystick() || !SeeRoad() || !_crowd) {
        ReleaseStick();
        return;
    }
    const Vector3 c = _crowd->position();
    float target = c.x;
    if (good()) {
        float best = -1e9f;
        for (int k = 0; k < kLanes; ++k) {
            const float x = _left + (_right - _left) * static_cast<float>(k) / (kLanes - 1);
            const float score = Runners(x, c.z) - 4 * Danger(x, c.z) - 0.05f * std::abs(x - c.x);
            if (score > best) {
                best = score;
                target = x;
            }
        }
    } else {
        // Into the middle of the next hazard ahead.
        float nearest = 1e9f;
        for (const Sweep& h : _hazards)
            if (h.zs.y > c.z && h.zs.x - c.z < nearest) {
                nearest = h.zs.x - c.z;
                target = (h.xs.x + h.xs.y) / 2;
            }
    }
    // A little up as well: the finger stays down even when no turn is wanted.
    Steer({std::clamp((target - c.x) / 1.2f, -0.95f, 0.95f), 0.3f});
}

}  // namespace Game13
