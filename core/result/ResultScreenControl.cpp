// The result scene's panels and buttons: payouts, retries, moving on, and the final reward panel.
#include "core/result/ResultScreenControl.h"

#include "core/GameMaster.h"
#include "core/Static.h"
#include "core/result/AdRequest.h"
#include "core/result/ResultPanels.h"
#include "engine/base/Expect.h"
#include "engine/core/GameObject.h"
#include "gameplay/SoundManager.h"
#include "liveops/AnalyticsManager.h"
#include "ui/PanelBase.h"

#include <memory>

namespace {
// Each name serves as advertisement placement and as the Button_Name sent to analytics, and
// matches the button object's name in ResultKit. Change them together.
constexpr const char* kWinClaimDefault = "PanelWin_ClaimDefault";
constexpr const char* kWinClaimMore = "PanelWin_ClaimMore";
constexpr const char* kLoseRetry = "PanelLose_Retry";
constexpr const char* kLoseRetryReward = "PanelLose_RetryReward";
constexpr const char* kLoseNext = "PanelLose_Next";
constexpr const char* kLoseLoseIt = "PanelLose_LoseIt";
constexpr const char* kFinalClaimDefault = "PanelFinal_ClaimDefault";
constexpr const char* kFinalClaimMore = "PanelFinal_ClaimMore";

void PlayClick() {
    if (SoundManager* sound = SoundManager::I()) sound->PlaySoundFX(CategorySound::Fx_Click);
}
void LogClick(const std::string& name) {
    AnalyticsManager::LogEvent("Button_Click", "Button_Name", name);
}
// Both overloads accept null, so a screen with an unset part still opens with the rest.
void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
void SetActive(PanelBase* p, bool on) {
    if (p) p->gameObject()->SetActive(on);
}
}  // namespace

void ResultScreenControl::Start() {
    switch (Static::TypeGameResult) {
        case TypeGameResult::Win:
            SetActive(_objectWin, true);
            if (_panelWin) _panelWin->ActiveMe();
            break;
        case TypeGameResult::Lose:
            SetActive(_objectLose, true);
            if (_panelLose) _panelLose->ActiveMe();
            break;
        default:
            // Only a win or a loss ends a level; anything else would leave a screen without a way out.
            Debug::LogWarning("Result screen opened with result {}; showing the lose panel",
                              static_cast<int>(Static::TypeGameResult));
            SetActive(_objectLose, true);
            if (_panelLose) _panelLose->ActiveMe();
            break;
    }
    // An unset hook counts as no rating prompt. The check comes before ShowMRec so that the
    // rectangle is not requested while the prompt is up.
    ratingShowing_ = _rateManager.CheckShowRate && _rateManager.CheckShowRate();
    if (!ratingShowing_) AdRequest::ShowMRec();
    // Runs after a win as well, where it has no visible effect because both groups sit inside the
    // hidden lose panel.
    const bool pass = Static::IsPassLevelWhenLose();
    SetActive(_loseLevelNotPass, !pass);
    SetActive(_loseLevelPass, pass);
}

void ResultScreenControl::AddButton(Button* button) {
    lock_.Add(button);
}

// The handlers share this shape: take the lock, then act once the advertisement has answered. A
// second tap finds the lock taken and returns. Nothing unlocks on the interstitial path, because
// the callback either loads a level or opens the final panel, which unlocks by itself.
void ResultScreenControl::ClaimRewardWin_OnClick() {
    if (!lock_.TryLock()) return;
    PlayClick();
    AfterInterstitial(kWinClaimDefault, [this] { Claim(kWinClaimDefault, kCoinsClaim); });
}

void ResultScreenControl::ClaimX3Win_OnClick() {
    if (!lock_.TryLock()) return;
    PlayClick();
    AfterReward(kWinClaimMore, [this] { Claim(kWinClaimMore, kCoinsClaimMore); });
}

// NextLevel is not called, so the stored level is still the one just lost and loads again.
void ResultScreenControl::Retry_OnClick() {
    if (!lock_.TryLock()) return;
    PlayClick();
    AfterInterstitial(kLoseRetry, [this] {
        LogClick(kLoseRetry);
        LoadStoredLevel();
    });
}

