// The direct SDK's back-fill interstitial and rewarded advertisements, its collapsible banner cycle and its
// MREC slot, and the revenue report of every direct-SDK impression.
#pragma once

#include "ads/AdmobBannerLoader.h"
#include "core/Singleton.h"
#include "engine/base/Event.h"
#include "engine/tween/Tween.h"
#include "liveops/EnumRemoteVariable.h"
#include "platform/ads/DirectAds.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

/// Lives on the "Services" object for the whole run; `Init()` runs once the direct SDK has started.
/// Back-fill loads retry after 2^min(6, failures) s of real time; the banner cycle runs as this
/// component's timed sequences (stopped by `HideBanner`), the retries apart from them.
class AdmobManager : public Singleton<AdmobManager> {
public:
    /// Raised whenever the direct MREC slot is shown.
    inline static StaticEvent<> OnShowMREC;

    static AdmobManager* Instance() { return m_Instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void ShowInterstitial(std::function<void()> actionDone, const std::string& placement, bool ignoreCapping);
    void ShowRewarded(std::function<void()> callBack, const std::string& placement);
    /// `onClose` runs once: after the close, on a failure to open, or at once when nothing is ready.
    void ShowRewarded(std::function<void()> callBack, std::function<void()> onClose,
                      const std::string& placement);
    void LoadInterstitial();
    void LoadRewarded();
    /// Switches the back-fill interstitial to the second unit and its funnel to the "inters_" names.
    void ChangeInterstitailToNormalID();

    void ShowBanner();
    void ShowBannerSmall();
    void ShowBannerCustomRefresh();
    void ReloadBanner();
    void HideBanner();
    void ShowMREC();
    void ShowMREC(AdViewPosition adPosition);
    void HideMREC();

    /// "ad_impression" to analytics and an ad-revenue record to attribution, in the value's currency.
    static void LogAdRevenueAdmob(const DirectAdValue& adValue, const std::string& responseInfo);
    /// A unit of the direct SDK from "ads.direct.units" (empty when absent); never logged.
    static std::string SettingsUnit(const char* slot);
    /// The remote unit id, or the settings unit of that slot when the remote one is empty.
    static std::string RemoteUnit(EnumRemoteVariable remoteVariable, const char* slot);
    /// A refresh or auto-close interval read from the remote values: at least 1 s.
    static float IntervalSeconds(EnumRemoteVariable remoteVariable, int64_t fallback);

    bool IsMrecShow() const { return _isMrecShow; }
    bool IsMrecLoaded() const { return _isMrecLoaded; }
    double TimeCloseAds() const { return _timeCloseAds; }
    AdmobBannerLoader& CollapsibleLoader() { return _collapsibleLoader; }
    AdmobBannerLoader& MrecLoader() { return _mrecLoader; }
    bool IsCanShowAOAWhenBackToGame() const;
    void SetIsCanShowAOAWhenBackToGame(bool value);
    bool isInitialized() const { return _isInitialized; }
    bool isCollapsibleShow() const { return _isCollapsibleShow; }
    int32_t interstitialRetryAttempt() const { return _interstitialRetryAttempt; }
    int32_t rewardedRetryAttempt() const { return _rewardedRetryAttempt; }

private:
    void SendFunnel(const char* step) const;
    Tween InvokeRealtime(float seconds, std::function<void()> fn);
    /// One back-fill format's state, by reference, and the words its log lines use.
    struct BackfillSlot {
        DirectAdKind kind;
        const char* title;
        const char* lower;
        std::shared_ptr<DirectFullScreenAd>& ad;
        ConnectionList& connections;
        Tween& retry;
        int32_t& retryAttempt;
        void (AdmobManager::*attach)(DirectFullScreenAd&);
    };
    BackfillSlot Slot(DirectAdKind kind);
    void LoadBackfill(DirectAdKind kind, const std::string& adUnitId);
    void OnBackfillLoaded(DirectAdKind kind, std::shared_ptr<DirectFullScreenAd> ad, std::optional<std::string> error);
    void AttachInterstitialHandlers(DirectFullScreenAd& ad);
    void AttachRewardedHandlers(DirectFullScreenAd& ad);
    void OnCollapsibleLoaded();
    void OnCollapsibleFailed();
    Routine RefreshLoop();
    Routine AutoClose(float seconds);

    AdmobBannerLoader _collapsibleLoader{"collapsible"};
    AdmobBannerLoader _mrecLoader{"mrec"};
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::shared_ptr<DirectFullScreenAd> _interstitialAd;
    std::shared_ptr<DirectFullScreenAd> _rewardedAd;
    bool _isInitialized = false;
    bool _isBannerShowing = false;
    bool _isCollapsibleShow = false;
    std::function<void()> _callBackReward;
    std::function<void()> _callBackInters;
    std::function<void()> _closeAd;
    int32_t _interstitialRetryAttempt = 0;
    int32_t _rewardedRetryAttempt = 0;
    double _timeCloseAds = -999;
    std::string _intersPlacement;
    std::string _rewardPlacement;
    AdViewPosition _lastMrecPosition = AdViewPosition::BottomCenter;
    bool _isInterstitialNormal = false;
    bool _isMrecShow = false;
    bool _isMrecLoaded = false;
    Tween _interstitialRetry;
    Tween _rewardedRetry;
    ConnectionList _interstitialConnections;
    ConnectionList _rewardedConnections;
};
