// Scene transitions behind a fading cover, and the touch blocker.
#include "ui/UIAllGame.h"

#include "core/DataManager.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/home/HomeKit.h"
#include "ui/home/UILoadingBar.h"

// Hides scene changes behind a fading full-screen image and switches a touch blocker on request.
// Awake builds whichever objects were not supplied and leaves cover and blocker switched off. A
// load runs as two coroutines: IELoadScene fades the cover in, loads with activation held back and
// then releases it, and FinishLoad waits for the scene to be done before DoEndFade clears the
// cover. Both fades are tweens targeted at the cover image that drive the alpha of one
// CanvasGroup, so a kill on that image stops whichever is running.
void UIAllGame::Awake() {
    if (!AwakeSingleton()) return;
    if (!GetComponent<Canvas>()) {
        if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
        Canvas* canvas = gameObject()->AddComponent<Canvas>();
        canvas->sortingOrder = kSortingOrder;
    }
    if (!_preventTouchUI) {
        RectTransform* rt = RectTransform::Create("PreventTouchUI", transform());
        rt->Stretch();
        Image* blocker = rt->gameObject()->AddComponent<Image>();
        blocker->color = Color::Clear();
        _preventTouchUI = rt->gameObject();
        _preventTouchUI->SetActive(false);
    }
    if (!_loadingScene) {
        RectTransform* rt = RectTransform::Create("LoadingScene", transform());
        rt->Stretch();
        _loadingScene = rt->gameObject()->AddComponent<Image>();
        _loadingScene->color = Color{0.05f, 0.05f, 0.08f, 1};
        rt->gameObject()->SetActive(false);
    }
    GameObject* cover = _loadingScene->gameObject();
    coverGroup_ = cover->GetComponent<CanvasGroup>();
    if (!coverGroup_) coverGroup_ = cover->AddComponent<CanvasGroup>();
    coverGroup_->alpha = 0;
    if (!_firstLoadCard) {
        const TitleCard card = HomeKit::BuildTitleCard(cover->transform(), HomeLayout::Load());
        if (card.bar) card.bar->SetProgress(1);
        _firstLoadCard = card.root;
        if (card.root) card.root->SetActive(false);
    }
}

void UIAllGame::OnEnable() {
    // Connected on enable and dropped in OnDisable, so repeated enabling does not stack up
    // connections that each hold `this`.
    listeners_ += EventManager::OnLoadingLoadScene.Connect([this](bool isLoad) { isLoading = isLoad; });
}

void UIAllGame::OnDisable() {
    listeners_.DisconnectAll();
}

void UIAllGame::DisableTouchUI() {
    if (_preventTouchUI) _preventTouchUI->SetActive(true);
}

void UIAllGame::EnableTouchUI() {
    if (_preventTouchUI) _preventTouchUI->SetActive(false);
}

bool UIAllGame::touchBlocked() const {
    return _preventTouchUI && _preventTouchUI->activeSelf();
}

void UIAllGame::SetCoverAlpha(float a) {
    if (coverGroup_) coverGroup_->alpha = a;
}

Routine UIAllGame::IELoadScene(int id, bool isEnableTouchUI) {
    Image* cover = _loadingScene;
    if (cover) {
        // A fade-out left running would fight the new tween over the alpha and switch the cover
        // off in the middle of this load.
        Tw::Kill(cover);
        cover->gameObject()->SetActive(true);
        // Also switches the card off on later loads: the end of a fade hides the cover object but
        // leaves the card's own state alone.
        if (GameObject* card = _firstLoadCard.get()) card->SetActive(isLoading);
        SetCoverAlpha(0);
        Tw::Value<float>(0.0f, 1.0f, kFadeSeconds, [this](float a) { SetCoverAlpha(a); }).SetTarget(cover);
    }
    co_await Wait(kFadeSeconds);

    async = SceneManager::LoadSceneAsync(id);
    async->allowSceneActivation = false;
    std::shared_ptr<AsyncOperation> op = async;
    // A load that fails never reaches 0.9: stop waiting then, or the game would hang behind the cover.
    // The predicate captures a plain pointer (kept alive by `op`): see WaitUntil about captures.
    const AsyncOperation* loading = op.get();
    co_await WaitUntil([loading] { return loading->progress >= 0.9f || loading->isDone; });
    if (op->failed) {
        DoEndFade();
        co_await Wait(kFadeSeconds);
        if (isEnableTouchUI) EnableTouchUI();
        // Fall back to the first level of the list rather than leave the player stuck.
        GameConfig* config = GameConfig::I();
        // -1 means there is no fallback: no config, or an empty level list. The `first != id` test
        // below keeps a failing first level from starting itself again without end.
        const int first = config && !config->GameSceneIDs().empty() ? config->GameSceneIDs().front() : -1;
        if (first >= 0 && first != id && SceneManager::IsRegistered(first)) {
            Debug::LogError("Scene {} could not be loaded ({}); playing the first level instead", id,
                            op->error);
            if (DataManager* dm = DataManager::I()) {
                dm->GameData.Level = 0;
                dm->SaveData();
            }
            StartLoadScene(first, isEnableTouchUI);
        } else {
            Debug::LogError("Scene {} could not be loaded ({}); staying in the current scene", id, op->error);
        }
        co_return;
    }
    if (isLoading) {
        // Cleared here so that later loads skip the extra second, unless the event sets the flag
        // again.
        isLoading = false;
        co_await Wait(1.0f);
    }
    op->allowSceneActivation = true;
    StartCoroutine(FinishLoad(isEnableTouchUI));
}

Routine UIAllGame::FinishLoad(bool isEnableTouchUI) {
    std::shared_ptr<AsyncOperation> op = async;
    const AsyncOperation* loading = op.get();
    // A null operation ends the wait at once, so the cover still fades out.
    co_await WaitUntil([loading] { return !loading || loading->isDone; });
    DoEndFade();
    co_await Wait(kFadeSeconds);
    if (isEnableTouchUI) EnableTouchUI();
}

// Returns at once while the tween runs on, which is why both callers wait kFadeSeconds before
// giving touches back.
void UIAllGame::DoEndFade() {
    Image* cover = _loadingScene;
    if (!cover) return;
    Tw::Kill(cover);
    Ref<GameObject> coverObject(cover->gameObject());
    // Starts from the current alpha so the cover does not jump: from 0.6 it goes down to 0 over
    // the full 0.25 seconds.
    Tw::Value<float>(coverGroup_ ? coverGroup_->alpha : 1.0f, 0.0f, kFadeSeconds,
                     [this](float a) { SetCoverAlpha(a); })
        .SetTarget(cover)
        .OnComplete([coverObject] {
            if (coverObject) coverObject->SetActive(false);
        });
}
