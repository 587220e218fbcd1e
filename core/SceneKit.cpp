// Scene building blocks shared by the app and the tests.
#include "core/SceneKit.h"

#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "core/LoadingControl.h"
#include "core/PlayerSkinConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/HapticManager.h"
#include "gameplay/SoundManager.h"
#include "gameplay/SoundManagerByString.h"
#include "gameplay/effects/EffectManager.h"
#include "ui/UIAllGame.h"

namespace SceneKit {

namespace {
// Creates the run-long managers and lays out the loading scene in code. A manager is added only
// when its I() finds none, so the setup can be repeated from other scenes without making
// duplicates. The loading scene adds its GameMaster first, then the managers, then the loading
// sequence that relies on both, and last the canvas with the title and hint.
template <class T>
void EnsureManager(const char* name) {
    if (!T::I()) GameObject::Create(name)->AddComponent<T>();
}
}  // namespace

void EnsurePersistentManagers() {
    // Skins first: a new record is seeded from the catalogue.
    EnsureManager<PlayerSkinConfig>("PlayerSkinConfig");
    // Created after the skin catalogue object; keep this order when adding managers.
    EnsureManager<DataManager>("DataManager");
    EnsureManager<GameConfig>("GameConfig");
    EnsureManager<SoundManager>("SoundManager");
    EnsureManager<SoundManagerByString>("SoundManagerByString");
    EnsureManager<HapticManager>("HapticManager");
    EnsureManager<EffectManager>("EffectManager");
    // Built by hand rather than through EnsureManager because this one sits on a canvas with its
    // own sorting order.
    if (!UIAllGame::I()) {
        Canvas* canvas = Canvas::Create("UIAllGame", UIAllGame::kSortingOrder);
        canvas->gameObject()->AddComponent<UIAllGame>();
    }
}

GameMaster* AddGameMaster(bool isGameScene) {
    GameMaster* gm = GameObject::Create("GameMaster")->AddComponent<GameMaster>();
    // Set once AddComponent has returned, so code that runs inside that call still sees the
    // field's initial value.
    gm->_isGameScene = isGameScene;
    return gm;
}

void BuildLoadingScene(Scene&) {
    AddGameMaster(false);
    EnsurePersistentManagers();
    GameObject::Create("LoadingControl")->AddComponent<LoadingControl>();

    Canvas* canvas = Canvas::Create("LoadingCanvas");
    RectTransform* bg = RectTransform::Create("Background", canvas->transform());
    bg->Stretch();
    bg->gameObject()->AddComponent<Image>()->color = Color{0.98f, 0.42f, 0.55f, 1};
    RectTransform* title = RectTransform::Create("Title", canvas->transform());
    // Anchors are fractions of the parent and sizeDelta adds nothing, so the title fills the band
    // between them: on a canvas 1920 units high, from 1056 to 1440.
    title->anchorMin = {0, 0.55f};
    title->anchorMax = {1, 0.75f};
    title->sizeDelta = {0, 0};
    Text* text = title->gameObject()->AddComponent<Text>();
    text->text = "RECESS\nROUNDS";
    text->fontSize = 150;
    text->color = Color::White();
    text->alignment = TextAnchor::MiddleCenter;
    RectTransform* hint = RectTransform::Create("Loading", canvas->transform());
    // The same scheme gives the hint a band 6% of the canvas height, near the bottom.
    hint->anchorMin = {0, 0.12f};
    hint->anchorMax = {1, 0.18f};
    hint->sizeDelta = {0, 0};
    Text* loading = hint->gameObject()->AddComponent<Text>();
    loading->text = "Loading...";
    loading->fontSize = 56;
    loading->color = Color{1, 1, 1, 0.9f};
    loading->alignment = TextAnchor::MiddleCenter;
}

}  // namespace SceneKit
