// The second rating panel's buttons, star lighting and review hand-off.
#include "liveops/PanelRating.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveGame.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "liveops/InAppReview.h"
#include "liveops/RemoteConfigControl.h"

namespace {
// Lets the player pick stars and leads the choice to a feedback view or a review request. A tap
// enters `ChooseStar`, which lights the stars in sequence and then enables the rate button; `Rate`
// decides what follows. Stars are counted from 0 throughout, so the fifth star is 4. The stored
// rated flag keeps later offers from opening the panel, and the two tweens are cancelled before a
// reopening or destruction.
constexpr int kStars = 5;
}

bool PanelRating::IsRated() {
    return SaveGame::GetBool(kIsRated, false);
}

void PanelRating::Awake() {
    for (int i = 0; i < static_cast<int>(_btnArray.size()); ++i)
        if (Button* b = _btnArray[static_cast<size_t>(i)]) b->onClick.Connect([this, i] { ChooseStar(i); });
    if (_btnRate) _btnRate->onClick.Connect([this] {
            Rate(_rateCount);
            SaveGame::SetBool(kIsRated, true);
        });
    if (_btnLater) _btnLater->onClick.Connect([this] { DeActiveMe(); });
    // These three store the rated flag before hiding, which ends later offers; the later button
    // above hides the panel without storing anything.
    for (Button* b : {_btnNever, _btnNoThanks, _btnGiveFeedback})
        if (b) b->onClick.Connect([this] { MarkRatedAndHide(); });
}

void PanelRating::OnDestroy() {
    _lighting.Kill();
    _hiding.Kill();
}

bool PanelRating::ShowIfSatisfiedCondition(int level, bool isShowImmediate) {
    // With a threshold of 5, level 4 leaves here before the offered mark is stored.
    if (level < RemoteConfigControl::GetLong(EnumRemoteVariable::level_show_rate, 0)) return false;
    return ShowIfSatisfiedCondition(isShowImmediate);
}

bool PanelRating::ShowIfSatisfiedCondition(bool isShowImmediate) {
    SaveGame::SetBool(kIsCallShowRate, true);
    const bool rated = IsRated();
    if (!rated && isShowImmediate) ActiveMe();
    return !rated;
}

void PanelRating::ActiveMe(PanelCallback callBack) {
    // A hide still pending from an earlier rating would otherwise close the panel just after it
    // reopens.
    _lighting.Kill();
    _hiding.Kill();
    for (int i = 0; i < kStars; ++i)
        SetStarColor(i, _silverStar);
    if (_btnRate) _btnRate->interactable = false;
    if (_step1) _step1->SetActive(true);
    if (_step2) _step2->SetActive(false);
    PanelBase::ActiveMe(std::move(callBack));
}

void PanelRating::ChooseStar(int n) {
    if (n < 0 || n >= kStars) return;
    _rateCount = n;
    // Cancels the previous choice's callbacks, so going from five stars to two cannot light the
    // third one late.
    _lighting.Kill();
    for (int i = 0; i < kStars; ++i)
        SetStarColor(i, _silverStar);
    Ref<PanelRating> self(this);
    Sequence s = Tw::NewSequence();
    for (int i = 0; i <= n; ++i)
        s.InsertCallback(kStarStep * static_cast<float>(i), [self, i] {
            if (self) self->SetStarColor(i, self->_goldStar);
        });
    // One step after the last star: for `n` = 2 the stars light at 0, 0.1 and 0.2 s and this runs
    // at 0.3 s.
    s.InsertCallback(kStarStep * static_cast<float>(n + 1), [self, n] {
        if (!self) return;
        if (self->_btnRate) self->_btnRate->interactable = true;
        if (self->_isForceRateWhenSelect5Star && n == kStars - 1) {
            self->Rate(n);
            SaveGame::SetBool(kIsRated, true);
        }
    });
    s.SetUnscaled();
    _lighting = s;
}

void PanelRating::Rate(int count) {
    // `count` is an index, so 3 means four stars and just the fifth star goes on to the review.
    if (count <= 3) {
        if (_step1) _step1->SetActive(false);
        if (_step2) _step2->SetActive(true);
        return;
    }
    if (InAppReview* review = InAppReview::Instance())
        review->RequestReview();
    else
        Debug::LogWarning("PanelRating: no InAppReview; no review flow starts");
    Ref<PanelRating> self(this);
    _hiding.Kill();
    // For `count` = 4 this is 4 * 0.1 + 0.5 = 0.9 s of real time.
    _hiding = Tw::DelayedCall(static_cast<float>(count) * kStarStep + 0.5f, [self] {
                  if (self) self->DeActiveMe();
              }).SetUnscaled();
}

void PanelRating::MarkRatedAndHide() {
    SaveGame::SetBool(kIsRated, true);
    DeActiveMe();
}

void PanelRating::SetStarColor(int index, const Color& color) {
    // Callers loop over `kStars` whatever the size of `_btnArray`, so a shorter array has to be
    // tolerated here.
    if (index < 0 || index >= static_cast<int>(_btnArray.size())) return;
    if (Button* b = _btnArray[static_cast<size_t>(index)])
        if (Text* star = b->gameObject()->GetComponentInChildren<Text>()) star->color = color;
}
