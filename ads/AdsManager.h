// The one advertising facade the game calls: decides whether and which advertisement shows, and reports.
#pragma once

#include "ads/AppOpenAds.h"
#include "ads/BackfillAds.h"
#include "ads/LoadingAOA.h"
#include "core/Singleton.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/tween/Tween.h"
#include "platform/ads/AdTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

/// Lives on the "Services" object for the whole run. Callers never check readiness: they ask for an
/// interstitial or a rewarded advertisement with a callback and a placement, and the policy decides from
/// the remote switches and capping times, the user's class (organic or paid) and its own real-time clocks.
/// All notifications arrive on the main thread.
///
/// Callbacks belong to their show. A new interstitial request releases a completion still pending from an
/// earlier one (it runs at once, so every `actionDone` runs exactly once); a new rewarded request drops a
/// pending reward and releases a pending close callback the same way. A reward pays at most once per show
/// and never after its close.
class AdsManager : public Singleton<AdsManager> {
public:
    /// Which mediation formats start (bit flags). `AOA` is never consulted: the direct SDK serves it.
    enum class TypeAds : int32_t { None = 0, Banner = 1, Inters = 2, Rewarded = 4, Mrec = 8, AOA = 16 };

    // Keys of the typed save store.
    static constexpr const char* kCountOpenGame = "CountOpenGame";
    static constexpr const char* kIsCanShowInterAds = "AdsManager_IsCanShowInterAds";

    // Set where the object is built.
    TypeAds _typeAds = TypeAds(1 | 2 | 4 | 8);  // Banner, Inters, Rewarded, Mrec
    bool _isShowBannerOnLoad = false;
    AdViewPosition _defaultBannerPosition = AdViewPosition::BottomCenter;
    AdViewPosition _defaultMRECPosition = AdViewPosition::Centered;
    bool _isUseAdmobIntersBackFill = false;
    bool _isUseAdmobRewardBackFill = false;
    /// Made as a child object at creation when left empty.
    Ref<LoadingAOA> _loadingAOA;

    /// When the last app-open advertisement closed (UTC); written by the app-open manager.
    DateTime TimeCloseAOA = DateTime::MinValue();
    /// An MREC is meant to be on screen.
    bool IsMrecShow = false;

    /// Raised whenever an MREC is shown.
    inline static StaticEvent<> OnShowMREC;

    static AdsManager* Instance() { return m_Instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    /// Requests the mediation SDK's start, once per run (the consent flow calls it).
    void Init();
    /// After the no-connection screen: restarts a start that has not come through, when connected.
    void TryToReInit();
    /// Any network reachability.
    static bool CheckInternet();

    /// `actionDone` runs exactly once: after the advertisement closes, or at once when none is shown.
    void ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                          bool ignoreCapping = false);
    /// `callBack` runs only when the reward is earned.
    void ShowRewarded(std::function<void()> callBack, const std::string& placement);
    /// `onClose` runs when the advertisement closes or fails to display, or at once when none can be shown.
    void ShowRewarded(std::function<void()> callBack, std::function<void()> onClose,
                      const std::string& placement);
    void LoadInterstitial();
    void LoadRewarded();

    void ShowBanner();
    void ShowBanner(AdViewPosition position);
    void HideBanner();

    void ShowMRec();
    /// `pixelPosition`: screen pixels, converted to density-independent points.
    void ShowMRec(Vector2 pixelPosition);
    void ShowMRec(AdViewPosition position);
    void HideMRec();
    /// (300, 250) x screen density, in pixels.
    static Vector2 GetMRecPixelSize();
    /// Creates (or re-creates) the mediation MREC with the remote unit id.
    void LoadMREC();
    bool IsMrecLoaded() const { return _isMrecLoaded; }
    static std::string MrecAdUnitId();

