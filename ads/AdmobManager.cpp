// Back-fill loads, retries and shows with their funnel, the collapsible banner cycle, the MREC slot and
// the direct SDK's revenue reports.
#include "ads/AdmobManager.h"

#include "ads/AdmobAOAManager.h"
#include "ads/AdsManager.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tw.h"
#include "liveops/AnalyticsManager.h"
#include "liveops/AppsFlyerManager.h"
#include "liveops/AttributionManager.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/Settings.h"
#include "platform/ads/AdServices.h"

#include <algorithm>
#include <utility>

namespace {

using RV = EnumRemoteVariable;

// Picks between the organic and the paid variant of a remote variable at the time of the call, so
// a changed attribution applies from the next show.
RV ByUserClass(RV organic, RV paid) {
    return AttributionManager::IsUserOrganic() ? organic : paid;
}

}  // namespace

// ---- settings ------------------------------------------------------------------------------------

std::string AdmobManager::SettingsUnit(const char* slot) {
    // Each level is checked before it is entered, so a missing or non-object "direct" or "units"
    // yields an empty id instead of an error.
    const Json& ads = Settings::Current().Section("ads");
    auto direct = ads.find("direct");
    if (direct == ads.end() || !direct->is_object()) return {};
    auto units = direct->find("units");
    if (units == direct->end() || !units->is_object()) return {};
    return JsonUtil::GetString(*units, slot, "");
}

std::string AdmobManager::RemoteUnit(EnumRemoteVariable remoteVariable, const char* slot) {
    std::string remote = RemoteConfigControl::GetString(remoteVariable);
    return remote.empty() ? SettingsUnit(slot) : remote;
}

float AdmobManager::IntervalSeconds(EnumRemoteVariable remoteVariable, int64_t fallback) {
    // A remote 0, a negative or a mistyped value must not make a loop ask every frame.
    const int64_t seconds = RemoteConfigControl::GetLong(remoteVariable, fallback);
    // The floor applies to the fallback too. A remote 0 or -5 gives 1 s, while 20 stays 20 s.
    return static_cast<float>(std::max<int64_t>(seconds, 1));
}

// ---- start ---------------------------------------------------------------------------------------

void AdmobManager::Awake() {
    if (!AwakeSingleton()) return;
    RewardedAdUnitId = SettingsUnit("rewarded");
}

// Unit ids are resolved here, before any load uses them. The interstitial and collapsible banner
// prefer their remote ids, whereas the MREC id, like the rewarded one in Awake, comes from the
// settings alone.
void AdmobManager::Start() {
    InterstitialAdUnitId = RemoteUnit(RV::INTER_IMAGE_AD_UNIT_ID, "interstitial");
    _collapsibleLoader.SetID(RemoteUnit(RV::BANNER_AD_UNIT_ID_COLLAPSIBLE, "collapsibleBanner"));
    _mrecLoader.SetID(SettingsUnit("mrec"));
}

// The retry tweens and event handlers call back into this object through a plain this, so they are
// stopped before the singleton goes.
void AdmobManager::OnDestroy() {
    _interstitialRetry.Kill();
    _rewardedRetry.Kill();
    _interstitialConnections.DisconnectAll();
    _rewardedConnections.DisconnectAll();
    Singleton<AdmobManager>::OnDestroy();
}

// Opens the gate that back-fill loads and the banner loop wait on; a second call changes nothing.
// The loader callbacks are set before the flag, so the first banner load finds them in place. Only
// the app-open load starts here: interstitial and rewarded loads need their own calls.
void AdmobManager::Init() {
    if (_isInitialized) return;
    _mrecLoader.OnLoadSuccess = [this] { _isMrecLoaded = true; };
    _collapsibleLoader.OnLoadSuccess = [this] { OnCollapsibleLoaded(); };
    _collapsibleLoader.OnLoadFail = [this] { OnCollapsibleFailed(); };
    _isInitialized = true;
    _lastMrecPosition = AdViewPosition::BottomCenter;
    if (AdmobAOAManager* aoa = AdmobAOAManager::I()) aoa->LoadAd();
}

