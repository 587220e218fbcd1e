// Where the desktop's house test advertisements go on screen: an interface the UI layer implements.
#pragma once

#include "platform/ads/AdTypes.h"

#include <functional>
#include <memory>
#include <string>

/// One full-screen house advertisement to present.
struct HouseAdRequest {
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
    /// Real seconds: an interstitial's close button appears after them; a rewarded one pays after them.
    double seconds = 0;
};

/// Presents full-screen house advertisements. Both callbacks run on the main thread, `onRewarded` (rewarded
/// only) before `onClosed`, each at most once; `onClosed` always ends a presentation.
class HouseAdPresenter {
public:
    virtual ~HouseAdPresenter() = default;
    virtual void ShowInterstitial(const HouseAdRequest& request, std::function<void()> onClosed) = 0;
    virtual void ShowRewarded(const HouseAdRequest& request, std::function<void()> onRewarded,
                              std::function<void()> onClosed) = 0;
};

/// Until the UI draws house advertisements: logs "House ad shown: <format>", then, after the request's
/// seconds of real time (simulated in headless runs), pays a rewarded one and closes.
class HeadlessHouseAdPresenter : public HouseAdPresenter {
public:
    void ShowInterstitial(const HouseAdRequest& request, std::function<void()> onClosed) override;
    void ShowRewarded(const HouseAdRequest& request, std::function<void()> onRewarded,
                      std::function<void()> onClosed) override;

    int shownCount() const { return shown_; }

private:
    int shown_ = 0;
    /// Timers posted by a presenter that has been replaced find it gone and do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
