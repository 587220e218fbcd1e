// Steering the player's hider from what the screen shows.
#include "games/game14/Game14Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <string>

namespace Game14 {

namespace {
Vector2 Flat(const Vector3& v) {
    return {v.x, v.z};
}
Vector2 Normalised(Vector2 v) {
    const float n = glm::length(v);
    return n > 1e-4f ? v / n : Vector2{0, 0};
}
/// How near (world units) the hider keeps to a block or the fence before it slides along.
constexpr float kClearance = 1.1f;
/// Spots are chosen on a grid of this many points a side, this far inside the fence.
constexpr int kGrid = 9;
constexpr float kGridMargin = 2.5f;
}  // namespace

bool Game14Autopilot::SeeYard() {
    if (_player && !_seekers.empty()) return true;
    if (!LookupDue()) return false;
    GameObject* player = GameObject::Find("Player");
    GameObject* east = GameObject::Find("WallEast");
    if (!player || !east) return false;
    _player = player->transform();
    _half = east->transform()->position().x - east->transform()->localScale().x / 2;
    _seekers.clear();
    for (int k = 0;; ++k) {
        GameObject* s = GameObject::Find("Seeker_" + std::to_string(k));
        if (!s) break;
        _seekers.push_back(s->transform());
    }
    _blocks.clear();
    for (int k = 0;; ++k) {
        GameObject* b = GameObject::Find("Obstacle_" + std::to_string(k));
        if (!b) break;
        _blocks.push_back({Flat(b->transform()->position()), Flat(b->transform()->localScale()) / 2.0f});
    }
    return _player && !_seekers.empty();
}

float Game14Autopilot::SeekerGap(Vector2 p) const {
    float gap = 1e9f;
    for (const Ref<Transform>& s : _seekers)
        if (s) gap = std::min(gap, glm::length(p - Flat(s->position())));
    return gap;
}

Vector2 Game14Autopilot::ChooseSpot(Vector2 me) const {
    Vector2 best = me;
    float bestScore = SeekerGap(me);
    const float span = _half - kGridMargin;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            const Vector2 p{-span + 2 * span * static_cast<float>(i) / (kGrid - 1),
                            -span + 2 * span * static_cast<float>(j) / (kGrid - 1)};
            bool blocked = false;
            for (const Block& b : _blocks)
                blocked = blocked || (std::abs(p.x - b.centre.x) < b.half.x + kClearance &&
                                      std::abs(p.y - b.centre.y) < b.half.y + kClearance);
            if (blocked) continue;
            // Far from every seeker, and not a long run away (a run crosses open ground).
            const float score = SeekerGap(p) - 0.25f * glm::length(p - me);
            if (score > bestScore + 1) {
                bestScore = score;
                best = p;
            }
        }
    return best;
}

Vector2 Game14Autopilot::Good(Vector2 me) {
    if (Time::time >= _nextThink) {
        _spot = ChooseSpot(me);
        _nextThink = Time::time + rethinkSeconds;
    }
    Vector2 dir{0, 0};
    const Vector2 toSpot = _spot - me;
    if (glm::length(toSpot) > 0.8f) dir = Normalised(toSpot);
    // Away from every seeker near enough to matter, the nearer the harder.
    for (const Ref<Transform>& s : _seekers) {
        if (!s) continue;
        const Vector2 away = me - Flat(s->position());
        const float dist = glm::length(away);
        if (dist < dangerDistance) dir += Normalised(away) * (3 * (dangerDistance - dist) / dangerDistance);
    }
    // The fence pushes back, so a run never ends in a corner.
    const float inner = _half - 2.5f;
    if (me.x > inner) dir.x -= (me.x - inner);
    if (me.x < -inner) dir.x += (-inner - me.x);
    if (me.y > inner) dir.y -= (me.y - inner);
    if (me.y < -inner) dir.y += (-inner - me.y);
    // Round a block: the part of the run into it is turned along its face.
    for (const Block& b : _blocks) {
        const Vector2 nearest{std::clamp(me.x, b.centre.x - b.half.x, b.centre.x + b.half.x),
                              std::clamp(me.y, b.centre.y - b.half.y, b.centre.y + b.half.y)};
        const Vector2 out = me - nearest;
        const float dist = glm::length(out);
        if (dist > kClearance) continue;
        const Vector2 n = dist > 1e-4f ? out / dist : Normalised(me - b.centre);
        const float into = glm::dot(dir, n);
        if (into >= 0) continue;
        dir -= n * into;
        if (glm::length(dir) < 0.2f) dir = Vector2{-n.y, n.x};
    }
    return dir;
}

void Game14Autopilot::Play() {
    if (!FindJoystick() || !SeeYard() || !_player) {
        ReleaseStick();
        return;
    }
    const Vector2 me = Flat(_player->position());
    Vector2 dir{0, 0};
    if (good()) {
        dir = Good(me);
    } else {
        // Straight at the nearest seeker, out in the open.
        float nearest = 1e9f;
        for (const Ref<Transform>& s : _seekers) {
            if (!s) continue;
            const Vector2 to = Flat(s->position()) - me;
            if (glm::length(to) < nearest) {
                nearest = glm::length(to);
                dir = to;
            }
        }
    }
    if (glm::length(dir) < 0.15f) {
        ReleaseStick();
        return;
    }
    Steer(Normalised(dir));
}

}  // namespace Game14