bool AdmobManager::IsCanShowAOAWhenBackToGame() const {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsCanShowAOAWhenBackToGame();
}

void AdmobManager::SetIsCanShowAOAWhenBackToGame(bool value) {
    if (AdsManager* ads = AdsManager::Instance()) ads->SetIsCanShowAOAWhenBackToGame(value);
}

// Unscaled time keeps the delay running while the game is paused through its time scale. Callers
// that may need to cancel the call keep the returned tween, as the retries do.
Tween AdmobManager::InvokeRealtime(float seconds, std::function<void()> fn) {
    return Tw::DelayedCall(seconds, std::move(fn)).SetUnscaled(true).SetTarget(this);
}

// The prefix tells the two interstitial units apart: step "displayed" becomes
// "inters_image_displayed" at first and "inters_displayed" after ChangeInterstitailToNormalID.
// AppsFlyer gets the same name with "af_" in front, and only the analytics event carries the
// placement.
void AdmobManager::SendFunnel(const char* step) const {
    std::string name = _isInterstitialNormal ? "inters_" : "inters_image_";
    name += step;
    AppsFlyerManager::SendEvent("af_" + name);
    AnalyticsManager::LogAdsEvent(name, _intersPlacement, "");
}

// ---- revenue -------------------------------------------------------------------------------------

void AdmobManager::LogAdRevenueAdmob(const DirectAdValue& adValue, const std::string&) {
    // The SDK reports millionths of a currency unit, so 2500 micros becomes 0.0025.
    const double revenue = static_cast<double>(adValue.valueMicros) / 1'000'000.0;
    const std::string precision = DirectPrecisionName(adValue.precision);
    AnalyticsManager::LogEvent("ad_impression", {{"ad_platform", std::string("Admob")},
                                                 {"ad_source_id", std::string()},
                                                 {"ad_source_name", std::string()},
                                                 {"value", revenue},
                                                 {"precision", precision},
                                                 {"currency", adValue.currencyCode}});
    AttributionAdRevenue record;
    record.monetizationNetwork = "Admob";
    record.mediationNetwork = DirectAdsService::kAttributionMediationId;
    // The value's own currency: a EUR impression is not a USD one.
    record.currency = adValue.currencyCode;
    record.revenue = revenue;
    record.params = {{"ad_platform", "Admob"},          {"ad_source_id", ""},
                     {"ad_source_name", ""},            {"value", fmt::format("{}", revenue)},
                     {"precision", precision},          {"currency", adValue.currencyCode}};
    AppsFlyerManager::LogAdRevenue(record);
}

// ---- back-fill loads -----------------------------------------------------------------------------

AdmobManager::BackfillSlot AdmobManager::Slot(DirectAdKind kind) {
    // The returned struct holds references to this manager's members, so writing through it
    // changes the manager itself. Any kind other than Rewarded gets the interstitial slot.
    if (kind == DirectAdKind::Rewarded)
        return {kind, "Rewarded", "rewarded", _rewardedAd, _rewardedConnections, _rewardedRetry,
                _rewardedRetryAttempt, &AdmobManager::AttachRewardedHandlers};
    return {DirectAdKind::Interstitial, "Interstitial", "interstitial", _interstitialAd, _interstitialConnections,
            _interstitialRetry, _interstitialRetryAttempt, &AdmobManager::AttachInterstitialHandlers};
}

void AdmobManager::LoadInterstitial() {
    LoadBackfill(DirectAdKind::Interstitial, InterstitialAdUnitId);
}

void AdmobManager::LoadRewarded() {
    LoadBackfill(DirectAdKind::Rewarded, RewardedAdUnitId);
}

