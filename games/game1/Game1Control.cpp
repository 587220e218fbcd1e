// The doll game in the game flow: play starts through the screen, the result loads at once at the end.
#include "games/game1/Game1Control.h"

#include "core/GameMaster.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/SoundManager.h"
#include "gameplay/SoundManagerByString.h"
#include "games/common/SceneInstance.h"
#include "games/game1/UiManager.h"

namespace Game1 {

// Connects the level to the game flow: activation presses the screen's start through UiManager,
// and a win or loss plays its sound and asks GameMaster for the result. The instance is claimed in
// Awake and given up in OnDestroy, so I() depends on the object's lifetime.
Game1Control* Game1Control::I() {
    return SceneInstance<Game1Control>::Get();
}

void Game1Control::Awake() {
    SceneInstance<Game1Control>::Claim(this);
}

void Game1Control::OnDestroy() {
    SceneInstance<Game1Control>::Forget(this);
}

void Game1Control::OnActive() {
    if (UiManager* ui = UiManager::instance()) ui->btnstart();
}

void Game1Control::OnGameWin() {
    if (SoundManager* s = SoundManager::I()) s->PlaySoundFX(CategorySound::Fx_Win);
    // Stored before the result is requested, so the win is already recorded when that begins.
    PlayerPrefs::SetInt("WIN_GAME_1", 1);
    if (GameMaster* gm = GameMaster::I()) gm->LoadResult();
}

void Game1Control::OnGameOver() {
    if (SoundManager* s = SoundManager::I()) s->PlaySoundFX(CategorySound::Fx_Lose);
    if (GameMaster* gm = GameMaster::I()) gm->LoadResult();
}

// Stops the two named sounds, so neither plays on into the reloaded level.
void Game1Control::OnReloadGame() {
    if (SoundManagerByString* s = SoundManagerByString::I()) {
        s->stop("enem");
        s->stop("search");
    }
}

}  // namespace Game1
