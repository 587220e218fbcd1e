// The clock and the panels of the doll game.
#include "games/game1/UiManager.h"
#include "games/common/Feedback.h"

#include "core/GamePlayControl.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "games/game1/PlayerController.h"

#include <string_view>

namespace Game1 {

namespace {
constexpr float kReviveSeconds = 10;
}

// The clock is drawn once here because Update leaves it alone until play starts.
void UiManager::Start() {
    if (!_playerController) _playerController = PlayerController::I();
    Feedback::Named("start");
    listeners_ += GamePlayControl::OnRevive.Connect([this] { OnRevive(); });
    ShowClock();
}

void UiManager::OnDisable() {
    listeners_.DisconnectAll();
}

// Update needs both flags set here before it ticks the clock; IsGameRun also sets the doll's
// phases and the player's movement going.
void UiManager::btnstart() {
    Feedback::StopNamed("start");
    if (_playerController) _playerController->IsGameRun = true;
    if (startpanel) startpanel->SetActive(false);
    if (gameplaypanel) gameplaypanel->SetActive(true);
    isStartGame = true;
}

void UiManager::OnRevive() {
    _clock.Add(kReviveSeconds);
    ShowClock();
}

void UiManager::Update() {
    // The clock holds its value whenever IsGameRun is false, as after a reported loss, and goes on
    // from there after a revive.
    if (!isStartGame || !_playerController || !_playerController->IsGameRun) return;
    _clock.Tick(Time::deltaTime);
    ShowClock();
}

void UiManager::ShowClock() {
    if (!timershow) return;
    char text[16];
    const int n = FormatClock(_clock.remaining(), ClockFormat::Seconds, text);
    const std::string_view shown(text, static_cast<size_t>(n));
    // The label is written only when the formatted time differs from what it already shows.
    if (timershow->text != shown) timershow->text.assign(shown);
}

}  // namespace Game1