// Shared by first loads, retries and reloads after a show. Before Init it returns without a trace,
// and nothing is queued for later.
void AdmobManager::LoadBackfill(DirectAdKind kind, const std::string& adUnitId) {
    if (!_isInitialized) return;
    BackfillSlot slot = Slot(kind);
    // A pending retry is dropped, because this request takes its place; otherwise the retry would
    // later destroy an advertisement that had just loaded.
    slot.retry.Kill();
    if (slot.ad) {
        Debug::Log("Destroying {} ad.", slot.lower);
        // Disconnecting first keeps the old advertisement's events from running against the new
        // one's state.
        slot.connections.DisconnectAll();
        slot.ad->Destroy();
        slot.ad.reset();
    }
    Debug::Log("Loading {} ad.", slot.lower);
    // The manager may be destroyed before the SDK answers, hence the checked Ref. Only the kind is
    // captured, and OnBackfillLoaded builds its slot afresh.
    Ref<AdmobManager> self(this);
    AdServices::Direct().Load(kind, adUnitId,
                              [self, kind](std::shared_ptr<DirectFullScreenAd> ad, std::optional<std::string> error) {
                                  if (self) self->OnBackfillLoaded(kind, std::move(ad), std::move(error));
                              });
}

void AdmobManager::OnBackfillLoaded(DirectAdKind kind, std::shared_ptr<DirectFullScreenAd> ad,
                                    std::optional<std::string> error) {
    BackfillSlot slot = Slot(kind);
    // An advertisement that arrives together with an error counts as a failure and is not kept.
    if (ad && !error) {
        // A success resets the backoff, so the next failure starts again from attempt 1.
        slot.retryAttempt = 0;
        Debug::Log("{} ad loaded with response : {}", slot.title, ad->ResponseInfo());
        slot.ad = std::move(ad);
        (this->*slot.attach)(*slot.ad);
        return;
    }
    // The count goes up before the delay is computed, so the first failure asks for the delay of
    // attempt 1, not 0.
    ++slot.retryAttempt;
    const float delay = static_cast<float>(AdsManager::RetryDelaySeconds(slot.retryAttempt));
    slot.retry.Kill();
    // The retry goes through the public loaders, which read the unit id when it fires; a unit
    // switched in the meantime is therefore used.
    slot.retry = InvokeRealtime(delay, [this, kind] {
        if (kind == DirectAdKind::Rewarded)
            LoadRewarded();
        else
            LoadInterstitial();
    });
    if (error)
        Debug::Log("{} ad failed to load an ad with error : {}", slot.title, *error);
    else
        Debug::Log("Unexpected error: {} load event fired with null ad and null error.", slot.title);
}

// ---- back-fill interstitial ----------------------------------------------------------------------

void AdmobManager::AttachInterstitialHandlers(DirectFullScreenAd& ad) {
    DirectAdEvents& e = ad.events;
    _interstitialConnections += e.onPaid.Connect([](const DirectAdValue& value) {
        Debug::Log("Interstitial ad paid {0} {1}.", value.valueMicros, value.currencyCode);
        LogAdRevenueAdmob(value, "");
    });
    // The funnel counts "displayed" on the recorded impression, not on the call to Show.
    _interstitialConnections += e.onImpression.Connect([this] {
        Debug::Log("Interstitial ad recorded an impression.");
        SendFunnel("displayed");
    });
    _interstitialConnections += e.onClicked.Connect([] { Debug::Log("Interstitial ad was clicked."); });
    _interstitialConnections +=
        e.onOpened.Connect([] { Debug::Log("Interstitial ad full screen content opened."); });
    _interstitialConnections += e.onClosed.Connect([this] {
        Debug::Log("Interstitial ad full screen content closed.");
        // Taking the callback out before running it means no later event can run it again, and a
        // show started from inside it can store its own.
        std::function<void()> done = std::exchange(_callBackInters, nullptr);
        // The capping clock moves only when this close completes a pending show. It is set before
        // the callback runs, so an interstitial requested from the callback is already measured
        // against this close.
        if (done) _timeCloseAds = Time::unscaledTime;
        // App-open shows are allowed again before the callback runs, because the callback may
        // start another show, which blocks them anew.
        SetIsCanShowAOAWhenBackToGame(true);
        // The load destroys the closed advertisement and its connections, so it is put off by half
        // a second and runs outside this handler.
        InvokeRealtime(0.5f, [this] { LoadInterstitial(); });
        if (done) done();
    });
    _interstitialConnections += e.onFailedToOpen.Connect([this](const std::string& error) {
        Debug::LogError("Interstitial ad failed to open full screen content with error : " + error);
        // A failed open still completes the caller's action, but leaves the capping clock alone
        // since nothing was seen.
        std::function<void()> done = std::exchange(_callBackInters, nullptr);
        SetIsCanShowAOAWhenBackToGame(true);
        InvokeRealtime(0.5f, [this] { LoadInterstitial(); });
        if (done) done();
    });
}

