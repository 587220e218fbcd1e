// Ad requests of the end-of-level buttons: the ad policy decides; without it nothing is shown.
#include "core/result/AdRequest.h"

#include "ads/AdsManager.h"
#include "engine/base/Log.h"

namespace AdRequest {

// Moving `done` into the manager is fine because that branch returns; the fallback below still
// holds its own intact callback, so the caller's flow goes on without a manager.
void Interstitial(std::function<void()> done, const std::string& placement) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowInterstitial(std::move(done), placement, false);
        return;
    }
    Debug::LogWarning("No ad manager: interstitial '{}' completes at once", placement);
    if (done) done();
}

void Rewarded(std::function<void()> onReward, std::function<void()> onClose, const std::string& placement) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowRewarded(std::move(onReward), std::move(onClose), placement);
        return;
    }
    Debug::LogWarning("No ad manager: rewarded '{}' shows nothing and grants nothing", placement);
    // Only `onClose` runs here, which lets `ResultScreenControl::AfterReward` unlock its buttons;
    // calling `onReward` would pay for an advertisement nobody saw.
    if (onClose) onClose();
}

void ShowMRec() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowMRec();
}

}  // namespace AdRequest
