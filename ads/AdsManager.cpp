// The ad placement policy: start-up, loads and retries, shows with capping, funnel and revenue reports,
// banner and MREC, and the app-open rules on return to the app.
#include "ads/AdsManager.h"

#include "core/Static.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveGame.h"
#include "engine/tween/Tw.h"
#include "liveops/AnalyticsManager.h"
#include "liveops/AppsFlyerManager.h"
#include "liveops/AttributionManager.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/Settings.h"
#include "platform/ads/AdServices.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using RV = EnumRemoteVariable;

MediationAdsService& Mediation() {
    return AdServices::Mediation();
}

/// The organic variable, or for a non-organic user the paid one.
RV ByUserClass(RV organic, RV paid) {
    return AttributionManager::IsUserOrganic() ? organic : paid;
}

// Looks a format up under "units" in the "ads" settings. A missing section entry, or one that is
// not an object, gives an empty id, so callers get a string in every case.
std::string UnitId(const char* format) {
    const Json& ads = Settings::Current().Section("ads");
    auto units = ads.find("units");
    if (units == ads.end() || !units->is_object()) return {};
    return JsonUtil::GetString(*units, format, "");
}

}  // namespace

// ---- start-up ------------------------------------------------------------------------------------

void AdsManager::Awake() {
    // When the singleton base turns this instance down, nothing below runs: no second overlay is
    // made and no handler is connected to the mediation events.
    if (!AwakeSingleton()) return;
    _bannerAdUnitId = UnitId("banner");
    _interstitialAdUnitId = UnitId("interstitial");
    _rewardedAdUnitId = UnitId("rewarded");
    _appOpenAdUnitId = UnitId("appOpen");
    // Gives `OnApplicationPause` a real starting point, so a resume that no pause came before is
    // measured from here and not from a default date.
    _timeStartPause = Clock::UtcNow();
    if (!_loadingAOA) {
        GameObject* overlay = GameObject::Create("LoadingAOA", transform());
        _loadingAOA = overlay->AddComponent<LoadingAOA>();
        // Kept inactive until `ReturnToAppSequence` asks for it.
        overlay->SetActive(false);
    }
    _connections += Mediation().onSdkInitialized.Connect([this] { OnSdkInitialized(); });
    Mediation().SetUserId(AppsFlyerManager::GetDeviceId());
    // A manager made after the SDK came up (a stub that starts ready, or a replaced manager) would never
    // hear the notification.
    if (Mediation().IsInitialized()) OnSdkInitialized();
}

// The count is saved before anything reads it, so the very first run sees 1 and `ShowAOA(true)`
// declines; the second run sees 2 and may show.
void AdsManager::Start() {
    _timeCloseAds = -999;
    SetCountOpenGame(CountOpenGame() + 1);
    _isCanShowAOAWhenBackToGame = true;
}

// Handlers and retry timers capture `this`, so both are cut here before the base class lets go of
// the instance.
void AdsManager::OnDestroy() {
    _connections.DisconnectAll();
    _interstitialRetry.Kill();
    _rewardedRetry.Kill();
    Singleton<AdsManager>::OnDestroy();
}

// The flag also tells `TryToReInit` that a start was asked for; without it a return of the network
// could start the SDK ahead of the consent flow.
void AdsManager::Init() {
    if (_isCallInit) return;
    _isCallInit = true;
    Mediation().InitializeSdk();
}

bool AdsManager::CheckInternet() {
    return AdServices::Reachability().Current() != NetworkReachability::NotReachable;
}

void AdsManager::TryToReInit() {
    // Only a start already asked for is repeated: the consent flow decides when the first one happens.
    if (CheckInternet() && _isCallInit && !Mediation().IsInitialized()) Mediation().InitializeSdk();
}

// Bit test against the configured set: with 1 | 2 | 4 | 8 = 15, Rewarded gives 15 & 4 = 4 (true)
// and AOA gives 15 & 16 = 0 (false).
bool AdsManager::Has(TypeAds format) const {
    return (static_cast<int32_t>(_typeAds) & static_cast<int32_t>(format)) != 0;
}