// The action runs after the advertisement closes or fails to open, or at once when the remote
// switch is off, capping applies or nothing is loaded. A caller can therefore continue its flow
// from the action without asking whether an advertisement appeared.
void AdmobManager::ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                                    bool ignoreCapping) {
    // An empty action is replaced by one that does nothing, so later paths can call it unchecked
    // and the close handler can still recognise a pending show.
    if (!actionDone) actionDone = [] {};
    if (!RemoteConfigControl::GetBool(
            ByUserClass(RV::inter_ad_on_off_user_organic, RV::inter_ad_on_off_user_paid), true)) {
        actionDone();
        return;
    }
    // Stored because the impression event arrives later and reports this placement.
    _intersPlacement = placement;
    SendFunnel("call_show");
    SetIsCanShowAOAWhenBackToGame(false);
    const int64_t capping = RemoteConfigControl::GetLong(
        ByUserClass(RV::inter_ad_capping_time_user_organic, RV::inter_ad_capping_time_user_paid), 45);
    // With a capping of 45 and a close at 100 s, requests pass from 145 s on. The initial -999
    // lets a first request through at time 0, as -999 + 45 is already past. Rewarded closes move
    // the same clock, so they hold back interstitials as well.
    if (!(Time::unscaledTime >= _timeCloseAds + static_cast<double>(capping) || ignoreCapping)) {
        SetIsCanShowAOAWhenBackToGame(true);
        actionDone();
        return;
    }
    SendFunnel("passed_capping_time");
    if (_interstitialAd && _interstitialAd->CanShow()) {
        SendFunnel("available");
        Debug::Log("Showing interstitial ad.");
        // A completion still pending from an earlier show is released, so each one runs exactly once.
        if (std::function<void()> earlier = std::exchange(_callBackInters, std::move(actionDone))) earlier();
        _interstitialAd->Show(nullptr);
        return;
    }
    // Nothing can be shown now, so a load is started for a later request and the caller goes on
    // without waiting for it.
    LoadInterstitial();
    Debug::LogError("Interstitial ad is not ready yet.");
    actionDone();
}

// The load replaces a held advertisement from the previous unit. Before Init only the id and the
// funnel names change.
void AdmobManager::ChangeInterstitailToNormalID() {
    _isInterstitialNormal = true;
    InterstitialAdUnitId = SettingsUnit("interstitialNormal");
    LoadInterstitial();
}

// ---- back-fill rewarded --------------------------------------------------------------------------

void AdmobManager::AttachRewardedHandlers(DirectFullScreenAd& ad) {
    DirectAdEvents& e = ad.events;
    _rewardedConnections += e.onPaid.Connect([](const DirectAdValue& value) {
        Debug::Log("Rewarded ad paid {0} {1}.", value.valueMicros, value.currencyCode);
        LogAdRevenueAdmob(value, "");
    });
    _rewardedConnections += e.onImpression.Connect([this] {
        Debug::Log("Rewarded ad recorded an impression.");
        AppsFlyerManager::SendEvent("af_rewarded_ad_displayed");
        AnalyticsManager::LogAdsEvent("rewarded_ad_displayed", _rewardPlacement, "");
    });
    _rewardedConnections += e.onClicked.Connect([] { Debug::Log("Rewarded ad was clicked."); });
    _rewardedConnections += e.onOpened.Connect([] { Debug::Log("Rewarded ad full screen content opened."); });
    _rewardedConnections += e.onClosed.Connect([this] {
        Debug::Log("Rewarded ad full screen content closed.");
        // A rewarded close always restarts the interstitial capping time, whether or not the
        // reward was paid.
        _timeCloseAds = Time::unscaledTime;
        InvokeRealtime(0.5f, [this] { LoadRewarded(); });
        // Set before the close callback, which may start another show and block app-open
        // advertisements again.
        SetIsCanShowAOAWhenBackToGame(true);
        _callBackReward = nullptr;  // a reward after the close pays nothing
        if (std::function<void()> close = std::exchange(_closeAd, nullptr)) close();
    });
    _rewardedConnections += e.onFailedToOpen.Connect([this](const std::string& error) {
        Debug::LogError("Rewarded ad failed to open full screen content with error : " + error);
        InvokeRealtime(0.5f, [this] { LoadRewarded(); });
        SetIsCanShowAOAWhenBackToGame(true);
        // Nothing was shown: no reward, and a caller that paused for the advertisement resumes.
        _callBackReward = nullptr;
        if (std::function<void()> close = std::exchange(_closeAd, nullptr)) close();
    });
}

