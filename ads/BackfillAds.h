// What the placement policy hands over to when the mediation SDK has nothing ready: the direct SDK's
// back-fill interstitial and rewarded advertisements.
#pragma once

#include <functional>
#include <string>

/// The back-fill keeps the policy's callback contract: `actionDone` runs exactly once (after the close, or
/// at once when nothing is shown); `callBack` only on an earned reward; `onClose`, when given, on the close
/// or at once when nothing is shown.
class BackfillAds {
public:
    virtual ~BackfillAds() = default;
    virtual void ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                                  bool ignoreCapping) = 0;
    virtual void ShowRewarded(std::function<void()> callBack, std::function<void()> onClose,
                              const std::string& placement) = 0;
};

/// Until the direct SDK exists: nothing to show, so every request ends at once.
class NullBackfillAds : public BackfillAds {
public:
    void ShowInterstitial(std::function<void()> actionDone, const std::string& /*placement*/,
                          bool /*ignoreCapping*/) override {
        if (actionDone) actionDone();
    }
    void ShowRewarded(std::function<void()> /*callBack*/, std::function<void()> onClose,
                      const std::string& /*placement*/) override {
        if (onClose) onClose();
    }
};