    /// Offers the app-open advertisement; with `isFirstTime` only from the second start of the app on.
    void ShowAOA(bool isFirstTime);
    bool IsCanShowAOA() const;
    bool IsCanShowAOAInGame() const;
    bool IsEnoughCappingAOA() const;

    bool IsCanShowAOAWhenBackToGame() const { return _isCanShowAOAWhenBackToGame; }
    void SetIsCanShowAOAWhenBackToGame(bool value) { _isCanShowAOAWhenBackToGame = value; }
    static int32_t CountOpenGame();
    static void SetCountOpenGame(int32_t value);
    /// False until the rating flow first ends; no interstitial shows before that.
    static bool IsCanShowInterAds();
    static void SetIsCanShowInterAds(bool value);

    /// Null restores the "nothing to show" default.
    void SetBackfill(std::unique_ptr<BackfillAds> backfill);
    void SetAppOpenAds(std::unique_ptr<AppOpenAds> appOpen);
    AppOpenAds& appOpenAds() { return *_appOpenAds; }

    // Read by tests and diagnostics.
    /// Unscaled seconds since start when the last full-screen advertisement closed; -999 before any.
    double timeCloseAds() const { return _timeCloseAds; }
    int32_t interstitialRetryAttempt() const { return _interstitialRetryAttempt; }
    int32_t rewardedRetryAttempt() const { return _rewardedRetryAttempt; }
    bool isShowLoadingBackToGame() const { return _isShowLoadingBackToGame; }
    const std::string& intersPlacement() const { return _intersPlacement; }
    const std::string& rewardPlacement() const { return _rewardPlacement; }

    /// Seconds before load attempt `attempt` (1, 2, ...) after consecutive failures: 2^min(6, attempt).
    static double RetryDelaySeconds(int32_t attempt);

private:
    bool Has(TypeAds format) const;
    void OnSdkInitialized();
    void AttachInterstitialHandlers();
    void AttachRewardedHandlers();
    void AttachBannerHandlers();
    void AttachMrecHandlers();
    void OnAdRevenuePaid(const MediationAdInfo& info);
    void CreateBanner();
    /// The funnel step to attribution ("af_" + step) and to analytics with the placement.
    static void SendFunnel(const std::string& step, const std::string& placement);
    /// `fn` after `seconds` of real time, dropped with this component.
    Tween InvokeRealtime(float seconds, std::function<void()> fn);
    void ScheduleInterstitialRetry();
    void ScheduleRewardedRetry();
    void ReleasePendingInterstitial();
    void ReleasePendingRewarded();
    Routine ReturnToAppSequence();

    std::function<void()> _callBackReward;
    std::function<void()> _callBackInters;
    std::function<void()> _closeAd;
    int32_t _interstitialRetryAttempt = 0;
    int32_t _rewardedRetryAttempt = 0;
    DateTime _timeStartPause;
    double _timeCloseAds = -999;
    bool _isCanShowAOAWhenBackToGame = true;
    bool _isMrecLoaded = false;
    std::string _intersPlacement;
    std::string _rewardPlacement;
    bool _isShowLoadingBackToGame = false;
    bool _isCallInit = false;

    // Settings: never logged.
    std::string _bannerAdUnitId;
    std::string _interstitialAdUnitId;
    std::string _rewardedAdUnitId;
    std::string _appOpenAdUnitId;

    bool _isSdkReady = false;
    /// One load per format in flight, and at most one retry waiting, so retry chains never multiply.
    bool _interstitialLoading = false;
    bool _rewardedLoading = false;
    Tween _interstitialRetry;
    Tween _rewardedRetry;
    std::unique_ptr<BackfillAds> _backfill = std::make_unique<NullBackfillAds>();
    std::unique_ptr<AppOpenAds> _appOpenAds = std::make_unique<NullAppOpenAds>();
    ConnectionList _connections;
};

constexpr AdsManager::TypeAds operator|(AdsManager::TypeAds a, AdsManager::TypeAds b) {
    return AdsManager::TypeAds(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