void AdmobManager::ShowRewarded(std::function<void()> callBack, const std::string& placement) {
    ShowRewarded(std::move(callBack), nullptr, placement);
}

// Unlike interstitials, rewarded shows have neither a remote switch nor capping, because only
// readiness decides. The reward callback is paid from the SDK's reward report, while onClose
// reports the end of the attempt, so a player who closes early triggers only onClose.
void AdmobManager::ShowRewarded(std::function<void()> callBack, std::function<void()> onClose,
                                const std::string& placement) {
    _rewardPlacement = placement;
    SetIsCanShowAOAWhenBackToGame(false);
    AppsFlyerManager::SendEvent("af_rewarded_call_show");
    AnalyticsManager::LogAdsEvent("rewarded_call_show", _rewardPlacement, "");
    if (_rewardedAd && _rewardedAd->CanShow()) {
        AppsFlyerManager::SendEvent("af_rewarded_available");
        AnalyticsManager::LogAdsEvent("rewarded_available", _rewardPlacement, "");
        Debug::Log("Showing rewarded ad.");
        // A close callback left over from an earlier show is run now, so a caller waiting on it is
        // not left hanging when the new one takes its place.
        if (std::function<void()> earlier = std::exchange(_closeAd, std::move(onClose))) earlier();
        _callBackReward = std::move(callBack);
        _rewardedAd->Show([this](const DirectReward& reward) {
            // Paid at most once per show, whatever the SDK reports.
            std::function<void()> pay = std::exchange(_callBackReward, nullptr);
            if (!pay) return;
            pay();
            SetIsCanShowAOAWhenBackToGame(true);
            AppsFlyerManager::SendEvent("af_rewarded_ad_completed");
            AnalyticsManager::LogAdsEvent("rewarded_ad_completed", _rewardPlacement, "");
            Debug::Log("Rewarded ad granted a reward: {0} {1}", reward.amount, reward.type);
        });
        return;
    }
    // The reward callback is dropped here without being paid; only onClose runs, and the load
    // serves a later request.
    LoadRewarded();
    Debug::LogError("Rewarded ad is not ready yet.");
    if (onClose) onClose();
}

// ---- collapsible banner --------------------------------------------------------------------------

void AdmobManager::ShowBanner() {
    _isBannerShowing = true;
    ShowBannerCustomRefresh();
}

void AdmobManager::ShowBannerCustomRefresh() {
    // Ends a running refresh loop and any waiting auto-close, so repeated calls never leave two
    // loops loading the same slot. The load retries are tweens and carry on.
    StopAllCoroutines();
    // With the collapsible banner switched off, the policy's ordinary banner is shown and no loop
    // is started.
    if (!RemoteConfigControl::GetBool(RV::collapsible_ad_on_off, false)) {
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
        return;
    }
    StartCoroutine(RefreshLoop());
}

