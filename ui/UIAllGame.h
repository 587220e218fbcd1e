// The layer that outlives every scene: the fading cover over scene changes and the touch blocker.
#pragma once

#include "core/Singleton.h"
#include "engine/base/Event.h"
#include "engine/core/Scene.h"

#include <memory>

class CanvasGroup;
class Image;

class UIAllGame : public Singleton<UIAllGame> {
public:
    /// Full-screen cover faded in over scene changes (made by Awake when not given).
    Image* _loadingScene = nullptr;
    /// Full-screen object that swallows touches while active.
    GameObject* _preventTouchUI = nullptr;
    /// The first load after start-up holds the cover one second longer.
    bool isLoading = false;
    /// Over the cover on the first load only: the loading scene's title card with its bar full, so the
    /// screen goes from the loading scene to the level without a blank (made by Awake when not given).
    Ref<GameObject> _firstLoadCard;
    std::shared_ptr<AsyncOperation> async;

    void DisableTouchUI();
    void EnableTouchUI();
    bool touchBlocked() const;
    /// Runs the loading sequence with touches enabled again at its end.
    void LoadScene(int id) { StartLoadScene(id, true); }
    void StartLoadScene(int id, bool isEnableTouchUI) { StartCoroutine(IELoadScene(id, isEnableTouchUI)); }
    /// Cover in, load in the background, cover out; a scene that fails to load leaves the cover and the
    /// blocker off again, with an error logged.
    Routine IELoadScene(int id, bool isEnableTouchUI);
    void DoEndFade();

    /// Sort order of this layer's canvas: above every screen.
    static constexpr int kSortingOrder = 1000;
    /// Seconds of the cover's fade.
    static constexpr float kFadeSeconds = 0.25f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine FinishLoad(bool isEnableTouchUI);
    void SetCoverAlpha(float a);
    /// Fades the cover and everything on it together.
    CanvasGroup* coverGroup_ = nullptr;
    ConnectionList listeners_;
};
