// The desktop direct advertising SDK: house test advertisements served as the direct SDK's formats.
#pragma once

#include "platform/ads/DirectAds.h"

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

/// Fill, latency and failures come from "ads.testAds" as for the mediation stand-in ("appOpen" for the
/// app-open advertisement, "interstitial" and "rewarded" for the back-fill, "banner" and "mrec" for the
/// views, "native" for native advertisements); shows go to `AdServices::Presenter()` marked as back-fill
/// (the app-open one as itself) and hold `GamePause::kFullScreenAd` until they close. The start takes
/// "ads.initSeconds" and fails without a connection. Revenue is reported in US dollars.
class DesktopDirectAds : public DirectAdsService {
public:
    void Configure(const std::vector<std::string>& testDeviceIds) override;
    void Initialize(InitCallback onComplete) override;
    void Load(DirectAdKind kind, const std::string& adUnitId, DirectLoadCallback onLoaded) override;
    std::unique_ptr<DirectBannerView> CreateBannerView(const std::string& adUnitId, DirectBannerSize size,
                                                       AdViewPosition position) override;
    void LoadNative(const std::string& adUnitId, NativeCallback onLoaded) override;

    /// Decides one load of `format`: true when it fills (first `loadFailures` fail, then the fill rate).
    bool DrawFill(AdFormat format);

private:
    std::set<std::string> warned_;
    std::map<AdFormat, int> loads_;
    std::map<AdFormat, std::shared_ptr<int>> shows_;
    /// Not the game's seeded generator: house fills must not shift the game's random draws.
    std::minstd_rand rng_{20270103u};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
