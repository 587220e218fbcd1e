// The result scene's controller: which panel shows, and every claim, retry and move-on button.
#pragma once

#include "core/result/ButtonLock.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <string>

class Button;
class GameObject;
class PanelBase;

/// Where the rating prompt plugs into the result screen. Its own issue fills `CheckShowRate`: open the
/// prompt when it is due and answer whether it is now showing. Left empty, the prompt never opens.
struct RatePromptSeam {
    std::function<bool()> CheckShowRate;
};

/// Every button acts once: the first accepted tap switches all of them off until the scene changes; a
/// rewarded advertisement that closes without a reward gives them back. Coins go through
/// `GameMaster::COIN`; every path out ends in `GameMaster::LoadGame(0)`, which loads the stored level.
class ResultScreenControl : public Component {
public:
    /// Coins of a plain claim and of a claim through a rewarded advertisement.
    static constexpr int64_t kCoinsClaim = 1000;
    static constexpr int64_t kCoinsClaimMore = 3000;

    RatePromptSeam _rateManager;
    PanelBase* _panelWin = nullptr;
    PanelBase* _panelLose = nullptr;
    /// The final reward panel, shown after the last level of the list.
    PanelBase* _panelReward = nullptr;
    GameObject* _objectWin = nullptr;
    GameObject* _objectLose = nullptr;
    GameObject* _objectReward = nullptr;
    /// The lose panel's contents when a loss does not let the player move on freely, and when it does.
    GameObject* _loseLevelNotPass = nullptr;
    GameObject* _loseLevelPass = nullptr;

    /// Puts a button in the set that acts once (the scene binds its click to a handler itself).
    void AddButton(Button* button);

    void ClaimRewardWin_OnClick();
    void ClaimX3Win_OnClick();
    void Retry_OnClick();
    void RetryReward_OnClick();
    void Next_OnClick();
    void LoseIt_OnClick();
    void ClaimRewardFinal_OnClick();
    void ClaimX3Final_OnClick();

    /// After the last level of the list: clears the mark, swaps every panel for the final reward panel
    /// and answers true; otherwise false.
    bool ShowReward();

    /// The rating prompt opened when the screen started.
    bool isRatingShowing() const { return ratingShowing_; }
    bool buttonsLocked() const { return lock_.locked(); }

protected:
    void Start() override;

private:
    /// An interstitial, then `after`, unless a newer request or panel has replaced it.
    void AfterInterstitial(const std::string& placement, std::function<void()> after);
    /// A rewarded advertisement; `after` only on its reward. No reward unlocks the buttons.
    void AfterReward(const std::string& placement, std::function<void()> after);
    /// The claim's analytics and coins, then the final panel or the stored level.
    void Claim(const std::string& placement, int64_t coins);
    void LoadStoredLevel();

    ButtonLock lock_;
    int requestId_ = 0;
    bool ratingShowing_ = false;
};
