// Round bar marking from the player record and the level list.
#include "ui/home/UIRoundBar.h"

#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <string>

void UIRoundBar::OnEnable() {
    DataManager* dm = DataManager::I();
    // `Round` counts from 0; it is widened before the 1 is added, so the largest 32-bit value
    // cannot overflow.
    if (tmpRound && dm) tmpRound->text = "round " + std::to_string(int64_t{dm->GameData.Round} + 1);
    ShowNodes();
}

int UIRoundBar::SlotCount(int levels, int minimum, int perRow) {
    // Taking the larger of the two keeps the upper bound from falling below the lower one, as
    // `clamp` requires. With a minimum of 19 and 10 per row, 5 levels give 19 slots and 50 give
    // 20.
    const int most = std::max(minimum, 2 * std::max(perRow, 1));
    return std::clamp(levels, std::max(minimum, 0), most);
}

void UIRoundBar::ShowNodes() {
    DataManager* dm = DataManager::I();
    if (!dm) return;
    const ::GameData& data = dm->GameData;
    GameConfig* config = GameConfig::I();
    const int levels = config ? static_cast<int>(config->GameSceneIDs().size()) : 0;
    const int current = data.Level;
    const int slots = static_cast<int>(listNodes.size());
    // The page that holds the current level (a level past a list that shrank shows the last page).
    const int anchor = std::clamp(current, 0, std::max(levels - 1, 0));
    // Integer division rounds down to the page's first level: with 45 levels, 20 slots and level
    // 27, `first` is 20. The `slots > 0` test guards the division.
    const int first = levels > slots && slots > 0 ? anchor / slots * slots : 0;
    for (int k = 0; k < slots; ++k) {
        UINodeRound* node = listNodes[static_cast<size_t>(k)];
        if (!node) continue;
        const int level = first + k;
        if (level >= levels) {
            node->gameObject()->SetActive(false);
        } else if (level == current) {
            node->Setup(level, Status::Playing);
        } else if (level < current) {
            node->Setup(level, data.CheckRoundPass(level) ? Status::Pass : Status::Failure);
        } else {
            node->Setup(level, Status::Lock);
        }
    }
}

void UINodeRound::Setup(int round, UIRoundBar::Status status) {
    if (tmpRound) tmpRound->text = std::to_string(round + 1);
    GameObject* markers[] = {goPlaying, goPass, goFailure, goLock};
    for (GameObject* m : markers)
        if (m) m->SetActive(false);
    // Indexed by the enum's value, so `markers` must stay in the order of `Status`.
    if (GameObject* shown = markers[static_cast<int>(status)]) shown->SetActive(true);
    // Brings back a slot that an earlier `ShowNodes` hid as surplus.
    gameObject()->SetActive(true);
}
