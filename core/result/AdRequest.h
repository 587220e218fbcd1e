// The advertisement requests of the result screen, the revive offer and the boosters, through the ad policy.
#pragma once

#include <functional>
#include <string>

namespace AdRequest {

/// An interstitial for `placement`; `done` runs exactly once, when it closes or at once when none shows.
void Interstitial(std::function<void()> done, const std::string& placement);

/// A rewarded advertisement for `placement`: `onReward` runs only when the reward is earned; `onClose`
/// runs when it closes, or at once when none can be shown. Either may come first.
void Rewarded(std::function<void()> onReward, std::function<void()> onClose, const std::string& placement);

/// The medium-rectangle advertisement, when the policy allows it.
void ShowMRec();

}  // namespace AdRequest
