// Choosing a case and carving the candy from what is on the screen.
#include "games/game3/Game3Autopilot.h"

#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game3/DalgonaCase.h"

#include <vector>

namespace Game3 {

namespace {
constexpr int kCarvingFinger = 0;
/// A tap on a case that opened nothing is tried again after this many seconds.
constexpr double kRetapSeconds = 1.5;
}  // namespace

bool Game3Autopilot::Shown(Ref<GameObject>& cache, const char* name) {
    // Finding looks among shown objects only: one not yet seen is looked for again at the next look.
    if (!cache && _look) cache = GameObject::Find(name);
    return cache && cache->activeInHierarchy();
}

Vector2 Game3Autopilot::HoldPixels() const {
    return {holdPoint.x * static_cast<float>(Screen::width),
            holdPoint.y * static_cast<float>(Screen::height)};
}

void Game3Autopilot::Press() {
    InputInjector::Get().PointerDown(HoldPixels(), kCarvingFinger);
    _holding = true;
}

void Game3Autopilot::Lift(double now) {
    if (!_holding) return;
    InputInjector::Get().PointerUp(HoldPixels(), kCarvingFinger);
    _holding = false;
    _liftedAt = now;
}

void Game3Autopilot::OnDisable() {
    Autopilot::OnDisable();
    Lift(Time::realtimeSinceStartup);
}

void Game3Autopilot::Play() {
    const double now = Time::realtimeSinceStartup;
    // One look per scan interval for everything not yet seen: each look walks the scene.
    _look = LookupDue();
    if (Shown(_needle, "Needle")) {
        Carve(now);
        return;
    }
    if (Shown(_tutChoose, "TutChooseCase")) ChooseCase(now);
}

void Game3Autopilot::ChooseCase(double now) {
    if (_choiceSeenAt < 0) _choiceSeenAt = now;
    if (now - _choiceSeenAt < lookSeconds) return;
    if (_tappedAt >= 0 && now - _tappedAt < kRetapSeconds) return;
    Camera* cam = Camera::main();
    std::vector<DalgonaCase*> cases = FindObjectsOfType<DalgonaCase>();
    if (!cam || cases.empty()) return;
    DalgonaCase* pick = cases[static_cast<size_t>(Random::Range(0, static_cast<int>(cases.size())))];
    const Vector3 p = cam->WorldToScreenPoint(pick->transform()->position());
    if (p.z <= 0) return;
    InputInjector::Get().Tap({p.x, p.y}, kCarvingFinger);
    _tappedAt = now;
}

void Game3Autopilot::Carve(double now) {
    if (!good()) {
        if (!_holding) Press();
        return;
    }
    if (!_holding) {
        if (now - _liftedAt >= pauseSeconds) Press();
        return;
    }
    if (!Shown(_warning, "NeedleWarning")) {
        _warningSeenAt = -1;
        return;
    }
    if (_warningSeenAt < 0) _warningSeenAt = now;
    if (now - _warningSeenAt >= reactionSeconds) {
        Lift(now);
        _warningSeenAt = -1;
    }
}

}  // namespace Game3
