// The shared half of every autopilot: finding and pressing buttons, holding the stick, and the registry
// that puts the right autopilot into each scene.
#include "games/common/Autopilot.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "games/common/ScreenButtons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace {

// Plays a scene through injected input. Update answers the shared screens at most once per scan
// interval, then gives the frame to Play. Button presses go through PressFirstShown and its one
// press timer, while Steer and ReleaseStick keep this pointer on the joystick. Attach takes the
// autopilot from the factory stored for the scene's build index, or falls back to the base class.
constexpr int kStickPointer = 0;

std::map<int, AutopilotFactory>& Factories() {
    static std::map<int, AutopilotFactory> factories;
    // The comma expression makes the registration part of a static's initialiser, so it happens
    // once, on the first call, however often the map is asked for.
    static const bool registered = (ProcessState::Register([] { Factories().clear(); }), true);
    (void)registered;
    return factories;
}

}  // namespace

namespace {

struct ReviveAnswers {
    double acceptChance = 0;
    std::mt19937_64 draws;
};

ProcessValue<ReviveAnswers> g_reviveAnswers;

}  // namespace

void Autopilot::SetReviveAnswers(double acceptChance, uint64_t seed) {
    ReviveAnswers& a = g_reviveAnswers.get();
    // Clamping alone would let NaN through; anything not finite becomes 0, which declines every
    // offer.
    a.acceptChance = std::isfinite(acceptChance) ? std::clamp(acceptChance, 0.0, 1.0) : 0.0;
    a.draws.seed(seed);
}

// Draws once per offer and keeps the answer until neither revive button is shown. Drawing at each
// scan instead would skew the odds: a chance of 0.3 tried five times ends in an accept about 83%
// of the time.
std::string_view Autopilot::ReviveAnswer() {
    if (good()) return ScreenButtons::kReviveAccept;
    if (!IsShown(ScreenButtons::kReviveAccept) && !IsShown(ScreenButtons::kReviveDecline)) {
        reviveAnswer_ = {};
        return ScreenButtons::kReviveDecline;
    }
    if (reviveAnswer_.empty()) {
        ReviveAnswers& a = g_reviveAnswers.get();
        // A chance of 0 takes no number from the generator.
        const bool accept =
            a.acceptChance > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(a.draws) < a.acceptChance;
        reviveAnswer_ = accept ? ScreenButtons::kReviveAccept : ScreenButtons::kReviveDecline;
    }
    return reviveAnswer_;
}

bool Autopilot::IsShown(std::string_view objectName) {
    EventSystem* events = EventSystem::current();
    if (!events) return false;
    Vector2 point{0, 0};
    return events->LocatePressTarget(objectName, point, nullptr);
}

void Autopilot::Update() {
    // Real time keeps the scans going while game time is paused; lastScan_ starts far in the past,
    // so the first Update scans at once.
    if (Time::realtimeSinceStartup - lastScan_ >= scanInterval) {
        lastScan_ = Time::realtimeSinceStartup;
        AnswerScreens();
    }
    Play();
}

void Autopilot::OnDisable() {
    ReleaseStick();
}

// The order is the priority, and a call presses at most one button. Retry comes last, so a screen
// that shows both a move-on and a retry button is left by moving on.
bool Autopilot::AnswerScreens() {
    if (PressFirstShownOf(IntroButtons())) return true;
    if (PressFirstShownOf(ScreenButtons::kStart)) return true;
    if (PressFirstShown({ReviveAnswer()})) return true;
    if (PressFirstShown({ScreenButtons::kRateFiveStars})) return true;
    if (PressFirstShownOf(ScreenButtons::kMoveOn)) return true;
    return PressFirstShownOf(ScreenButtons::kRetry);
}

bool Autopilot::PressFirstShown(std::initializer_list<std::string_view> names) {
    // One timer serves every list: after a press at 1.0 s with an interval of 0.6, all attempts
    // before 1.6 s return false.
    if (Time::realtimeSinceStartup - lastPress_ < pressInterval) return false;
    for (std::string_view name : names) {
        if (!IsShown(name)) continue;
        // The press goes on a free finger, so a held stick stays held.
        if (!InputInjector::Get().PressButton(std::string(name))) continue;
        lastPress_ = Time::realtimeSinceStartup;
        presses_.emplace_back(name);
        Debug::Log("Autopilot pressed '{}'", name);
        return true;
    }
    return false;
}

bool Autopilot::LookupDue() {
    if (Time::realtimeSinceStartup - lastLookup_ < scanInterval) return false;
    lastLookup_ = Time::realtimeSinceStartup;
    return true;
}

Joystick* Autopilot::FindJoystick() {
    // LookupDue stamps the time when it says yes, so it is asked only while no stick is known.
    if (!seenStick_ && LookupDue()) seenStick_ = FindObjectOfType<Joystick>();
    Joystick* stick = seenStick_.get();
    // A hidden stick is reported as null but stays remembered, so it is usable again as soon as it
    // is enabled, without another walk.
    return stick && stick->isActiveAndEnabled() ? stick : nullptr;
}

void Autopilot::Steer(Vector2 axes) {
    Joystick* stick = FindJoystick();
    if (!stick) {
        ReleaseStick();
        return;
    }
    InputInjector& input = InputInjector::Get();
    // Lets go of the old stick before the same pointer takes hold of another.
    if (steering_ && stick_ != stick) ReleaseStick();
    // The stick reads nothing until the finger has travelled; re-sending a near-equal direction every frame
    // would only queue moves.
    if (steering_ && glm::length(axes - lastAxes_) < 0.02f && input.IsHeld(kStickPointer)) return;
    input.HoldJoystick(*stick, axes, kStickPointer);
    steering_ = true;
    stick_ = stick;
    lastAxes_ = axes;
}

void Autopilot::ReleaseStick() {
    // Only a pointer this autopilot put down is lifted.
    if (!steering_) return;
    InputInjector::Get().Release(kStickPointer);
    steering_ = false;
    stick_ = nullptr;
    lastAxes_ = {0, 0};
}

void AutopilotRegistry::Register(int buildIndex, AutopilotFactory factory) {
    Factories()[buildIndex] = std::move(factory);
}

Autopilot* AutopilotRegistry::Attach(Scene& scene, AutopilotMode mode) {
    // Additive map scenes (negative indices) have no screens; new roots go into the active scene only.
    if (scene.buildIndex() < 0 || SceneManager::GetActiveScene() != &scene) return nullptr;
    GameObject* host = GameObject::Create("Autopilot");
    auto it = Factories().find(scene.buildIndex());
    // An empty factory, or one that returns null, ends in the base autopilot below, so the host is
    // not left without one.
    Autopilot* pilot = it != Factories().end() && it->second ? it->second(host) : nullptr;
    if (!pilot) pilot = host->AddComponent<Autopilot>();
    pilot->mode = mode;
    return pilot;
}

Connection AutopilotRegistry::AttachToEveryScene(AutopilotMode mode) {
    return SceneManager::sceneLoaded.Connect([mode](Scene& scene) { Attach(scene, mode); });
}
