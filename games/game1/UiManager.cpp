// The clock and the panels of the doll game.
#include "games/game1/UiManager.h"

#include "core/GamePlayControl.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "gameplay/SoundManagerByString.h"
#include "games/common/SceneInstance.h"
#include "games/game1/PlayerController.h"

#include <algorithm>
#include <string>

namespace Game1 {

namespace {
constexpr float kReviveSeconds = 10;
}

UiManager* UiManager::instance() {
    return SceneInstance<UiManager>::Get();
}

void UiManager::Awake() {
    SceneInstance<UiManager>::Claim(this);
}

void UiManager::OnDestroy() {
    SceneInstance<UiManager>::Forget(this);
}

void UiManager::Start() {
    if (!_playerController) _playerController = PlayerController::I();
    if (SoundManagerByString* s = SoundManagerByString::I()) s->Play("start");
    listeners_ += GamePlayControl::OnRevive.Connect([this] { OnRevive(); });
    ShowClock();
}

void UiManager::OnDisable() {
    listeners_.DisconnectAll();
}

// IsGameRun is the shared switch: the player's movement, this clock and the doll's phases all wait
// for it. The clock needs isStartGame as well.
void UiManager::btnstart() {
    if (SoundManagerByString* s = SoundManagerByString::I()) s->stop("start");
    if (_playerController) _playerController->IsGameRun = true;
    if (startpanel) startpanel->SetActive(false);
    if (gameplaypanel) gameplaypanel->SetActive(true);
    isStartGame = true;
}

void UiManager::OnRevive() {
    // The overrun is dropped before adding: a clock at -0.3 becomes 10, one at 12 becomes 22.
    timeCountDown = std::max(timeCountDown, 0.0f) + kReviveSeconds;
    ShowClock();
}

void UiManager::Update() {
    if (!isStartGame || !_playerController || !_playerController->IsGameRun) return;
    timeCountDown -= Time::deltaTime;
    ShowClock();
}

void UiManager::ShowClock() {
    // The fraction is cut off, so the display reads 0 while up to a second is left; the player's
    // death tests timeCountDown itself.
    const int seconds = std::max(0, static_cast<int>(timeCountDown));
    // The text is rebuilt only when the whole second changes. _shownSeconds starts at -1, which no
    // clock value matches, so the first call writes.
    if (seconds == _shownSeconds || !timershow) return;
    _shownSeconds = seconds;
    timershow->text = std::to_string(seconds);
}

}  // namespace Game1
