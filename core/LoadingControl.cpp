// Start-up sequence of the loading scene.
#include "core/LoadingControl.h"

#include "ads/AdsManager.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "engine/core/Time.h"
#include "ui/home/UILoadingBar.h"

// Runs start-up as one coroutine, while Update fills the bar from its own clock over the same two
// waits: 3 s of the 6 s total gives 0.5.
void LoadingControl::Start() {
    StartCoroutine(Sequence());
}

void LoadingControl::Update() {
    elapsed_ += Time::deltaTime;
    if (UILoadingBar* bar = _loadingBar.get())
        bar->SetProgress(elapsed_ / (kWaitBeforeAppOpen + kWaitAfterAppOpen));
}

Routine LoadingControl::Sequence() {
    co_await Wait(kWaitBeforeAppOpen);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAOA(false);
    co_await Wait(kWaitAfterAppOpen);
    // Must precede LoadGame: its Reload looks up the stored level's scene in this list.
    if (GameConfig* config = GameConfig::I()) config->LoadLevelFromRemote();
    EventManager::LoadingLoadScene(true);
    if (GameMaster* gm = GameMaster::I()) gm->LoadGame(0);
}