// Reached from the SDK's notification and directly from `Awake`. The flag lets only the first call
// through; a second pass would connect every handler twice and report each revenue event twice.
void AdsManager::OnSdkInitialized() {
    if (_isSdkReady) return;
    _isSdkReady = true;
    Debug::Log("Mediation SDK initialized");
    if (AppsFlyerManager* attribution = AppsFlyerManager::Instance())
        attribution->Init();
    else
        Debug::LogWarning("AdsManager: no attribution manager to start");

    auto& m = Mediation();
    // Revenue is connected for all five formats whatever `_typeAds` holds; the switches below
    // decide only which formats get their own handlers and a first load.
    for (AdFormat f :
         {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::Mrec, AdFormat::AppOpen})
        _connections += m.EventsOf(f).onAdRevenuePaid.Connect(
            [this](const MediationAdInfo& info) { OnAdRevenuePaid(info); });
    // In each block the handlers are attached before the load is requested, so its result cannot
    // arrive unheard. The interstitial loads at once, the other formats half a second later in
    // real time.
    if (Has(TypeAds::Inters)) {
        AttachInterstitialHandlers();
        LoadInterstitial();
    }
    if (Has(TypeAds::Rewarded)) {
        AttachRewardedHandlers();
        InvokeRealtime(0.5f, [this] { LoadRewarded(); });
    }
    if (Has(TypeAds::Banner)) {
        AttachBannerHandlers();
        InvokeRealtime(0.5f, [this] { CreateBanner(); });
    }
    if (Has(TypeAds::Mrec)) {
        AttachMrecHandlers();
        InvokeRealtime(0.5f, [this] { LoadMREC(); });
    }
}

// Unscaled time matters because the game may stand at time scale 0 while an advertisement or a
// pause is up; a scaled delay would then not elapse and loading would stop.
Tween AdsManager::InvokeRealtime(float seconds, std::function<void()> fn) {
    return Tw::DelayedCall(seconds, std::move(fn)).SetUnscaled(true).SetTarget(this);
}

// Failure 1 waits 2 s, failure 3 waits 8 s, failure 6 and later ones 64 s. The clamp keeps long
// offline periods from growing the delay without limit. A successful load puts the counter back to
// 0.
double AdsManager::RetryDelaySeconds(int32_t attempt) {
    return std::pow(2.0, std::clamp(attempt, 0, 6));
}

// For example "inters_displayed" reaches attribution as "af_inters_displayed" and analytics as
// "inters_displayed"; only analytics receives the placement.
void AdsManager::SendFunnel(const std::string& step, const std::string& placement) {
    AppsFlyerManager::SendEvent("af_" + step);
    AnalyticsManager::LogAdsEvent(step, placement, "");
}

// One paid impression is reported twice, as an analytics event and as attribution revenue. The two
// carry the same fields, but the attribution parameters hold the amount as text, while analytics
// gets the number.
void AdsManager::OnAdRevenuePaid(const MediationAdInfo& info) {
    const std::string platform = "AppLovin";
    const std::string currency = "USD";
    AnalyticsManager::LogEvent("ad_impression", {{"ad_platform", platform},
                                                 {"ad_source", info.networkName},
                                                 {"ad_unit_name", info.adUnitId},
                                                 {"ad_format", info.format},
                                                 {"placement", info.placement},
                                                 {"value", info.revenue},
                                                 {"currency", currency}});
    AttributionAdRevenue revenue;
    revenue.monetizationNetwork = info.networkName;
    revenue.mediationNetwork = MediationAdsService::kAttributionMediationId;
    revenue.currency = currency;
    revenue.revenue = info.revenue;
    revenue.params = {{"ad_platform", platform},       {"ad_source", info.networkName},
                      {"ad_unit_name", info.adUnitId}, {"ad_format", info.format},
                      {"placement", info.placement},   {"value", fmt::format("{}", info.revenue)},
                      {"currency", currency}};
    AppsFlyerManager::LogAdRevenue(revenue);
}

