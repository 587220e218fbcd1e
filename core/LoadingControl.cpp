// Start-up sequence of the loading scene.
#include "core/LoadingControl.h"

#include "ads/AdsManager.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"

// Runs start-up as one coroutine: 5.5 s pass before the ad request and 0.5 s more before the level
// list is applied, so LoadGame comes after it.
void LoadingControl::Start() {
    StartCoroutine(Sequence());
}

Routine LoadingControl::Sequence() {
    co_await Wait(5.5f);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAOA(false);
    co_await Wait(0.5f);
    if (GameConfig* config = GameConfig::I()) config->LoadLevelFromRemote();
    EventManager::LoadingLoadScene(true);
    if (GameMaster* gm = GameMaster::I()) gm->LoadGame(0);
}
