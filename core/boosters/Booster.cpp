// The analytics every granted booster sends.
#include "core/boosters/Booster.h"

#include "core/GameMaster.h"
#include "liveops/AnalyticsManager.h"

// Sends two events for a granted booster; without a GameMaster the game name is empty, leaving a
// value such as "_IncreaseSpeed".
void Booster::LogTaken(const std::string& boosterName) {
    AnalyticsManager::LogEvent("Button_Click", "Button_Name", "Booster_" + boosterName);
    GameMaster* gm = GameMaster::I();
    AnalyticsManager::LogEvent("Booster", "Booster", (gm ? gm->GameName() : "") + "_" + boosterName);
}
