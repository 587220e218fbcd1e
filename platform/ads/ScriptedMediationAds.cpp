// The scripted mediation SDK.
#include "platform/ads/ScriptedMediationAds.h"

#include "engine/core/Time.h"
#include "platform/MainThread.h"
#include "platform/ads/AdServices.h"

// Plays the mediation SDK from per-format scripts, raising the same notifications a real one
// would. Loads and view creations take their next scripted answer and report it through the
// main-thread queue, while shows, closes and rewards notify inside the call. Full-screen formats
// move from ready to showing to closed in their FullScreenScript; banners and MRECs keep what was
// asked of them in a ViewScript. Silent requests wait in silentUnits_ until FinishLoad. Posted
// work holds a weak reference to alive_, so an answer that outlives the object is dropped.
ScriptedMediationAds* ScriptedMediationAds::InstallInstant(bool grantRewards) {
    auto stub = std::make_unique<ScriptedMediationAds>();
    stub->initialized_ = true;
    for (FullScreenScript* s : {&stub->interstitialScript, &stub->rewardedScript}) {
        // Show leaves ready alone when alwaysReady is set, so shows can follow one another with no
        // load between them.
        s->alwaysReady = true;
        s->ready = true;
    }
    stub->interstitialScript.showAnswer = ShowAnswer::Complete;
    stub->rewardedScript.showAnswer = grantRewards ? ShowAnswer::Complete : ShowAnswer::CompleteWithoutReward;
    // Ownership goes to AdServices; the caller gets a plain pointer for scripting and must not
    // delete it.
    return AdServices::InstallMediation(std::move(stub));
}

// Anything but Rewarded lands on the interstitial script, so callers sort out banner and MREC
// formats first.
ScriptedMediationAds::FullScreenScript& ScriptedMediationAds::Script(AdFormat format) {
    return format == AdFormat::Rewarded ? rewardedScript : interstitialScript;
}

ScriptedMediationAds::ViewScript& ScriptedMediationAds::View(AdFormat format) {
    return format == AdFormat::Mrec ? mrecScript : bannerScript;
}

MediationAdInfo ScriptedMediationAds::Info(AdFormat format, const std::string& adUnitId,
                                           const std::string& placement, double revenue) const {
    return {adUnitId, AdFormatName(format), networkName, placement, revenue};
}

// ---- start-up ------------------------------------------------------------------------------------

void ScriptedMediationAds::InitializeSdk() {
    // Counted before the early return, so repeated requests show up in initializeRequests even
    // when they start nothing.
    ++initializeRequests_;
    if (initialized_ || initPosted_ || !initializeOnRequest) return;
    // Stops a second request made before the queue runs from posting another completion.
    initPosted_ = true;
    // The lambda captures a raw this; the weak pointer expires with the object and tells the
    // lambda not to touch it.
    std::weak_ptr<bool> alive = alive_;
    MainThread::Post([this, alive] {
        if (alive.lock()) CompleteInitialization();
    });
}

void ScriptedMediationAds::CompleteInitialization() {
    if (initialized_) return;
    // Set before the notification, so a handler that asks IsInitialized already gets true.
    initialized_ = true;
    onSdkInitialized.Invoke();
}

// ---- full screen ---------------------------------------------------------------------------------

void ScriptedMediationAds::LoadInterstitial(const std::string& adUnitId) {
    Load(AdFormat::Interstitial, adUnitId);
}
// The unit id is ignored: readiness is kept per format, so one loaded unit makes the whole format
// ready.
bool ScriptedMediationAds::IsInterstitialReady(const std::string&) const {
    return interstitialScript.alwaysReady || interstitialScript.ready;
}
void ScriptedMediationAds::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(AdFormat::Interstitial, adUnitId, placement);
}
void ScriptedMediationAds::LoadRewarded(const std::string& adUnitId) {
    Load(AdFormat::Rewarded, adUnitId);
}
bool ScriptedMediationAds::IsRewardedReady(const std::string&) const {
    return rewardedScript.alwaysReady || rewardedScript.ready;
}
void ScriptedMediationAds::ShowRewarded(const std::string& adUnitId, const std::string& placement) {
    Show(AdFormat::Rewarded, adUnitId, placement);
}

