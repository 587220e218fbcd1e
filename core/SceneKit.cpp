// Scene building blocks shared by the app and the tests.
#include "core/SceneKit.h"

#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "core/LoadingControl.h"
#include "core/PlayerSkinConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "gameplay/HapticManager.h"
#include "gameplay/SoundManager.h"
#include "gameplay/SoundManagerByString.h"
#include "gameplay/effects/EffectManager.h"
#include "ui/UIAllGame.h"
#include "ui/home/HomeKit.h"
#include "ui/home/UILoadingBar.h"

namespace SceneKit {

namespace {
// Does nothing when T::I() already returns an object, so each scene build can repeat the call
// without adding a second manager.
template <class T>
void EnsureManager(const char* name) {
    if (!T::I()) GameObject::Create(name)->AddComponent<T>();
}
}  // namespace

void EnsurePersistentManagers() {
    // Skins first: a new record is seeded from the catalogue.
    EnsureManager<PlayerSkinConfig>("PlayerSkinConfig");
    EnsureManager<DataManager>("DataManager");
    // Without a GameConfig, LoadingControl skips the remote list and GameMaster::Reload logs an
    // error instead of loading a level.
    EnsureManager<GameConfig>("GameConfig");
    EnsureManager<SoundManager>("SoundManager");
    EnsureManager<SoundManagerByString>("SoundManagerByString");
    EnsureManager<HapticManager>("HapticManager");
    EnsureManager<EffectManager>("EffectManager");
    // Not done through EnsureManager, which makes a plain object: this component sits on a canvas
    // with its own sorting order.
    if (!UIAllGame::I()) {
        Canvas* canvas = Canvas::Create("UIAllGame", UIAllGame::kSortingOrder);
        canvas->gameObject()->AddComponent<UIAllGame>();
    }
}

GameMaster* AddGameMaster(bool isGameScene) {
    GameMaster* gm = GameObject::Create("GameMaster")->AddComponent<GameMaster>();
    // InitGame reads the flag from Start, so it has to be set before Start runs. When false,
    // InitGame leaves Static::IsInGame and the MRec ad alone.
    gm->_isGameScene = isGameScene;
    return gm;
}

void BuildLoadingScene(Scene&) {
    AddGameMaster(false);
    EnsurePersistentManagers();
    LoadingControl* control = GameObject::Create("LoadingControl")->AddComponent<LoadingControl>();
    Canvas* canvas = Canvas::Create("LoadingCanvas");
    // The sequence runs without a bar too, since Update checks the reference before setting
    // progress.
    control->_loadingBar = HomeKit::BuildTitleCard(canvas->transform(), HomeLayout::Load()).bar;
}

}  // namespace SceneKit