// ---- interstitial --------------------------------------------------------------------------------

void AdsManager::AttachInterstitialHandlers() {
    auto& e = Mediation().interstitial;
    _connections += e.onAdLoaded.Connect([this](const MediationAdInfo&) {
        _interstitialLoading = false;
        _interstitialRetryAttempt = 0;
    });
    // The loading flag is cleared first, since `LoadInterstitial` returns early while it is set
    // and the scheduled retry would then do nothing. The counter is raised before scheduling, so
    // the first failure already waits 2 s.
    _connections += e.onAdLoadFailed.Connect([this](const std::string&, const MediationErrorInfo&) {
        _interstitialLoading = false;
        ++_interstitialRetryAttempt;
        ScheduleInterstitialRetry();
    });
    _connections += e.onAdDisplayed.Connect(
        [this](const MediationAdInfo&) { SendFunnel("inters_displayed", _intersPlacement); });
    // Nothing was seen, so the capping clock is left alone and the next request is not held back
    // by this one. The completion still runs, because the caller is waiting to go on.
    _connections += e.onAdDisplayFailed.Connect([this](const MediationErrorInfo&, const MediationAdInfo&) {
        // The member is emptied before the callback runs. If `done` asks for another interstitial,
        // that request stores its own completion and nothing here overwrites or repeats it.
        std::function<void()> done = std::exchange(_callBackInters, nullptr);
        _isCanShowAOAWhenBackToGame = true;
        InvokeRealtime(0.5f, [this] { LoadInterstitial(); });
        if (done) done();
    });
    _connections += e.onAdHidden.Connect([this](const MediationAdInfo&) {
        std::function<void()> done = std::exchange(_callBackInters, nullptr);
        // The capping clock starts only when a show was waiting for this close. It is written
        // before `done` runs, so a request made from inside the callback already meets the capping
        // time.
        if (done) _timeCloseAds = Time::unscaledTime;
        _isCanShowAOAWhenBackToGame = true;
        InvokeRealtime(0.5f, [this] { LoadInterstitial(); });
        if (done) done();
    });
}

// Replaces a retry that is still waiting, so at most one timer leads to the next load.
void AdsManager::ScheduleInterstitialRetry() {
    _interstitialRetry.Kill();
    _interstitialRetry = InvokeRealtime(static_cast<float>(RetryDelaySeconds(_interstitialRetryAttempt)),
                                        [this] { LoadInterstitial(); });
}

// Called from start-up, the retry timer, the delay after a show, and a show that found nothing
// ready. The checks for a ready advertisement and a load in flight let these overlap without
// requesting twice.
void AdsManager::LoadInterstitial() {
    Debug::Log("Load Full Ads");
    auto& m = Mediation();
    if (!m.IsInitialized()) return;
    if (m.IsInterstitialReady(_interstitialAdUnitId)) {
        Debug::Log("Load Full Ads - AdsIsReady - Not Load");
        return;
    }
    if (_interstitialLoading) return;
    _interstitialRetry.Kill();  // loading now; a waiting retry would start a second chain
    // Set before the request, so a load result delivered during the call clears the flag and is
    // not overwritten afterwards.
    _interstitialLoading = true;
    m.LoadInterstitial(_interstitialAdUnitId);
}

// Keeps the promise that every `actionDone` runs once: a completion whose close never arrived
// would otherwise be lost when the next show overwrites the member.
void AdsManager::ReleasePendingInterstitial() {
    if (std::function<void()> earlier = std::exchange(_callBackInters, nullptr)) {
        Debug::LogWarning(
            "AdsManager: a new interstitial request replaces one still waiting; it is released");
        earlier();
    }
}

