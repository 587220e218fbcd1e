// The doll's phase machine: green while it sings, red while it looks, with a quarter second of grace.
#include "games/game1/enemCtr.h"

#include "core/Static.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tw.h"
#include "games/common/Feedback.h"
#include "games/game1/PlayerController.h"

namespace Game1 {

namespace {
constexpr float kTurnDegreesPerPhase = 75;
constexpr int kMaxPhase = 5;
constexpr float kMaxSongSpeed = 2;
constexpr float kGreenSecondsAtSpeed1 = 3.1f;
}  // namespace

void enemCtr::Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

float enemCtr::Yaw() const {
    return transform()->eulerAngles().y;
}

void enemCtr::Start() {
    const bool newBoss = Static::IsUseNewBoss();
    Show(boss1Object, !newBoss);
    Show(boss2Object, newBoss);
    if (!_playerController) _playerController = PlayerController::I();
    if (PlayerPrefs::GetInt("WIN_GAME_1", 0) == 0) {
        if (_allGame) _allGame->SetPosition(Vec3::forward * _firstTimeShift);
        _startA = _firstTimeStartA;
    } else {
        if (_allGame) _allGame->SetPosition(Vec3::zero);
        _startA = _defaultStartA;
    }
}

void enemCtr::StopGame() {
    _isStopGame = true;
    Show(_redWarning, false);
}

// PanelBegin's default turn of 1.2 s ends before play starts at 1.5 s, so this tween and Update do
// not both rotate the doll.
void enemCtr::DoRotateToDefault(float duration) {
    // The turn away must end at exactly 0: the red light's first turn starts from that pose.
    Tw::Rotate(transform(), Vector3(0, 0, 0), duration).OnComplete([t = Ref<Transform>(transform())] {
        if (t) t->SetRotation(Quat::identity);
    });
}

void enemCtr::Update() {
    if (!_playerController || !_playerController->IsGameRun) return;
    const float dt = Time::deltaTime;

    if (!firsttime) {
        Show(_green, true);
        Show(_red, false);
        if (i <= kMaxPhase - 1) ++i;
        firsttime = true;
        Feedback::Named("enem", a);
        if (a < kMaxSongSpeed) a = _startA + static_cast<float>(i) * 0.2f;
    }

    if (mytimer > 0 && !endcount) mytimer -= dt;

    const float turn = dt * static_cast<float>(i) * kTurnDegreesPerPhase;
    if (mytimer <= 0 && !startturn) {
        endcount = true;
        const float yaw = Yaw();
        // Facing away reads as 0 (or just below 360 after a turn back); turn until facing the field.
        if (yaw > 181 || yaw < 0.01f) transform()->Rotate(Vec3::up, -turn, Space::World);
        if (!animcor) StartCoroutine(RedSequence());
    }

    if (startturn && Yaw() < 350) transform()->Rotate(Vec3::up, turn, Space::World);

    if (startturn && Yaw() >= 349) {
        mytimer = kGreenSecondsAtSpeed1 / a;
        isStartCountDie = false;
        firsttime = false;
        endcount = false;
        startturn = false;
        animcor = false;
        Show(_green, true);
        Show(_redWarning, false);
        Feedback::Haptic(HapticTypes::Warning);
    }
}

Routine enemCtr::RedSequence() {
    Feedback::Haptic(HapticTypes::Warning);
    animcor = true;
    Show(_green, false);
    Show(_red, true);
    if (!_isStopGame) Show(_redWarning, true);
    co_await Wait(0.25f);  // a quarter second of grace before moving kills
    isStartCountDie = true;
    onRequireShoot.Invoke();
    co_await Wait(1.25f);
    Feedback::Named("search");
    co_await Wait(3.0f);
    startturn = true;
}

}  // namespace Game1
