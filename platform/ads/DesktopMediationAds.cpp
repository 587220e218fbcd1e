// House test advertisements on the desktop, timed in real time and shaped by the "ads" settings.
#include "platform/ads/DesktopMediationAds.h"

#include "engine/base/Log.h"
#include "platform/GamePause.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"
#include "platform/ads/AdServices.h"

#include <cmath>

namespace {

// Answers load and show calls from settings instead of an ad network. A load decides its outcome
// when requested and delivers it through After, which drops the answer once the service is gone. A
// full-screen format moves through the loading, ready and showing flags of its slot, and a
// successful show uses up the loaded advertisement. Banner and medium-rectangle calls change a
// ViewState and pass it on through ReportView. Ad unit ids are only echoed in events; they do not
// select separate state. InitializeSdk has to complete before a load can fill.
constexpr const char* kNetwork = "HouseAds";

/// A number under "ads" (or one of its objects); `fallback` with one warning when it is malformed.
double Number(const Json& section, const std::string& path, const char* name, double fallback, double lo,
              double hi, std::set<std::string>* warned) {
    // A missing name is normal and gives the fallback silently; only a value that is present but
    // unusable reaches the warning below.
    auto it = section.find(name);
    if (it == section.end()) return fallback;
    if (it->is_number()) {
        const double v = it->get<double>();
        // Both bounds are accepted: with lo 0 and hi 1, a fillRate of 1 passes and 1.5 falls back.
        if (std::isfinite(v) && v >= lo && v <= hi) return v;
    }
    const std::string key = path + name;
    // insert().second is true only for a key not yet in the set, so a setting read at each request
    // warns once per set. With a null `warned` it warns on each read.
    if (!warned || warned->insert(key).second)
        Debug::LogWarning("Ads settings: {} is not a number in {}..{}; {} is used", key, lo, hi, fallback);
    return fallback;
}

}  // namespace

const char* DesktopMediationAds::SettingsKey(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Mrec:
            return "mrec";
        case AdFormat::AppOpen:
            return "appOpen";
        case AdFormat::Native:
            return "native";
    }
    // Reached only by a value outside the listed formats; it keeps the result a valid string for
    // the callers that build a std::string from it.
    return "interstitial";
}

// Starts from the TestAdSettings defaults and overwrites them field by field, so one malformed
// value leaves the others in force. A missing "testAds" object or format key returns plain
// defaults without a warning.
TestAdSettings DesktopMediationAds::ReadSettings(AdFormat format, std::set<std::string>* warned) {
    TestAdSettings out;
    const Json& ads = Settings::Current().Section("ads");
    auto testAds = ads.find("testAds");
    if (testAds == ads.end() || !testAds->is_object()) return out;
    const std::string key = SettingsKey(format);
    auto it = testAds->find(key);
    if (it == testAds->end()) return out;
    const std::string path = "ads.testAds." + key;
    if (!it->is_object()) {
        if (!warned || warned->insert(path).second)
            Debug::LogWarning("Ads settings: {} is not an object; the house-ad defaults are used", path);
        return out;
    }
    const std::string prefix = path + ".";
    out.fillRate = Number(*it, prefix, "fillRate", out.fillRate, 0, 1, warned);
    out.latencySeconds = Number(*it, prefix, "latencySeconds", out.latencySeconds, 0, 60, warned);
    // The cast drops a fraction, so 2.7 means 2 failures. The upper bound of 1e6 keeps the double
    // within int range before the cast.
    out.loadFailures = static_cast<int>(Number(*it, prefix, "loadFailures", 0, 0, 1e6, warned));
    out.showFailures = static_cast<int>(Number(*it, prefix, "showFailures", 0, 0, 1e6, warned));
    out.revenue = Number(*it, prefix, "revenue", out.revenue, 0, 1000, warned);
    return out;
}

double DesktopMediationAds::ShowSeconds(AdFormat format, std::set<std::string>* warned) {
    // Static so that `houseAds` can refer to it, or to the live settings object, without copying
    // either; lookups in it find nothing and give the fallbacks.
    static const Json empty = Json::object();
    const Json& ads = Settings::Current().Section("ads");
    auto it = ads.find("houseAds");
    const Json& houseAds = it != ads.end() && it->is_object() ? *it : empty;
    if (format == AdFormat::Rewarded)
        return Number(houseAds, "ads.houseAds.", "rewardedSeconds", 5, 0, 600, warned);
    return Number(houseAds, "ads.houseAds.", "interstitialSeconds", 3, 0, 600, warned);
}