// Passes a request through the remote switch, the capping time, the saved permission and
// readiness, in that order. Each exit either runs `actionDone` itself or hands it to the mediation
// events or the back-fill.
void AdsManager::ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                                  bool ignoreCapping) {
    // An empty function would throw when called, so a no-op stands in and the paths below can call
    // it without a test.
    if (!actionDone) actionDone = [] {};
    ReleasePendingInterstitial();
    // When the switch is off the request ends before any funnel step is sent and before the
    // placement is stored.
    if (!RemoteConfigControl::GetBool(
            ByUserClass(RV::inter_ad_on_off_user_organic, RV::inter_ad_on_off_user_paid), true)) {
        actionDone();
        return;
    }
    _intersPlacement = placement;
    SendFunnel("inters_call_show", _intersPlacement);
    // Holds back the app-open advertisement while this one is on screen, since closing a
    // full-screen advertisement can look like a return to the app.
    _isCanShowAOAWhenBackToGame = false;
    const int64_t capping = RemoteConfigControl::GetLong(
        ByUserClass(RV::inter_ad_capping_time_user_organic, RV::inter_ad_capping_time_user_paid), 45);
    // With a close at 100 s and a capping of 45 s, requests pass from 145 s on. The initial -999
    // lets the first request through at once: 0 >= -999 + 45. `ignoreCapping` skips only this time
    // test, not the saved permission checked next.
    const bool passed = Time::unscaledTime >= _timeCloseAds + static_cast<double>(capping) || ignoreCapping;
    if (!passed || !IsCanShowInterAds()) {
        _isCanShowAOAWhenBackToGame = true;
        actionDone();
        return;
    }
    SendFunnel("inters_passed_capping_time", _intersPlacement);
    auto& m = Mediation();
    if (m.IsInterstitialReady(_interstitialAdUnitId)) {
        SendFunnel("inters_available", _intersPlacement);
        Debug::Log("ad ready, show ad");
        // Stored before the show call, because the hidden and display-failed handlers take the
        // completion from this member.
        _callBackInters = std::move(actionDone);
        m.ShowInterstitial(_interstitialAdUnitId, placement);
        return;
    }
    // This request cannot be served by mediation, but the load prepares a later one.
    LoadInterstitial();
    _isCanShowAOAWhenBackToGame = true;
    if (_isUseAdmobIntersBackFill) {
        // The back-fill may finish after this manager is gone, or the callback may remove it, so
        // the `Ref` is tested before the close time is written.
        Ref<AdsManager> self(this);
        _backfill->ShowInterstitial(
            [self, actionDone = std::move(actionDone)] {
                actionDone();
                if (self) self->_timeCloseAds = Time::unscaledTime;
            },
            placement, false);
        return;
    }
    actionDone();
}

// ---- rewarded ------------------------------------------------------------------------------------

void AdsManager::AttachRewardedHandlers() {
    auto& e = Mediation().rewarded;
    _connections += e.onAdLoaded.Connect([this](const MediationAdInfo&) {
        Debug::Log("Rewarded ad loaded");
        _rewardedLoading = false;
        _rewardedRetryAttempt = 0;
    });
    _connections += e.onAdLoadFailed.Connect([this](const std::string&, const MediationErrorInfo&) {
        _rewardedLoading = false;
        ++_rewardedRetryAttempt;
        ScheduleRewardedRetry();
    });
    _connections += e.onAdDisplayed.Connect(
        [this](const MediationAdInfo&) { SendFunnel("rewarded_ad_displayed", _rewardPlacement); });
    _connections += e.onAdClicked.Connect([](const MediationAdInfo&) { Debug::Log("Rewarded ad clicked"); });
    // The reward callback is taken out of its member, so a repeated event finds it empty. The
    // close callback stays in place and runs when the advertisement is hidden.
    _connections += e.onAdReceivedReward.Connect([this](const MediationReward&, const MediationAdInfo&) {
        std::function<void()> reward = std::exchange(_callBackReward, nullptr);
        if (!reward) {
            // A second reward for the same show, or one after its close: it must not pay again.
            Debug::LogWarning("AdsManager: a reward arrived with no rewarded show waiting for it; ignored");
            return;
        }
        _isCanShowAOAWhenBackToGame = true;
        SendFunnel("rewarded_ad_completed", _rewardPlacement);
        reward();
    });
    // Dropping the unpaid reward here is what makes an event after the close pay nothing. The
    // close time is shared with interstitials: a rewarded close at 200 s with a capping of 45 s
    // holds them back until 245 s.
    _connections += e.onAdHidden.Connect([this](const MediationAdInfo&) {
        _timeCloseAds = Time::unscaledTime;
        InvokeRealtime(0.5f, [this] { LoadRewarded(); });
        _isCanShowAOAWhenBackToGame = true;
        _callBackReward = nullptr;
        if (std::function<void()> close = std::exchange(_closeAd, nullptr)) close();
    });
    // Unlike a close, a failed display does not touch the capping clock.
    _connections += e.onAdDisplayFailed.Connect([this](const MediationErrorInfo&, const MediationAdInfo&) {
        InvokeRealtime(0.5f, [this] { LoadRewarded(); });
        _isCanShowAOAWhenBackToGame = true;
        _callBackReward = nullptr;
        // Nothing was shown: a caller that paused the game for the advertisement resumes here.
        if (std::function<void()> close = std::exchange(_closeAd, nullptr)) close();
    });
}

