// The rating prompt in use: a card of five stars that slides up over the result screen once per install.
#pragma once

#include "core/Singleton.h"
#include "engine/base/Event.h"
#include "engine/base/ProcessState.h"
#include "engine/tween/Tween.h"
#include "platform/phone/ReviewService.h"

#include <cstdint>
#include <optional>
#include <vector>

class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;

/// Offered only to paid users while `rating_filter_on_off` allows it; any result screen that reaches it
/// unlocks interstitials for good, shown or not. Five stars go to the store's review flow (the store page
/// when the flow fails), fewer open the feedback view. The prompt closes once per showing: from
/// `HidePopup` until the next `ShowPopup` star taps and the backdrop do nothing. Every animation runs in
/// real time. Lives on the "Services" object.
class RateManager : public Singleton<RateManager> {
public:
    // Keys of the typed save store (int32; anything but 0 means set).
    static constexpr const char* kIsCallShowRate = "RateManager_IsCallShowRate";
    static constexpr const char* kIsRated = "RateManager_IsRated";
    static constexpr const char* kPlacementClose = "Rate_Close";

    /// Set when the prompt opens over the result screen's advertisement (read by no one else).
    inline static ProcessValue<bool> IsHideBannerByRate{false};

    // Set where the prompt is built.
    /// The lit face of each star, index 0..4.
    std::vector<GameObject*> starsOn;
    RectTransform* starRow = nullptr;
    GameObject* feedbackObj = nullptr;
    GameObject* titleObject = nullptr;
    /// The sliding card: y = 0 shown, y = -panelHeight hidden.
    RectTransform* container = nullptr;
    /// Where the star row moves for the feedback view.
    RectTransform* topPoint = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    /// Covers the screen behind the card.
    Button* btnBackdrop = nullptr;
    GameObject* objSubmitGray = nullptr;
    GameObject* objSubmitGreen = nullptr;

    /// Seconds of each slide and fade.
    float effectTime = 0.2f;
    Tween sequence1;
    Tween sequence2;
    bool showFB = false;
    float panelHeight = 852;
    bool IsShow = false;

    /// After the prompt has closed and its interstitial has finished.
    inline static StaticEvent<> OnHide;

    static RateManager* Instance() { return m_Instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The result screen's entry: opens the prompt unless it was closed or rated before, or is up.
    void CheckShowRate();
    /// Bound to the star buttons, `value` 0..4 (others are ignored).
    void OnStarClick(int value);
    /// Not called by the game: shows the prompt when `curLevel` passes the test against `level_show_rate`
    /// (`intervalLevelShow` 0: equal; -1: always; otherwise every `intervalLevelShow` levels from it).
    bool ShowPopupWithLevelCondition(int curLevel, int intervalLevelShow);
    void ShowPopup();
    void HidePopup();
    void ShowFeedback();
    void RateAndReview();
    /// The store's public app page for this app.
    static void DirectlyOpen();
    /// False for organic users; otherwise the remote switch `rating_filter_on_off`.
    static bool CanShowRating();

    static bool IsCallShowRate();
    static bool IsRated();

    /// The prompt accepts star taps and (after its slide-in) the backdrop.
    bool acceptsTaps() const { return _acceptsTaps; }
    bool hasPreparedReview() const { return _playReviewInfo.has_value(); }

private:
    /// Asks the store to prepare a review; a newer preparation replaces one still running. On success
    /// `then` runs; on failure a forced one opens the store page instead and stops there.
    void Prepare(bool forced, std::function<void()> then);
    /// The review launch: prepares one first when none is held.
    void LaunchReview();
    void SetStarsLit(int lastLit);
    void SetSubmitLook(bool chosen);
    void PlaceContainer(float y);

    ReviewService* _reviewManager = nullptr;
    std::optional<ReviewInfo> _playReviewInfo;
    /// Bumped by every preparation so that the answer to a replaced one is dropped.
    int _preparation = 0;
    bool _acceptsTaps = false;
    /// Where the star row sits while the stars view is up.
    float _starRowHomeY = 0;
    ConnectionList _backdrop;
};