MediationAdInfo DesktopMediationAds::Info(AdFormat format, const std::string& adUnitId,
                                          const std::string& placement, double revenue) const {
    return {adUnitId, AdFormatName(format), kNetwork, placement, revenue};
}

void DesktopMediationAds::After(double seconds, std::function<void()> fn) {
    // The callback holds a weak pointer to alive_, which dies with this service. That check is
    // what lets callers capture `this` in a delayed function.
    std::weak_ptr<bool> alive = alive_;
    MainThread::PostAfter(seconds, [alive, fn = std::move(fn)] {
        if (alive.lock()) fn();
    });
}

// Counts the attempt, then applies the scripted failures before the fill rate. With loadFailures
// 2, attempts 1 and 2 fail and attempt 3 is the first that fillRate decides. Views and full-screen
// formats keep their counters in different places, but each format that loads here counts by
// itself.
bool DesktopMediationAds::DrawFill(AdFormat format, const TestAdSettings& settings) {
    const int attempt =
        format == AdFormat::Banner || format == AdFormat::Mrec ? ++viewLoads_[format] : ++Slot(format).loads;
    if (attempt <= settings.loadFailures) return false;
    // Rates of 1 and 0 are settled without drawing from rng_. In between, a draw from 0 up to but
    // excluding 1 is compared: at 0.25, a draw of 0.1 fills and 0.6 does not.
    if (settings.fillRate >= 1) return true;
    if (settings.fillRate <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(rng_) < settings.fillRate;
}

// ---- start-up ------------------------------------------------------------------------------------

void DesktopMediationAds::InitializeSdk() {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    const double seconds =
        Number(Settings::Current().Section("ads"), "ads.", "initSeconds", 0.2, 0, 60, &warned_);
    // The connection is tested when the delay ends, not when the call is made. Clearing
    // initializing_ first is what allows another attempt after a failed start.
    After(seconds, [this] {
        initializing_ = false;
        if (!AdServices::IsConnected()) {
            // As a phone's SDK without a network: no start, and a later call may try again.
            Debug::LogWarning("House ads: no connection; the start did not complete");
            return;
        }
        // Set before the event, so a handler that loads an advertisement straight away is not
        // turned down as not started.
        initialized_ = true;
        Debug::Log("House ads: started");
        onSdkInitialized.Invoke();
    });
}

// ---- full screen ---------------------------------------------------------------------------------

void DesktopMediationAds::LoadInterstitial(const std::string& adUnitId) {
    Load(AdFormat::Interstitial, adUnitId);
}
bool DesktopMediationAds::IsInterstitialReady(const std::string&) const {
    return Slot(AdFormat::Interstitial).ready;
}
void DesktopMediationAds::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(AdFormat::Interstitial, adUnitId, placement);
}
void DesktopMediationAds::LoadRewarded(const std::string& adUnitId) {
    Load(AdFormat::Rewarded, adUnitId);
}
bool DesktopMediationAds::IsRewardedReady(const std::string&) const {
    return Slot(AdFormat::Rewarded).ready;
}
void DesktopMediationAds::ShowRewarded(const std::string& adUnitId, const std::string& placement) {
    Show(AdFormat::Rewarded, adUnitId, placement);
}

void DesktopMediationAds::Load(AdFormat format, const std::string& adUnitId) {
    FullScreenState& slot = Slot(format);
    // A repeated call is ignored without an event. `showing` is not tested, so the next
    // advertisement can be loaded while the current one is on screen.
    if (slot.loading || slot.ready) return;
    MediationFormatEvents& events = EventsOf(format);
    if (!initialized_) {
        // The slot is left untouched, so the same load can be requested again once the start has
        // completed.
        After(0, [&events, adUnitId] { events.onAdLoadFailed.Invoke(adUnitId, {-1, "SDK not started"}); });
        return;
    }
    slot.loading = true;
    const TestAdSettings settings = ReadSettings(format, &warned_);
    // Decided now and carried into the answer, so losing the connection during the latency changes
    // nothing. Without a connection DrawFill is not called and the attempt does not use up a
    // scripted failure.
    const bool fill = AdServices::IsConnected() && DrawFill(format, settings);
    After(settings.latencySeconds, [this, format, adUnitId, fill, &events] {
        FullScreenState& s = Slot(format);
        // The flags change before the events, so a failure handler may call Load again at once and
        // a loaded handler already finds the slot ready.
        s.loading = false;
        s.ready = fill;
        if (fill)
            events.onAdLoaded.Invoke(Info(format, adUnitId, ""));
        else
            events.onAdLoadFailed.Invoke(adUnitId, {204, "No fill"});
    });
}

