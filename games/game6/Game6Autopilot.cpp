// Steering by drags toward the candy (good) or the thorns (bad), and tapping in the duel.
#include "games/game6/Game6Autopilot.h"

#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game6/DetectorAnimationEvent.h"
#include "games/game6/Game6Def.h"

#include <cmath>

namespace Game6 {

namespace {
constexpr int kFinger = 3;
bool Shown(const char* name) {
    GameObject* g = GameObject::Find(name);
    return g && g->activeInHierarchy();
}
}  // namespace

void Game6Autopilot::Steer(double now) {
    if (now < _nextLook) return;
    _nextLook = now + lookSeconds;
    GameObject* runner = GameObject::FindWithTag("Player");
    if (!runner) return;
    const Vector3 me = runner->transform()->position();
    // The item the hand goes for: the nearest one ahead of the kind it wants (candy for good, thorns for
    // bad).
    const int wanted = static_cast<int>(good() ? TypeItemCollect::Candy : TypeItemCollect::Thorns);
    float targetX = me.x;
    float bestZ = 1e9f;
    // The track's items are laid when the level loads and only switched off as they are picked up: seen
    // once, at the first look, so a look allocates nothing.
    if (_items.empty()) _items = FindObjectsOfType<PlayerCollect>(true);
    const auto seen = [](const PlayerCollect* item) { return item->gameObject()->activeInHierarchy(); };
    // A careful hand keeps its lane while a hazard is about to pass beside it.
    if (good())
        for (const PlayerCollect* item : _items) {
            if (!seen(item)) continue;
            const Vector3 p = item->transform()->position();
            if (item->TypeItem() != wanted && p.z > me.z - 0.8f && p.z < me.z + 1.2f) return;
        }
    for (const PlayerCollect* item : _items) {
        const Vector3 p = item->transform()->position();
        if (!seen(item) || item->TypeItem() != wanted || p.z < me.z + 1 || p.z > me.z + lookAhead || p.z >= bestZ) continue;
        bestZ = p.z;
        targetX = p.x;
    }
    const float dx = targetX - me.x;
    if (std::abs(dx) < 0.15f) return;
    // Part of the way each time, looking again after: a steady hand, not one sweep that overshoots.
    const float pixels = 0.6f * dx / metresPerPixel;
    const Vector2 from{0.5f * static_cast<float>(Screen::width), 0.35f * static_cast<float>(Screen::height)};
    InputInjector::Get().Drag(from, {from.x + pixels, from.y}, dragSeconds, kFinger);
    _nextLook = now + dragSeconds + lookSeconds;
}

void Game6Autopilot::Play() {
    const double now = Time::time;
    if (Shown("RunHint")) {
        Steer(now);
        return;
    }
    if (!Shown("FightHint") || !good() || now < _nextTap) return;
    InputInjector::Get().Tap(
        {0.5f * static_cast<float>(Screen::width), 0.5f * static_cast<float>(Screen::height)}, kFinger);
    ++_taps;
    _nextTap = now + tapSeconds * Random::Range(0.9f, 1.1f);
}

}  // namespace Game6
