// Plain claim and play-again handlers of the win and lose panels.
#include "core/result/ResultPanels.h"

#include "core/GameMaster.h"
#include "engine/base/Expect.h"

#include <limits>

void AddCoins(int64_t amount) {
    GameMaster* gm = GameMaster::I();
    if (!Expect(gm != nullptr, "No GameMaster in the scene: {} coins could not be paid", amount)) return;
    const int64_t have = gm->COIN();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    gm->SetCOIN(amount > 0 && have > kMax - amount ? kMax : have + amount);
}

namespace {
void LoadStoredLevel() {
    if (GameMaster* gm = GameMaster::I()) gm->LoadGame(0);
}
}  // namespace

void PanelWin::Collect_OnClick() {
    Collect(kCoins);
}

void PanelWin::CollectX3_OnClick() {
    Collect(kCoinsX3);
}

void PanelWin::Collect(int64_t coins) {
    if (used_) return;  // the scene is about to change: a second tap pays nothing more
    used_ = true;
    AddCoins(coins);
    LoadStoredLevel();
    PlayFXClick();
}

void PanelLose::PlayAgain_OnClick() {
    if (used_) return;
    used_ = true;
    LoadStoredLevel();
    PlayFXClick();
}