void DesktopMediationAds::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    FullScreenState& slot = Slot(format);
    MediationFormatEvents& events = EventsOf(format);
    const MediationAdInfo info = Info(format, adUnitId, placement);
    const TestAdSettings settings = ReadSettings(format, &warned_);
    // Refuses a show for three reasons: nothing loaded, a show already running, or scripted
    // failures still left to spend.
    if (!slot.ready || slot.showing || slot.shows < settings.showFailures) {
        // True only when the failure count alone caused the refusal. Such a failure counts as a
        // show and consumes the advertisement: with showFailures 1, the first show fails, a new
        // load is needed, and the second show displays. The other refusals leave the slot as it
        // was.
        const bool scripted = slot.ready && !slot.showing;
        if (scripted) {
            ++slot.shows;
            slot.ready = false;
        }
        After(0, [&events, info, scripted] {
            events.onAdDisplayFailed.Invoke({-23, scripted ? "Scripted display failure" : "Ad not ready"},
                                            info);
        });
        return;
    }
    // The slot is updated before the events below, so their handlers see the advertisement as
    // spent and can already load the next one.
    ++slot.shows;
    slot.ready = false;
    slot.showing = true;
    // A phone's full-screen advertisement covers the app and the game stands still beneath it.
    GamePause::Hold(GamePause::kFullScreenAd);
    events.onAdDisplayed.Invoke(info);
    events.onAdRevenuePaid.Invoke(Info(format, adUnitId, placement, settings.revenue));

    // Frees the slot and releases the pause before onAdHidden, so its handler can start another
    // show without that show being refused as already running.
    auto closed = [this, format, info, &events] {
        Slot(format).showing = false;
        GamePause::Release(GamePause::kFullScreenAd);
        events.onAdHidden.Invoke(info);
    };
    HouseAdRequest request{format, placement, ShowSeconds(format, &warned_)};
    if (format == AdFormat::Rewarded) {
        // The presenter keeps these callbacks for as long as the show lasts, so they need the same
        // liveness check that After gives delayed calls.
        std::weak_ptr<bool> alive = alive_;
        AdServices::Presenter().ShowRewarded(
            request,
            [this, alive, info] {
                if (alive.lock()) rewarded.onAdReceivedReward.Invoke({"reward", 1}, info);
            },
            [alive, closed] {
                if (alive.lock()) closed();
            });
    } else {
        std::weak_ptr<bool> alive = alive_;
        AdServices::Presenter().ShowInterstitial(request, [alive, closed] {
            if (alive.lock()) closed();
        });
    }
}

// ---- views ---------------------------------------------------------------------------------------

void DesktopMediationAds::LoadView(AdFormat format, const std::string& adUnitId) {
    // Creating again restarts the view but leaves `visible` alone, so a view already asked for
    // appears by itself once the new load fills. Clearing viewPaid_ lets the new load report its
    // own impression.
    ViewState& view = ViewOf(format);
    view.created = true;
    view.loaded = false;
    viewPaid_[format] = false;
    const int generation = ++viewGeneration_[format];
    MediationFormatEvents& events = EventsOf(format);
    const TestAdSettings settings = ReadSettings(format, &warned_);
    const bool fill = initialized_ && AdServices::IsConnected() && DrawFill(format, settings);
    // `loaded` is false here, so the presenter is told to hide the previous advertisement during
    // the latency.
    ReportView(format);
    After(settings.latencySeconds, [this, format, adUnitId, fill, generation, &events] {
        // If a view is created twice within the latency, the first answer carries generation 1
        // while the map holds 2, and it is dropped without an event.
        if (viewGeneration_[format] != generation) return;
        ViewState& v = ViewOf(format);
        v.loaded = fill;
        if (fill) ++v.creative;
        ReportView(format);
        if (!fill) {
            events.onAdLoadFailed.Invoke(adUnitId, {204, initialized_ ? "No fill" : "SDK not started"});
            return;
        }
        events.onAdLoaded.Invoke(Info(format, adUnitId, ""));
        // Completes a show requested before the load finished. If the loaded handler has already
        // called show, viewPaid_ is set and this only reports the state again.
        if (v.visible) ShowView(format, adUnitId);
    });
}