Routine AdmobManager::RefreshLoop() {
    // A banner may be requested before the SDK has started; the loop then waits here and makes its
    // first load once Init has run.
    co_await WaitUntil([this] { return _isInitialized; });
    while (true) {
        AdsManager* ads = AdsManager::Instance();
        // While the policy shows its MREC no new banner is requested, but the loop keeps ticking
        // and tries again on the next round.
        if (!ads || !ads->IsMrecShow)
            _collapsibleLoader.LoadBanner(DirectBannerSize::AnchoredAdaptive, AdViewPosition::BottomCenter, true);
        // LoadBanner hides the view it reloads, so a banner that was on screen is shown again at
        // once.
        if (_isCollapsibleShow) _collapsibleLoader.ShowBanner();
        co_await WaitRealtime(IntervalSeconds(RV::time_refresh_banner, 20));
    }
}

void AdmobManager::OnCollapsibleLoaded() {
    // A load that finishes after HideBanner must not bring the banner back.
    if (!_isBannerShowing) return;
    _isCollapsibleShow = true;
    // The policy's banner gives way to the collapsible one; AutoClose or a failed load restores
    // it.
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
    _collapsibleLoader.ShowBanner();
    // Asked only now, because whether the banner came collapsible is known once it has loaded. The
    // two cases have separate remote display times.
    const float seconds = _collapsibleLoader.IsCollapsible()
                              ? IntervalSeconds(RV::time_auto_close_collap_banner, 20)
                              : IntervalSeconds(RV::time_auto_close_normal_banner, 20);
    StartCoroutine(AutoClose(seconds));
}

Routine AdmobManager::AutoClose(float seconds) {
    co_await WaitRealtime(seconds);
    // A failed refresh may have ended the collapsible banner during the wait and already restored
    // the policy's banner, leaving nothing to close.
    if (!_isCollapsibleShow) co_return;
    _isCollapsibleShow = false;
    // Destroying the view makes the loop's next load create a new one.
    _collapsibleLoader.DestroyBanner();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

// Falls back to the policy's banner and leaves the refresh loop running, so the next round tries
// the collapsible one again.
void AdmobManager::OnCollapsibleFailed() {
    if (!_isBannerShowing) return;
    _isCollapsibleShow = false;
    _collapsibleLoader.HideBanner();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

// Shows the policy's banner without starting the refresh loop.
void AdmobManager::ShowBannerSmall() {
    _isBannerShowing = true;
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

// Restarts the cycle only while a banner is wanted, so a reload cannot undo HideBanner.
void AdmobManager::ReloadBanner() {
    if (_isBannerShowing) ShowBannerCustomRefresh();
}

void AdmobManager::HideBanner() {
    // Cleared first, so that load results still on their way are ignored by OnCollapsibleLoaded
    // and OnCollapsibleFailed.
    _isBannerShowing = false;
    StopAllCoroutines();
    _isCollapsibleShow = false;
    _collapsibleLoader.HideBanner();
    _collapsibleLoader.DestroyBanner();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

// ---- MREC slot -----------------------------------------------------------------------------------

void AdmobManager::ShowMREC() {
    if (!RemoteConfigControl::GetBool(RV::mrec_ad_on_off, true)) return;
    // Listeners are told before the view appears and before IsMrecShow turns true.
    OnShowMREC.Invoke();
    _mrecLoader.ShowBanner();
    _isMrecShow = true;
}

void AdmobManager::ShowMREC(AdViewPosition adPosition) {
    if (!RemoteConfigControl::GetBool(RV::mrec_ad_on_off, true)) return;
    // A view keeps the position it was created with, so a move needs a new view and a new load. At
    // the same position the existing view is reused and simply shown again.
    if (adPosition != _lastMrecPosition || !_mrecLoader.HasView()) {
        _mrecLoader.DestroyBanner();
        // The flag described the destroyed view; it turns true again when the new load succeeds.
        _isMrecLoaded = false;
        _mrecLoader.LoadBanner(DirectBannerSize::MediumRectangle, adPosition, false);
    }
    _lastMrecPosition = adPosition;
    ShowMREC();
}

// The view is hidden but kept, so showing it again at the same position needs no new load.
void AdmobManager::HideMREC() {
    _isMrecShow = false;
    _mrecLoader.HideBanner();
}