void AdsManager::ScheduleRewardedRetry() {
    _rewardedRetry.Kill();
    _rewardedRetry = InvokeRealtime(static_cast<float>(RetryDelaySeconds(_rewardedRetryAttempt)),
                                    [this] { LoadRewarded(); });
}

// A load in flight makes further calls return. The flag is cleared by the loaded and load-failed
// handlers, so both must be attached before the first call.
void AdsManager::LoadRewarded() {
    auto& m = Mediation();
    if (!m.IsInitialized() || _rewardedLoading) return;
    _rewardedRetry.Kill();
    _rewardedLoading = true;
    m.LoadRewarded(_rewardedAdUnitId);
}

// The old reward is dropped without a call, because it was not earned, while the old close
// callback runs so that its caller can go on.
void AdsManager::ReleasePendingRewarded() {
    _callBackReward = nullptr;
    if (std::function<void()> earlier = std::exchange(_closeAd, nullptr)) {
        Debug::LogWarning("AdsManager: a new rewarded request replaces one still waiting; it is released");
        earlier();
    }
}

void AdsManager::ShowRewarded(std::function<void()> callBack, const std::string& placement) {
    ShowRewarded(std::move(callBack), nullptr, placement);
}

// The reward and close callbacks travel separately: the first runs only on an earned reward, the
// second also when nothing could be shown. Either may be empty.
void AdsManager::ShowRewarded(std::function<void()> callBack, std::function<void()> onClose,
                              const std::string& placement) {
    ReleasePendingRewarded();
    _rewardPlacement = placement;
    _isCanShowAOAWhenBackToGame = false;
    SendFunnel("rewarded_call_show", _rewardPlacement);
    auto& m = Mediation();
    if (m.IsRewardedReady(_rewardedAdUnitId)) {
        SendFunnel("rewarded_available", _rewardPlacement);
        _callBackReward = std::move(callBack);
        // Both callbacks are in place before the show call, since its events look for them in
        // these members.
        _closeAd = std::move(onClose);
        m.ShowRewarded(_rewardedAdUnitId, placement);
        return;
    }
    if (_isUseAdmobRewardBackFill) {
        Ref<AdsManager> self(this);
        _backfill->ShowRewarded(
            [self, callBack = std::move(callBack)] {
                if (callBack) callBack();
                if (self) self->_timeCloseAds = Time::unscaledTime;
            },
            std::move(onClose), placement);
        return;
    }
    // Nothing to show and nothing said: only the close callback answers.
    if (onClose) onClose();
}

// ---- banner --------------------------------------------------------------------------------------

void AdsManager::AttachBannerHandlers() {
    auto& e = Mediation().banner;
    _connections += e.onAdLoaded.Connect([](const MediationAdInfo&) { Debug::Log("Banner ad loaded"); });
    _connections += e.onAdLoadFailed.Connect([](const std::string&, const MediationErrorInfo& error) {
        Debug::Log("Banner ad failed to load: {} {}", error.code, error.message);
    });
}

