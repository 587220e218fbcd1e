// Round bar marking from the player record and the level list.
#include "ui/home/UIRoundBar.h"

#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

// Fills the round bar from the player record each time it is enabled. `ShowNodes` compares each
// slot's index with the current level to choose a status, and `Setup` turns that status into one
// visible marker. Nothing here listens for changes, so a record that changes while the bar is
// visible needs another `ShowNodes` call.
void UIRoundBar::OnEnable() {
    DataManager* dm = DataManager::I();
    if (tmpRound && dm) tmpRound->text = "round " + std::to_string(dm->GameData.Round + 1);
    ShowNodes();
}

void UIRoundBar::ShowNodes() {
    DataManager* dm = DataManager::I();
    if (!dm) return;
    const ::GameData& data = dm->GameData;
    GameConfig* config = GameConfig::I();
    // No config counts as zero levels, which hides every slot.
    const int levels = config ? static_cast<int>(config->GameSceneIDs().size()) : 0;
    const int current = data.Level;
    for (int k = 0; k < static_cast<int>(listNodes.size()); ++k) {
        UINodeRound* node = listNodes[static_cast<size_t>(k)];
        if (!node) continue;
        if (k >= levels) {
            node->gameObject()->SetActive(false);
        } else if (k == current) {
            node->Setup(k, Status::Playing);
        } else if (k < current) {
            node->Setup(k, data.CheckRoundPass(k) ? Status::Pass : Status::Failure);
        } else {
            node->Setup(k, Status::Lock);
        }
    }
}

void UINodeRound::Setup(int round, UIRoundBar::Status status) {
    if (tmpRound) tmpRound->text = std::to_string(round + 1);
    // The order must match the values of `Status`, which index this array: `Failure` is 2 and
    // picks `goFailure`.
    GameObject* markers[] = {goPlaying, goPass, goFailure, goLock};
    for (GameObject* m : markers)
        if (m) m->SetActive(false);
    if (GameObject* shown = markers[static_cast<int>(status)]) shown->SetActive(true);
    // Brings back a slot that an earlier `ShowNodes` hid as surplus.
    gameObject()->SetActive(true);
}
