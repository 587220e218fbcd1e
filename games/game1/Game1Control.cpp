// The doll game in the game flow: play starts through the screen, the result loads at once at the end.
#include "games/game1/Game1Control.h"

#include "engine/storage/PlayerPrefs.h"
#include "games/common/Feedback.h"
#include "games/game1/UiManager.h"

namespace Game1 {

void Game1Control::OnActive() {
    if (UiManager* ui = UiManager::instance()) ui->btnstart();
}

void Game1Control::OnGameWin() {
    Feedback::Sfx(CategorySound::Fx_Win);
    PlayerPrefs::SetInt("WIN_GAME_1", 1);
    Flow::LoadResult();
}

void Game1Control::OnGameOver() {
    Feedback::Sfx(CategorySound::Fx_Lose);
    Flow::LoadResult();
}

void Game1Control::OnReloadGame() {
    Feedback::StopNamed("enem");
    Feedback::StopNamed("search");
}

}  // namespace Game1