// The banner has to exist under its id before the parameter and width calls that address it. It
// becomes visible here only with `_isShowBannerOnLoad`, and then still subject to the remote
// switch.
void AdsManager::CreateBanner() {
    auto& m = Mediation();
    m.CreateBanner(_bannerAdUnitId, _defaultBannerPosition);
    m.SetBannerExtraParameter(_bannerAdUnitId, "adaptive_banner", "false");
    m.SetBannerWidth(_bannerAdUnitId, static_cast<float>(Screen::width));
    if (_isShowBannerOnLoad) ShowBanner(_defaultBannerPosition);
}

void AdsManager::ShowBanner() {
    if (RemoteConfigControl::GetBool(RV::banner_ad_on_off, true)) Mediation().ShowBanner(_bannerAdUnitId);
}

// The position is updated even when the remote switch keeps the banner from showing.
void AdsManager::ShowBanner(AdViewPosition position) {
    Mediation().UpdateBannerPosition(_bannerAdUnitId, position);
    ShowBanner();
}

void AdsManager::HideBanner() {
    Mediation().HideBanner(_bannerAdUnitId);
}

// ---- MREC ----------------------------------------------------------------------------------------

void AdsManager::AttachMrecHandlers() {
    auto& e = Mediation().mrec;
    // Stays true from the first load on; hiding the MREC does not reset it.
    _connections += e.onAdLoaded.Connect([this](const MediationAdInfo&) { _isMrecLoaded = true; });
    _connections += e.onAdLoadFailed.Connect([](const std::string&, const MediationErrorInfo& error) {
        Debug::Log("MREC ad failed to load: {} {}", error.code, error.message);
    });
}

std::string AdsManager::MrecAdUnitId() {
    // An empty remote unit id does not replace the one in the settings.
    std::string remote = RemoteConfigControl::GetString(RV::MAX_MREC_AD_UNIT_ID);
    return remote.empty() ? UnitId("mrec") : remote;
}

// Before the SDK is up this returns without queuing anything; `OnSdkInitialized` makes its own
// call later.
void AdsManager::LoadMREC() {
    if (!Mediation().IsInitialized()) return;
    Mediation().CreateMRec(MrecAdUnitId(), _defaultMRECPosition);
}

// With the switch off neither the flag nor the event changes. Otherwise listeners of `OnShowMREC`
// run before the mediation call and already read `IsMrecShow` as true.
void AdsManager::ShowMRec() {
    if (!RemoteConfigControl::GetBool(RV::mrec_ad_on_off, true)) return;
    IsMrecShow = true;
    OnShowMREC.Invoke();
    Mediation().ShowMRec(MrecAdUnitId());
}

void AdsManager::ShowMRec(Vector2 pixelPosition) {
    // A density of 0 or less would break the division, so it counts as 1. At density 2 the pixel
    // position (600, 400) becomes (300, 200).
    const float density = Screen::density() > 0 ? Screen::density() : 1.0f;
    Mediation().UpdateMRecPosition(MrecAdUnitId(), pixelPosition.x / density, pixelPosition.y / density);
    ShowMRec();
}

void AdsManager::ShowMRec(AdViewPosition position) {
    Mediation().UpdateMRecPosition(MrecAdUnitId(), position);
    ShowMRec();
}

void AdsManager::HideMRec() {
    Mediation().HideMRec(MrecAdUnitId());
    IsMrecShow = false;
}

// At density 2 this gives 600 x 500 pixels.
Vector2 AdsManager::GetMRecPixelSize() {
    return Vector2(300.0f * Screen::density(), 250.0f * Screen::density());
}

// ---- app-open ------------------------------------------------------------------------------------

bool AdsManager::IsCanShowAOA() const {
    return RemoteConfigControl::GetBool(RV::open_ad_on_off, true) && _isCanShowAOAWhenBackToGame;
}

bool AdsManager::IsCanShowAOAInGame() const {
    return RemoteConfigControl::GetBool(RV::open_ad_ingame_on_off, true) && _isCanShowAOAWhenBackToGame;
}