void ScriptedMediationAds::Load(AdFormat format, const std::string& adUnitId) {
    FullScreenScript& s = Script(format);
    // Recorded for each request, including silent ones, so a test can measure the spacing between
    // retries.
    s.loadTimes.push_back(Time::realtimeSinceStartup);
    LoadAnswer answer = s.defaultLoadAnswer;
    // The queued answers are used up first. With {Fail, Fail} queued and a Fill default, the first
    // two loads fail and the third fills.
    if (!s.loadAnswers.empty()) {
        answer = s.loadAnswers.front();
        s.loadAnswers.pop_front();
    }
    if (answer == LoadAnswer::Silent) {
        ++s.silentLoads;
        // The unit id is kept so that FinishLoad can answer with the id that was asked for.
        silentUnits_[format].push_back(adUnitId);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // The answer was picked at request time, so changing the script during the latency does not
    // affect a load already under way.
    MainThread::PostAfter(s.loadLatencySeconds, [this, alive, format, adUnitId, answer] {
        if (alive.lock()) AnswerLoad(format, adUnitId, answer);
    });
}

// Common end of full-screen loads and view creations, whether queued or released by FinishLoad.
// State changes before the event, so a handler asking for readiness sees the new value. A failure
// also clears readiness left by an earlier fill.
void ScriptedMediationAds::AnswerLoad(AdFormat format, const std::string& adUnitId, LoadAnswer answer) {
    MediationFormatEvents& events = EventsOf(format);
    if (format == AdFormat::Banner || format == AdFormat::Mrec) {
        ViewScript& v = View(format);
        v.loaded = answer == LoadAnswer::Fill;
    } else {
        Script(format).ready = answer == LoadAnswer::Fill;
    }
    if (answer == LoadAnswer::Fill)
        events.onAdLoaded.Invoke(Info(format, adUnitId, ""));
    else
        events.onAdLoadFailed.Invoke(adUnitId, {204, "scripted no fill"});
}

void ScriptedMediationAds::FinishLoad(AdFormat format, bool fill) {
    // operator[] creates an empty queue for a format with no silent requests, and the call then
    // does nothing.
    auto& queue = silentUnits_[format];
    if (queue.empty()) return;
    // Copied out because pop_front destroys the queued string.
    std::string unit = queue.front();
    queue.pop_front();
    // Only full-screen scripts count silent loads; CreateView queues its units without counting
    // them.
    if (format == AdFormat::Interstitial || format == AdFormat::Rewarded) --Script(format).silentLoads;
    AnswerLoad(format, unit, fill ? LoadAnswer::Fill : LoadAnswer::Fail);
}

// Runs a whole show inside the call: displayed, paid, then rewarded and closed if scripted so. A
// show that cannot start raises only the display failure. It adds to showRequests but not to
// shownPlacements.
void ScriptedMediationAds::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    FullScreenScript& s = Script(format);
    MediationFormatEvents& events = EventsOf(format);
    ++s.showRequests;
    const MediationAdInfo info = Info(format, adUnitId, placement);
    // Taken before ready is cleared below, because the failure message depends on it.
    const bool ready = s.alwaysReady || s.ready;
    if (!ready || s.showing || s.showAnswer == ShowAnswer::FailToDisplay) {
        if (!s.alwaysReady) s.ready = false;
        events.onAdDisplayFailed.Invoke({-23, ready ? "scripted display failure" : "ad not ready"}, info);
        return;
    }
    // A display uses up the load, so the next show needs a new fill unless alwaysReady is set.
    // Clearing it before the events lets handlers see the format as not ready.
    if (!s.alwaysReady) s.ready = false;
    s.showing = true;
    // Kept for Close, GrantReward, FailDisplay and Click, which take no unit or placement of their
    // own.
    s.showingInfo = info;
    s.shownPlacements.push_back(placement);
    events.onAdDisplayed.Invoke(info);
    events.onAdRevenuePaid.Invoke(Info(format, adUnitId, placement, impressionRevenue));
    // Leaves showing true, so another show of this format fails until the test calls Close or
    // FailDisplay.
    if (s.showAnswer == ShowAnswer::Manual) return;
    // The reward must come before Close: GrantReward ignores a call once showing is false, unless
    // evenIfClosed is passed.
    if (format == AdFormat::Rewarded && s.showAnswer == ShowAnswer::Complete) GrantReward();
    Close(format);
}

void ScriptedMediationAds::Close(AdFormat format) {
    FullScreenScript& s = Script(format);
    if (!s.showing) return;
    // Cleared before the notification, so a handler of onAdHidden can show the next advertisement,
    // and a repeated Close raises nothing.
    s.showing = false;
    EventsOf(format).onAdHidden.Invoke(s.showingInfo);
}

