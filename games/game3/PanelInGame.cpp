// Showing and hiding the candy game's countdown, hints and warning.
#include "games/game3/PanelInGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace Game3 {

namespace {
// Acts only on a change and ignores a null object. NeedleControl asks for the warning on each
// frame of a shaking hold, and the repeats cost no more than a comparison.
void SetShown(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void PanelInGame::ShowTimeCountDownBoard() {
    // The board is the label's parent, so that is the object switched on; a label with no parent
    // shows nothing.
    if (_tmpCountDown && _tmpCountDown->transform()->parent())
        SetShown(_tmpCountDown->transform()->parent()->gameObject(), true);
}

void PanelInGame::SetTextCountDown(std::string_view str) {
    // An unchanged string is not written again.
    if (_tmpCountDown && _tmpCountDown->text != str) _tmpCountDown->text.assign(str);
}

void PanelInGame::ShowTut() {
    SetShown(_tutObject, true);
}

void PanelInGame::ShowTutHold() {
    SetShown(_tutHoldObject, true);
}

void PanelInGame::HideTut() {
    SetShown(_tutObject, false);
    SetShown(_tutHoldObject, false);
}

void PanelInGame::ShowWarning() {
    SetShown(_warningObject, true);
}

void PanelInGame::HideWaring() {
    SetShown(_warningObject, false);
}

}  // namespace Game3