bool AdsManager::IsEnoughCappingAOA() const {
    // `TimeCloseAOA` starts at the minimum date, so before the first close the elapsed time is
    // huge and the capping passes. After a close at 10:00:00 with a capping of 60, it passes again
    // from 10:01:00.
    const double since = (Clock::UtcNow() - TimeCloseAOA).TotalSeconds();
    return since >= static_cast<double>(RemoteConfigControl::GetLong(RV::open_ad_capping_time, 60));
}

// Readiness is not tested here; `Show` does nothing when no advertisement is ready.
void AdsManager::ShowAOA(bool isFirstTime) {
    if (IsCanShowAOA() && (!isFirstTime || CountOpenGame() > 1)) _appOpenAds->Show();
}

// Going away only records the time. Coming back runs the cheap conditions first, then compares the
// time away with the remote minimum: with 10, an absence of 9.9 s shows nothing and 10 s starts
// the sequence.
void AdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        _timeStartPause = Clock::UtcNow();
        return;
    }
    // The first test stops a second sequence: the app-open advertisement can itself pause and
    // resume the app while the loading screen is still up.
    if (_isShowLoadingBackToGame || !Static::IsInGame || !IsCanShowAOAInGame() || !IsEnoughCappingAOA())
        return;
    const double away = (Clock::UtcNow() - _timeStartPause).TotalSeconds();
    if (away >= static_cast<double>(RemoteConfigControl::GetLong(RV::time_pause_to_show_AOA, 10)))
        StartCoroutine(ReturnToAppSequence());
}

// Covers the game with the loading screen and looks for a ready advertisement at about 0.5, 1.5,
// 2.5, 3.5 and 4.5 s. If none comes, the waits add up to 0.5 + 5 x 1 + 0.5 = 6 s, the length given
// to `ShowLoading`.
Routine AdsManager::ReturnToAppSequence() {
    _isShowLoadingBackToGame = true;
    if (_loadingAOA) _loadingAOA->ShowLoading(6.0f);
    co_await WaitRealtime(0.5f);
    for (int check = 0; check < 5; ++check) {
        if (_appOpenAds->IsAdReady()) {
            // Asks the start-up switch and the back-to-game flag again, since the latter may have
            // changed during the waits. The loop ends here whether or not the advertisement is
            // shown.
            ShowAOA(false);
            break;
        }
        co_await WaitRealtime(1.0f);
    }
    // The overlay is tested again after each wait, as it may have been destroyed meanwhile.
    if (_loadingAOA) _loadingAOA->ForceLoadingDone(0.5f);
    co_await WaitRealtime(0.5f);
    if (_loadingAOA) _loadingAOA->HideLoading();
    // Cleared last, so a resume that arrives during the closing half second does not start another
    // sequence.
    _isShowLoadingBackToGame = false;
}

// ---- stored keys and hand-overs ------------------------------------------------------------------

int32_t AdsManager::CountOpenGame() {
    return SaveGame::GetInt(kCountOpenGame, 0);
}
void AdsManager::SetCountOpenGame(int32_t value) {
    SaveGame::SetInt(kCountOpenGame, value);
}
bool AdsManager::IsCanShowInterAds() {
    return SaveGame::GetBool(kIsCanShowInterAds, false);
}
void AdsManager::SetIsCanShowInterAds(bool value) {
    SaveGame::SetBool(kIsCanShowInterAds, value);
}

// The null object keeps `_backfill` non-null, which the show methods rely on: they call through it
// without a test.
void AdsManager::SetBackfill(std::unique_ptr<BackfillAds> backfill) {
    _backfill = backfill ? std::move(backfill) : std::make_unique<NullBackfillAds>();
}

// Also never leaves the pointer null. The earlier object is destroyed, so a reference kept from
// `appOpenAds()` is no longer valid after this call.
void AdsManager::SetAppOpenAds(std::unique_ptr<AppOpenAds> appOpen) {
    _appOpenAds = appOpen ? std::move(appOpen) : std::make_unique<NullAppOpenAds>();
}