void ScriptedMediationAds::GrantReward(bool evenIfClosed) {
    if (!rewardedScript.showing && !evenIfClosed) return;
    // showingInfo survives Close, so a late reward still carries the unit and placement of the
    // last display.
    rewarded.onAdReceivedReward.Invoke({"coins", 1}, rewardedScript.showingInfo);
}

void ScriptedMediationAds::FailDisplay(AdFormat format, const std::string& message) {
    FullScreenScript& s = Script(format);
    // Works without a show on screen too; the event then carries the info of the last display, or
    // an empty one if there was none.
    s.showing = false;
    EventsOf(format).onAdDisplayFailed.Invoke({-23, message}, s.showingInfo);
}

void ScriptedMediationAds::Click(AdFormat format) {
    if (format == AdFormat::Banner || format == AdFormat::Mrec) {
        EventsOf(format).onAdClicked.Invoke(Info(format, View(format).adUnitId, ""));
        return;
    }
    EventsOf(format).onAdClicked.Invoke(Script(format).showingInfo);
}

void ScriptedMediationAds::PayRevenue(AdFormat format, double revenue, const std::string& placement) {
    // Views take the unit from their last creation and full-screen formats from their last
    // display; any other format reports an empty unit id.
    std::string unit;
    if (format == AdFormat::Banner || format == AdFormat::Mrec)
        unit = View(format).adUnitId;
    else if (format == AdFormat::Interstitial || format == AdFormat::Rewarded)
        unit = Script(format).showingInfo.adUnitId;
    EventsOf(format).onAdRevenuePaid.Invoke(Info(format, unit, placement, revenue));
}

// ---- views ---------------------------------------------------------------------------------------

void ScriptedMediationAds::CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
    ViewScript& v = View(format);
    ++v.createCount;
    v.adUnitId = adUnitId;
    v.position = position;
    // An enumerated position replaces coordinates set earlier, as in UpdateMRecPosition.
    v.hasDpPosition = false;
    LoadAnswer answer = v.defaultLoadAnswer;
    if (!v.loadAnswers.empty()) {
        answer = v.loadAnswers.front();
        v.loadAnswers.pop_front();
    }
    if (answer == LoadAnswer::Silent) {
        // FinishLoad can still answer this creation later.
        silentUnits_[format].push_back(adUnitId);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // Posted, not answered here, so the caller can finish setting up the view before the load
    // event arrives.
    MainThread::Post([this, alive, format, adUnitId, answer] {
        if (alive.lock()) AnswerLoad(format, adUnitId, answer);
    });
}

void ScriptedMediationAds::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
    CreateView(AdFormat::Banner, adUnitId, position);
}
void ScriptedMediationAds::SetBannerExtraParameter(const std::string&, const std::string& key,
                                                   const std::string& value) {
    bannerScript.extras[key] = value;
}
void ScriptedMediationAds::SetBannerWidth(const std::string&, float width) {
    bannerScript.width = width;
}
void ScriptedMediationAds::ShowBanner(const std::string&) {
    ++bannerScript.showCalls;
    bannerScript.visible = true;
}
void ScriptedMediationAds::HideBanner(const std::string&) {
    ++bannerScript.hideCalls;
    bannerScript.visible = false;
}
void ScriptedMediationAds::UpdateBannerPosition(const std::string&, AdViewPosition position) {
    bannerScript.position = position;
}

void ScriptedMediationAds::CreateMRec(const std::string& adUnitId, AdViewPosition position) {
    CreateView(AdFormat::Mrec, adUnitId, position);
}
void ScriptedMediationAds::ShowMRec(const std::string&) {
    ++mrecScript.showCalls;
    mrecScript.visible = true;
}
void ScriptedMediationAds::HideMRec(const std::string&) {
    ++mrecScript.hideCalls;
    mrecScript.visible = false;
}
void ScriptedMediationAds::UpdateMRecPosition(const std::string&, AdViewPosition position) {
    mrecScript.position = position;
    // xDp and yDp keep their old values, so they count only while hasDpPosition is true.
    mrecScript.hasDpPosition = false;
}
void ScriptedMediationAds::UpdateMRecPosition(const std::string&, float xDp, float yDp) {
    mrecScript.hasDpPosition = true;
    mrecScript.xDp = xDp;
    mrecScript.yDp = yDp;
}
