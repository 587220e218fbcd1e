// The coin total label of the end-of-level screens.
#include "core/result/CoinTotalText.h"

#include "core/EventManager.h"
#include "core/GameMaster.h"
#include "core/result/ResultWidgets.h"
#include "engine/ui/Text.h"

// Listens for coin changes only while enabled and refreshes once on enabling, so a change made
// while it was disabled still shows; without a GameMaster it writes 0.
void CoinTotalText::OnEnable() {
    if (!label) label = GetComponent<Text>();
    listeners_ += EventManager::OnChangeCoin.Connect([this] { Refresh(); });
    Refresh();
}

void CoinTotalText::OnDisable() {
    listeners_.DisconnectAll();
}

void CoinTotalText::Refresh() {
    GameMaster* gm = GameMaster::I();
    if (label) label->text = std::to_string(gm ? gm->COIN() : 0);
}
