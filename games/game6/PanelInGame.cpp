// The health bars, the warning and the opponent's name.
#include "games/game6/PanelInGame.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Game6 {

namespace {
// Tolerates an unset object and skips SetActive when the state already matches, since the running
// player refreshes the warning every frame.
void Switch(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void UIHPBar::UpdateUI(float val) {
    if (!_fill) return;
    _fill->fillAmount = val;
    _fill->color = val <= kLow ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
}

void PanelInGame::Start() {
    PanelBase::Start();
    if (_tmpEnemyName) _tmpEnemyName->text = "No." + std::to_string(Random::Range(0, 500));
}

void PanelInGame::UpdateUIPlayerHpBar(float val) {
    // The forced flag holds back only the warning; the bar below is still refreshed.
    if (!_isForceHideWarning) Switch(_warning, val <= UIHPBar::kLow);
    if (_playerHPBar) _playerHPBar->UpdateUI(val);
}

void PanelInGame::SetActiveWarning(bool b, bool isForceHide) {
    // Overwritten on each call, so a later call with false lets health drive the warning again.
    _isForceHideWarning = isForceHide;
    Switch(_warning, b);
}

void PanelInGame::ShowTutFight() {
    Switch(_tutRun, false);
    Switch(_tutFight, true);
}

}  // namespace Game6
