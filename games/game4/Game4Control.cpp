// The marbles game in the game flow: the layout and its pre-placed balls, the counts in the hole, the
// result once every ball rests, and the end sequences with the guard's shot.
#include "games/game4/Game4Control.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/common/Feedback.h"
#include "games/game4/Ball.h"
#include "games/game4/BotController.h"
#include "games/game4/CameraControl.h"
#include "games/game4/EnemyController.h"
#include "games/game4/InputThrowBall.h"
#include "games/game4/PanelInGame.h"
#include "games/game4/PlayerControl.h"
#include "ui/PanelBase.h"

#include <algorithm>

namespace Game4 {

namespace {
/// Balls a scene may make: both sides' throws with boosters and a revive, and pre-placed ones.
constexpr size_t kBallRoom = 48;
/// A pre-placed ball in the hole sits this far below its centre; one near it this far above.
constexpr float kInHoleDrop = 0.5f;
constexpr float kNearHoleLift = 0.15f;
}  // namespace

void Game4Control::OnInit() {
    _balls.reserve(kBallRoom);
    MyPanelInGame = dynamic_cast<Game4::PanelInGame*>(PanelInGame);
    // One default layout keeps the list from being empty, since the remainder below would
    // otherwise divide by zero.
    if (_allLevels.empty()) _allLevels.emplace_back();
    const int stored = PlayerPrefs::GetInt(kStageKey, 0);
    if (stored < 0)
        Debug::LogWarning("Throw ball: stored {} is {}; counting from the first layout", kStageKey, stored);
    // The stored number grows with every win and wraps round the list: with 3 layouts, a stored 7
    // gives index 1. A negative number is raised to 0 first, because its remainder could be
    // negative and is used as an index.
    _levelIndex = std::max(stored, 0) % static_cast<int>(_allLevels.size());
    _gameLevel = _allLevels[static_cast<size_t>(_levelIndex)];
    CreteEnemyBall();
    if (_playerControl) _playerControl->Init();
    Feedback::Music(CategorySound::Mx_Game4);
    // SetCamPos names the pose and SnapToTarget then jumps to it, so the level opens without a
    // camera move. The order matters: the snap goes to the pose last named.
    SetCamPos(CameraPosType::Start);
    if (_cameraControl) _cameraControl->SnapToTarget();
}

void Game4Control::OnActive() {
    // A second call would start the camera blend and the delayed setup again.
    if (_activated) return;
    _activated = true;
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    Feedback::StopMusic();
    if (_playerControl) _playerControl->Active();
    // The throw region is set up once the camera's blend to the play pose has had its full time.
    // Whether the player may throw is asked at that later moment, not now.
    SetCamPos(CameraPosType::Play);
    Invoke(
        [this] {
            if (inputThrowBall && _playerControl && _playerControl->_isCanThrowBall)
                inputThrowBall->SetupBallRegion();
        },
        _blendSeconds);
}

void Game4Control::SetCamPos(CameraPosType type) {
    const size_t index = static_cast<size_t>(type);
    // Leaves just the chosen pose's object active. An index past the end of the list switches them
    // all off and starts no blend.
    for (size_t i = 0; i < camPositions.size(); ++i)
        if (camPositions[i]) camPositions[i]->gameObject()->SetActive(i == index);
    if (_cameraControl && index < camPositions.size())
        _cameraControl->BlendTo(camPositions[index], _blendSeconds);
}

void Game4Control::CreteEnemyBall() {
    if (!_makeEnemyBall || !_posHole) return;
    const Vector3 hole = _posHole->position();
    for (int i = 0; i < _gameLevel.EnemyBall; ++i) {
        Vector3 at;
        // The first EnemyBallInGoal balls go into the hole and the rest around it: with 3 balls
        // and 1 in goal, ball 0 lies in the hole and balls 1 and 2 beside it.
        if (i < _gameLevel.EnemyBallInGoal) {
            at = hole + Vector3{0, -kInHoleDrop, 0};
        } else {
            const float x = hole.x + Random::Range(_randomPosEnemyX.x, _randomPosEnemyX.y);
            // The same distance range serves both sides of the hole. With a range of 1 to 2, a
            // ball lands 1 to 2 units beyond the hole or 1 to 2 units short of it.
            const float z = Random::Range(0, 2) == 0
                                ? hole.z + Random::Range(_randomPosEnemyZ.x, _randomPosEnemyZ.y)
                                : hole.z - Random::Range(_randomPosEnemyZ.x, _randomPosEnemyZ.y);
            at = {x, hole.y + kNearHoleLift, z};
        }
        // Registered like thrown balls, so AllSettled waits for these too.
        if (Ball* b = _makeEnemyBall(at)) AddBall(b);
    }
}

// Called by Ball with +1 on entering the hole and -1 on leaving it, so the counts are the balls
// lying there now, not all that ever went in.
void Game4Control::BallInHole(const Ball& ball, int delta) {
    if (ball.isEnemy) {
        EnemyBallInGoal += delta;
        if (MyPanelInGame) MyPanelInGame->ShowEnemyScore(EnemyBallInGoal);
    } else {
        PlayerBallInGoal += delta;
        if (MyPanelInGame) MyPanelInGame->ShowPlayerScore(PlayerBallInGoal);
    }
    if (delta > 0 && !ball.isPlaced) Feedback::Haptic(HapticTypes::LightImpact);
}

// Null entries count as settled, and so does an empty list.
bool Game4Control::AllSettled() const {
    return std::all_of(_balls.begin(), _balls.end(), [](const Ball* b) { return !b || b->settled(); });
}

void Game4Control::EndGame() {
    // One wait at a time: further calls while the balls are still rolling are dropped, so the
    // result is not reported twice.
    if (_ending) return;
    _ending = true;
    StartCoroutine(WaitForRest());
}

Routine Game4Control::WaitForRest() {
    // A ball still rolling into or out of the hole must not decide the result.
    float waited = 0;
    // Checked before the first wait, so balls already at rest give the result without losing a
    // frame. Once _settleLimit seconds have passed, the counts are taken as they stand.
    while (!AllSettled() && waited < _settleLimit) {
        co_await NextFrame();
        waited += Time::deltaTime;
    }
    // Released before the result is reported, so EndGame can be used again if play goes on after a
    // loss.
    _ending = false;
    // A tie goes to the opponent: 2 against 2 is a loss, and so is 0 against 0.
    if (EnemyBallInGoal >= PlayerBallInGoal) {
        ReportLoss();
    } else {
        Flow::Win();
        Feedback::Named("win");
    }
}

void Game4Control::OnGameWin() {
    // Moves on by one layout per win. The number is stored without wrapping, and OnInit fits it to
    // the list when the level is next built.
    PlayerPrefs::SetInt(kStageKey, PlayerPrefs::GetInt(kStageKey, 0) + 1);
    MiniGameControl::OnGameWin();
}

// The guard turns and fires first, and the opponent falls fallDelay seconds later, so the hit
// follows the shot. The result is loaded last, after the cheer and win effect have had
// winResultDelay seconds.
Routine Game4Control::IE_GameWin() {
    SetCamPos(CameraPosType::Win);
    co_await Wait(_sequence.shootDelay);
    if (_enemyController && _botController) _enemyController->Shoot(_botController->transform());
    co_await Wait(_sequence.fallDelay);
    if (_playerControl) _playerControl->Win();
    if (_botController) _botController->Lose();
    Feedback::Haptic(HapticTypes::Success);
    Feedback::ShowWinEffect(_cameraControl);
    co_await Wait(_sequence.winResultDelay);
    Feedback::Sfx(CategorySound::Fx_Win);
    Flow::LoadResult();
}

// The mirror of the win: the guard aims at the player, who falls while the opponent cheers. It has
// its own wait before the result.
Routine Game4Control::IE_GameOver() {
    SetCamPos(CameraPosType::Lose);
    co_await Wait(_sequence.shootDelay);
    if (_enemyController && _playerControl) _enemyController->Shoot(_playerControl->transform());
    co_await Wait(_sequence.fallDelay);
    if (_playerControl) _playerControl->Lose();
    if (_botController) _botController->Win();
    Feedback::Haptic(HapticTypes::Failure);
    co_await Wait(_sequence.loseResultDelay);
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

}  // namespace Game4
