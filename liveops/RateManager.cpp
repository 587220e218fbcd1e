// The rating prompt: who sees it, its slide in and out, the stars, the review flow and what follows.
#include "liveops/RateManager.h"

#include "ads/AdsManager.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveGame.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "liveops/AttributionManager.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/phone/PhoneServices.h"

#include <algorithm>

namespace {
// Runs the rating card from a review prepared ahead of time to the advertisement after closing.
// `Start` requests the review, `ShowPopup` resets the card and slides it in, and `OnStarClick`
// leads to the feedback view or through `RateAndReview` to the launch and `HidePopup`.
// `_acceptsTaps` is the gate between opening and closing. `sequence1` owns the card's slide and
// fade and `sequence2` the feedback move, so each is killed before its targets are set anew.
constexpr int kStars = 5;

void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

bool RateManager::IsCallShowRate() {
    return SaveGame::GetInt(kIsCallShowRate, 0) != 0;
}

bool RateManager::IsRated() {
    return SaveGame::GetInt(kIsRated, 0) != 0;
}

bool RateManager::CanShowRating() {
    if (AttributionManager::IsUserOrganic()) return false;
    return RemoteConfigControl::GetBool(EnumRemoteVariable::rating_filter_on_off, false);
}

void RateManager::Awake() {
    // A duplicate stops here with `_reviewManager` still null, which makes the `Prepare` call from
    // its `Start` do nothing.
    if (!AwakeSingleton()) return;
    _reviewManager = &PhoneServices::Review();
    if (canvas) canvas->gameObject()->SetActive(false);
    // Taken before a feedback view can move the row, so `ShowPopup` can put it back.
    if (starRow) _starRowHomeY = starRow->anchoredPosition().y;
}

void RateManager::Start() {
    // Prepared early so that a five-star tap can usually launch without waiting; a failure here is
    // just logged.
    Prepare(false, nullptr);
}

void RateManager::OnDestroy() {
    sequence1.Kill();
    sequence2.Kill();
    _backdrop.DisconnectAll();
    Singleton<RateManager>::OnDestroy();
}

void RateManager::Prepare(bool forced, std::function<void()> then) {
    if (!_reviewManager) return;
    // If `Start` took number 1 and a star tap then took 2, a late answer to 1 no longer matches
    // and is dropped.
    const int id = ++_preparation;
    Ref<RateManager> self(this);
    _reviewManager->RequestReviewFlow([self, id, forced, then = std::move(then)](std::optional<ReviewInfo> info,
                                                                                  std::string error) {
        if (!self || self->_preparation != id) return;
        if (info) {
            // Stored before `then` runs, because the launch passed in by `LaunchReview` reads it
            // from here.
            self->_playReviewInfo = info;
            if (then) then();
            return;
        }
        Debug::LogWarning("Rating: the store could not prepare a review ({})", error);
        if (forced) DirectlyOpen();
    });
}

void RateManager::LaunchReview() {
    Ref<RateManager> self(this);
    auto launch = [self] {
        if (!self || !self->_playReviewInfo || !self->_reviewManager) return;
        // Takes the prepared review out, so it is launched once and a later launch has to prepare
        // a new one.
        const ReviewInfo info = *std::exchange(self->_playReviewInfo, std::nullopt);
        self->_reviewManager->LaunchReviewFlow(info, [](std::string error) {
            if (error.empty()) return;
            Debug::LogWarning("Rating: the review flow failed ({}); the store page opens", error);
            DirectlyOpen();
        });
    };
    if (_playReviewInfo) {
        launch();
        return;
    }
    // The first preparation has not come through: replace it with a forced one and launch after it.
    Prepare(true, launch);
}

void RateManager::DirectlyOpen() {
    PhoneServices::Pages().Open(SystemPage::StoreAppDetails);
}

void RateManager::CheckShowRate() {
    if (IsRated() || IsCallShowRate() || IsShow) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMRec();
    IsHideBannerByRate = true;
    ShowPopup();
}

bool RateManager::ShowPopupWithLevelCondition(int curLevel, int intervalLevelShow) {
    if (IsRated()) return false;
    const int64_t a = RemoteConfigControl::GetLong(EnumRemoteVariable::level_show_rate, 0);
    const int64_t level = curLevel;
    bool pass = false;
    // Zero is handled before the remainder below, which would otherwise divide by zero. With a
    // threshold of 3 and an interval of 5, levels 3, 8 and 13 pass.
    if (intervalLevelShow == 0)
        pass = level == a;
    else if (intervalLevelShow == -1)
        pass = true;
    else
        pass = (level - a) % intervalLevelShow == 0;
    if (!pass) return false;
    ShowPopup();
    return true;
}

void RateManager::ShowPopup() {
    if (!CanShowRating()) {
        // `HidePopup` normally unlocks interstitials, but it will not run for a prompt that never
        // opens.
        AdsManager::SetIsCanShowInterAds(true);
        return;
    }
    IsShow = true;
    _acceptsTaps = true;
    SetSubmitLook(false);
    // No index is <= -1, so every star goes dark.
    SetStarsLit(-1);
    showFB = false;
    // Must come before the row is put back below, or a feedback move still running would carry it
    // off again.
    sequence2.Kill();
    SetActive(feedbackObj, false);
    SetActive(titleObject, true);
    if (starRow) starRow->SetAnchoredPosition({starRow->anchoredPosition().x, _starRowHomeY});
    if (canvas) canvas->gameObject()->SetActive(true);
    // Puts the card at its hidden position before the slide's first step, so it does not flash
    // where it was last left.
    PlaceContainer(-panelHeight);
    _backdrop.DisconnectAll();

    sequence1.Kill();
    Ref<RateManager> self(this);
    Sequence s = Tw::NewSequence();
    s.Append(Tw::Value<float>(0, 1, effectTime, [self](float a) {
        if (self && self->canvasGroup) self->canvasGroup->alpha = a;
    }));
    s.Join(Tw::Value<float>(-panelHeight, 0, effectTime, [self](float y) {
        if (self) self->PlaceContainer(y);
    }));
    // The backdrop is connected after the slide-in, so a stray tap during the opening cannot close
    // the card; stars already respond by then.
    s.AppendCallback([self] {
        if (!self || !self->btnBackdrop) return;
        self->_backdrop += self->btnBackdrop->onClick.Connect([self] {
            if (self) self->HidePopup();
        });
    });
    s.SetUnscaled();
    sequence1 = s;
}

void RateManager::OnStarClick(int value) {
    if (!_acceptsTaps || value < 0 || value >= kStars) return;
    SetSubmitLook(true);
    SetStarsLit(value);
    // Values 0 to 3 open the feedback view and leave the card up, so the player can still change
    // to the fifth star and reach the review.
    if (value < kStars - 1) {
        ShowFeedback();
        return;
    }
    RateAndReview();
    SaveGame::SetInt(kIsRated, 1);
}

void RateManager::ShowFeedback() {
    // Later low choices just relight the stars; without this the view would shrink to nothing and
    // grow again on each tap.
    if (showFB) return;
    showFB = true;
    Debug::Log("Rating: the feedback view opens");
    if (feedbackObj) {
        // Scaled to zero before it becomes active, so it grows from nothing instead of appearing
        // at full size first.
        feedbackObj->transform()->SetLocalScale({0, 0, 0});
        feedbackObj->SetActive(true);
    }
    SetActive(titleObject, false);
    sequence2.Kill();
    Sequence s = Tw::NewSequence();
    if (starRow && topPoint) {
        Ref<RectTransform> row(starRow);
        const Vector2 from = starRow->anchoredPosition();
        const Vector2 to = topPoint->anchoredPosition();
        s.Append(Tw::Value<float>(0, 1, effectTime, [row, from, to](float t) {
            if (row) row->SetAnchoredPosition(from + (to - from) * t);
        }));
    }
    if (feedbackObj) s.Join(Tw::Scale(feedbackObj->transform(), 1.0f, effectTime));
    s.SetUnscaled();
    sequence2 = s;
}

void RateManager::RateAndReview() {
    LaunchReview();
    HidePopup();
}

void RateManager::HidePopup() {
    // Closes once: a second tap on a star or the backdrop while it slides out changes nothing.
    if (!_acceptsTaps) return;
    _acceptsTaps = false;
    AdsManager::SetIsCanShowInterAds(true);
    // Stored on closing, not on opening: if the app is killed while the card is up, the prompt
    // still counts as not shown.
    SaveGame::SetInt(kIsCallShowRate, 1);
    IsShow = false;
    _backdrop.DisconnectAll();

    // A star tap can arrive during the slide-in, which would otherwise keep moving the card and
    // connect the backdrop.
    sequence1.Kill();
    Ref<RateManager> self(this);
    // Starts from the current place, so a card caught halfway, at -426 of 852, slides down from
    // there without a jump.
    const float startY = container ? container->anchoredPosition().y : 0;
    const float startAlpha = canvasGroup ? canvasGroup->alpha : 1;
    Sequence s = Tw::NewSequence();
    s.Append(Tw::Value<float>(startY, -panelHeight, effectTime, [self](float y) {
        if (self) self->PlaceContainer(y);
    }));
    s.Join(Tw::Value<float>(startAlpha, 0, effectTime, [self](float a) {
        if (self && self->canvasGroup) self->canvasGroup->alpha = a;
    }));
    s.AppendCallback([self] {
        if (!self) return;
        if (self->canvas) self->canvas->gameObject()->SetActive(false);
        // Captures nothing, so it still works if the prompt is gone when the interstitial ends.
        // Without an ads manager it is called directly, so `OnHide` listeners are told in that
        // case too.
        auto done = [] {
            if (AdsManager* ads = AdsManager::Instance()) ads->ShowMRec();
            OnHide.Invoke();
        };
        if (AdsManager* ads = AdsManager::Instance())
            ads->ShowInterstitial(done, kPlacementClose, false);
        else
            done();
    });
    s.SetUnscaled();
    sequence1 = s;
}

void RateManager::SetStarsLit(int lastLit) {
    for (int i = 0; i < static_cast<int>(starsOn.size()); ++i)
        SetActive(starsOn[static_cast<size_t>(i)], i <= lastLit);
}

void RateManager::SetSubmitLook(bool chosen) {
    SetActive(objSubmitGray, !chosen);
    SetActive(objSubmitGreen, chosen);
}

void RateManager::PlaceContainer(float y) {
    if (container) container->SetAnchoredPosition({container->anchoredPosition().x, y});
}
