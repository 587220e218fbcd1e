// The round's start and its clocks.
#include "games/game14/PanelInGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/common/Feedback.h"
#include "games/common/LevelClock.h"
#include "games/game14/CameraController.h"
#include "games/game14/GameController.h"
#include "games/game14/PlayerController.h"

#include <algorithm>

namespace Game14 {

void PanelInGame::OnEnable() {
    if (GameController* game = GameController::I())
        _countTime = game->OnCountTime.Connect([this] { StartCountTime(); });
}

void PanelInGame::OnDisable() {
    _countTime.Disconnect();
}

void PanelInGame::ActiveMe(PanelCallback callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    Time::timeScale = _hideTimeScale;
    if (_camera) _camera->MoveToStart();
    GameController* game = GameController::I();
    // One clock per seeker at most: reserved now, so a count's end mid-round allocates nothing.
    if (game) _clocks.reserve(game->_characters.size());
    if (game) game->PlayGame();
    if (PlayerController* player = PlayerController::I()) player->IsAction = true;
    const float playTime = game ? game->PlayTime : 0;
    if (_slider) {
        _slider->maxValue = playTime;
        _slider->SetValue(playTime);
    }
    Show(playTime);
    if (_timer) _timer->SetActive(true);
}

void PanelInGame::PlayerStart() {
    Time::timeScale = 1;
}

void PanelInGame::StartCountTime() {
    const GameController* game = GameController::I();
    _clocks.push_back({game ? game->PlayTime : 0, false});
}

float PanelInGame::remaining() const {
    if (_clocks.empty()) {
        const GameController* game = GameController::I();
        return game ? game->PlayTime : 0;
    }
    float least = _clocks.front().remaining;
    for (const RoundClock& c : _clocks)
        least = std::min(least, c.remaining);
    return least;
}

void PanelInGame::Update() {
    GameController* game = GameController::I();
    if (!game || _clocks.empty()) return;
    float shown = -1;
    for (RoundClock& c : _clocks) {
        // A clock runs only while the round does: a catch pauses it, and on the frame of a catch the
        // revive offer comes, not a win on top of it.
        if (c.done || !game->IsPlay) continue;
        if (c.remaining <= 0) {
            c.done = true;
            Show(0);
            // Two seekers start two clocks; the one that runs out first ends the round, once.
            if (!_winReported) {
                _winReported = true;
                Flow::Win();
            }
            continue;
        }
        shown = shown < 0 ? c.remaining : std::min(shown, c.remaining);
        c.remaining -= Time::deltaTime;
    }
    if (shown < 0) return;
    Show(shown);
    if (_slider) _slider->SetValue(shown);
}

void PanelInGame::Show(float seconds) {
    ShowClock(_timeTxt, seconds, ClockFormat::MinutesSeconds);
}

}  // namespace Game14