void ResultScreenControl::RetryReward_OnClick() {
    if (!lock_.TryLock()) return;
    PlayClick();
    AfterReward(kLoseRetryReward, [this] {
        LogClick(kLoseRetryReward);
        LoadStoredLevel();
    });
}

void ResultScreenControl::Next_OnClick() {
    if (!lock_.TryLock()) return;
    PlayClick();
    // The level moves on only once the reward is earned; closing the advertisement early leaves
    // the stored level as it was and gives the buttons back.
    AfterReward(kLoseNext, [this] {
        LogClick(kLoseNext);
        if (GameMaster* gm = GameMaster::I()) gm->NextLevel();
        if (!ShowReward()) LoadStoredLevel();
    });
}

void ResultScreenControl::LoseIt_OnClick() {
    if (!lock_.TryLock()) return;
    // The level is given up at the tap, before the advertisement; there is no final panel on this path.
    if (GameMaster* gm = GameMaster::I()) gm->NextLevel();
    AfterInterstitial(kLoseLoseIt, [this] {
        LogClick(kLoseLoseIt);
        LoadStoredLevel();
    });
}

void ResultScreenControl::ClaimRewardFinal_OnClick() {
    if (!lock_.TryLock()) return;
    PlayClick();
    AfterInterstitial(kFinalClaimDefault, [this] { Claim(kFinalClaimDefault, kCoinsClaim); });
}

void ResultScreenControl::ClaimX3Final_OnClick() {
    if (!lock_.TryLock()) return;
    PlayClick();
    AfterReward(kFinalClaimMore, [this] { Claim(kFinalClaimMore, kCoinsClaimMore); });
}

bool ResultScreenControl::ShowReward() {
    if (!Static::DetectJustLastRound) return false;
    // Cleared on first use. A claim on the final panel comes through Claim and back here, and must
    // now get false so that the level loads instead of the panel opening again.
    Static::DetectJustLastRound = false;
    SetActive(_panelWin, false);
    SetActive(_panelLose, false);
    SetActive(_objectWin, false);
    SetActive(_objectLose, false);
    SetActive(_objectReward, true);
    if (_panelReward) _panelReward->ActiveMe();
    // The final panel's buttons are new choices: answers still due for the claim just made are dropped.
    ++requestId_;
    // The tap that led here still holds the lock shared by all the buttons; without this the final
    // panel's buttons would stay off.
    lock_.Unlock();
    return true;
}

void ResultScreenControl::AfterInterstitial(const std::string& placement, std::function<void()> after) {
    // Each request takes a new number, and an answer counts only while its number is the latest. A
    // claim numbered 1 that opens the final panel moves requestId_ to 2, so a late answer to 1
    // does nothing.
    const int id = ++requestId_;
    Ref<ResultScreenControl> self(this);
    AdRequest::Interstitial(
        [self, id, after = std::move(after)] {
            // The callback uses a plain this, so self has to be checked before it runs.
            if (self && self->requestId_ == id) after();
        },
        placement);
}

void ResultScreenControl::AfterReward(const std::string& placement, std::function<void()> after) {
    const int id = ++requestId_;
    // Shared by both callbacks, since the close answer must know whether the reward came. If the
    // close comes first it unlocks, and a later reward still counts as long as no newer request
    // was made.
    auto granted = std::make_shared<bool>(false);
    Ref<ResultScreenControl> self(this);
    AdRequest::Rewarded(
        [self, id, granted, after = std::move(after)] {
            if (*granted) return;  // one show pays once
            *granted = true;
            if (self && self->requestId_ == id) after();
        },
        [self, id, granted] {
            // After a granted reward the lock stays on, so no other button can act while the level
            // loads; ShowReward is the exception.
            if (self && self->requestId_ == id && !*granted) self->lock_.Unlock();
        },
        placement);
}

// Pays before moving on, because loading the level leaves this scene.
void ResultScreenControl::Claim(const std::string& placement, int64_t coins) {
    LogClick(placement);
    AddCoins(coins);
    if (!ShowReward()) LoadStoredLevel();
}

void ResultScreenControl::LoadStoredLevel() {
    GameMaster* gm = GameMaster::I();
    if (Expect(gm != nullptr, "No GameMaster in the result scene: the next level cannot load"))
        gm->LoadGame(0);
}