void DesktopMediationAds::ShowView(AdFormat format, const std::string& adUnitId) {
    ViewState& view = ViewOf(format);
    view.visible = true;
    ReportView(format);
    // An impression needs both a show request and a filled load, whichever comes last, and is
    // reported once per create. Hiding and showing again pays nothing more.
    if (!view.loaded || viewPaid_[format]) return;
    viewPaid_[format] = true;
    const TestAdSettings settings = ReadSettings(format, &warned_);
    EventsOf(format).onAdDisplayed.Invoke(Info(format, adUnitId, ""));
    EventsOf(format).onAdRevenuePaid.Invoke(Info(format, adUnitId, "", settings.revenue));
}

void DesktopMediationAds::ReportView(AdFormat format) {
    const ViewState& v = ViewOf(format);
    HouseAdView view;
    view.format = format;
    // A requested view is drawn only once it has filled; until then the presenter sees it as
    // hidden.
    view.visible = v.visible && v.loaded;
    view.position = v.position;
    view.hasDpPosition = v.hasDpPosition;
    view.xDp = v.xDp;
    view.yDp = v.yDp;
    view.widthPixels = v.width;
    view.creative = v.creative;
    AdServices::Presenter().UpdateView(view);
}

void DesktopMediationAds::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
    // Set before LoadView, which reports the state to the presenter immediately.
    banner_.position = position;
    LoadView(AdFormat::Banner, adUnitId);
}
void DesktopMediationAds::SetBannerExtraParameter(const std::string&, const std::string& key,
                                                  const std::string& value) {
    // Stored for bannerState() only; ReportView does not pass the extras on, so no report is
    // needed.
    banner_.extras[key] = value;
}
void DesktopMediationAds::SetBannerWidth(const std::string&, float width) {
    banner_.width = width;
    ReportView(AdFormat::Banner);
}
void DesktopMediationAds::ShowBanner(const std::string& adUnitId) {
    ShowView(AdFormat::Banner, adUnitId);
}
void DesktopMediationAds::HideBanner(const std::string&) {
    // `loaded` stays set, so a later ShowBanner brings back the same advertisement without a new
    // load.
    banner_.visible = false;
    ReportView(AdFormat::Banner);
}
void DesktopMediationAds::UpdateBannerPosition(const std::string&, AdViewPosition position) {
    banner_.position = position;
    ReportView(AdFormat::Banner);
}

void DesktopMediationAds::CreateMRec(const std::string& adUnitId, AdViewPosition position) {
    mrec_.position = position;
    // Drops dp coordinates left by an earlier UpdateMRecPosition, so the named position applies.
    mrec_.hasDpPosition = false;
    LoadView(AdFormat::Mrec, adUnitId);
}
void DesktopMediationAds::ShowMRec(const std::string& adUnitId) {
    ShowView(AdFormat::Mrec, adUnitId);
}
void DesktopMediationAds::HideMRec(const std::string&) {
    mrec_.visible = false;
    ReportView(AdFormat::Mrec);
}
void DesktopMediationAds::UpdateMRecPosition(const std::string&, AdViewPosition position) {
    mrec_.position = position;
    mrec_.hasDpPosition = false;
    ReportView(AdFormat::Mrec);
}
void DesktopMediationAds::UpdateMRecPosition(const std::string&, float xDp, float yDp) {
    // The flag marks xDp and yDp as current; the named position is kept but stays secondary until
    // a call that clears the flag.
    mrec_.hasDpPosition = true;
    mrec_.xDp = xDp;
    mrec_.yDp = yDp;
    ReportView(AdFormat::Mrec);
}
