// The advertising mediation SDK: start-up, full-screen formats, banner and medium rectangle, notifications.
#pragma once

#include "engine/base/Event.h"
#include "platform/ads/AdTypes.h"

#include <string>

/// The notifications of one format. Every one is raised on the main thread; a listener may show, load or
/// hide again from inside it.
struct MediationFormatEvents {
    Event<const MediationAdInfo&> onAdLoaded;
    Event<const std::string& /*adUnitId*/, const MediationErrorInfo&> onAdLoadFailed;
    Event<const MediationAdInfo&> onAdDisplayed;
    Event<const MediationErrorInfo&, const MediationAdInfo&> onAdDisplayFailed;
    /// The full-screen advertisement closed (views: the expanded content closed).
    Event<const MediationAdInfo&> onAdHidden;
    Event<const MediationAdInfo&> onAdClicked;
    /// Rewarded only: the user earned the reward.
    Event<const MediationReward&, const MediationAdInfo&> onAdReceivedReward;
    /// One impression's revenue (`MediationAdInfo::revenue`, US dollars).
    Event<const MediationAdInfo&> onAdRevenuePaid;
};

/// Unit ids are opaque settings: implementations never write them to the debug log.
class MediationAdsService {
public:
    /// The attribution service's identifier of this mediation platform (its ad-revenue records).
    static constexpr const char* kAttributionMediationId = "applovin_max";

    virtual ~MediationAdsService() = default;

    /// Starts the SDK; `onSdkInitialized` follows on the main thread. Asking again once it is up does
    /// nothing; asking again while a start is failing retries.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    /// Showing one that is not ready ends in `onAdDisplayFailed`.
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewarded(const std::string& adUnitId, const std::string& placement) = 0;

    /// Creates the banner view (hidden) and starts loading it.
    virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    /// E.g. ("adaptive_banner", "false").
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    /// Width in screen pixels.
    virtual void SetBannerWidth(const std::string& adUnitId, float width) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) = 0;

    /// Creates the medium rectangle (300 x 250 dp, hidden) and starts loading it.
    virtual void CreateMRec(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;
    virtual void UpdateMRecPosition(const std::string& adUnitId, AdViewPosition position) = 0;
    /// Top-left corner in density-independent points (screen pixels / density).
    virtual void UpdateMRecPosition(const std::string& adUnitId, float xDp, float yDp) = 0;

    Event<> onSdkInitialized;
    MediationFormatEvents interstitial;
    MediationFormatEvents rewarded;
    MediationFormatEvents banner;
    MediationFormatEvents mrec;
    /// The mediation app-open format: never requested by the game, its revenue is reported all the same.
    MediationFormatEvents appOpen;

    /// The notifications of a format (Native has none here: the direct SDK serves it).
    MediationFormatEvents& EventsOf(AdFormat format);
};
