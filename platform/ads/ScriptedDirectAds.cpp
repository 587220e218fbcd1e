// The scripted direct advertising SDK of the tests.
#include "platform/ads/ScriptedDirectAds.h"

#include "engine/core/Time.h"
#include "platform/MainThread.h"

namespace {

using LoadAnswer = ScriptedDirectAds::LoadAnswer;
using ShowAnswer = ScriptedDirectAds::ShowAnswer;

// Plays a direct advertising SDK from scripts: each request is recorded, takes its answer from a
// queue or a default, and delivers it in a task posted to the main thread. A silent answer posts
// nothing. Full-screen advertisements raise their events inside the show call itself, while banner
// views share a record with the service that outlives them. Posted tasks hold weak tokens and do
// nothing once their service, or their banner view, is gone.
class ScriptedFullScreenAd : public DirectFullScreenAd, public std::enable_shared_from_this<ScriptedFullScreenAd> {
public:
    // Keeps a reference to the script, not a copy: changes made between load and show take effect,
    // and the script must outlive the advertisement.
    ScriptedFullScreenAd(DirectAdKind kind, ScriptedDirectAds::FullScreenScript& script)
        : kind_(kind), script_(script) {}

    bool CanShow() const override { return !shown_ && !destroyed_; }
    void Show(std::function<void(const DirectReward&)> onReward) override {
        // Kept alive through its own notifications, as an SDK keeps its advertisement.
        std::shared_ptr<ScriptedFullScreenAd> keep = shared_from_this();
        // Counted before the check, so shows that fail to open are included.
        ++script_.shows;
        if (!CanShow() || script_.showAnswer == ShowAnswer::FailToOpen) {
            events.onFailedToOpen.Invoke(std::string("scripted failure to open"));
            return;
        }
        // Set before the events, so a listener that asks `CanShow` gets false and a nested `Show`
        // ends in `onFailedToOpen`.
        shown_ = true;
        events.onOpened.Invoke();
        events.onImpression.Invoke();
        events.onPaid.Invoke(script_.value);
        // A manual show stays open here, with its value already paid; `Close` later raises the
        // closing event, and no reward is given.
        if (script_.showAnswer == ShowAnswer::Manual) return;
        // Rewards come before the close. With `rewardsPerShow` 2 the callback runs twice in one
        // show; with 0 the advertisement closes unrewarded.
        if (kind_ == DirectAdKind::Rewarded && onReward)
            for (int i = 0; i < script_.rewardsPerShow; ++i) onReward(DirectReward{"coins", 1});
        events.onClosed.Invoke();
    }
    void Destroy() override { destroyed_ = true; }
    std::string ResponseInfo() const override { return "scripted response"; }
    void Close() {
        // Holds the advertisement while listeners run, since one of them may release the last
        // other owner.
        std::shared_ptr<ScriptedFullScreenAd> keep = shared_from_this();
        events.onClosed.Invoke();
    }

private:
    DirectAdKind kind_;
    ScriptedDirectAds::FullScreenScript& script_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class ScriptedBannerView : public DirectBannerView {
public:
    ScriptedBannerView(ScriptedDirectAds::BannerScript& script,
                       std::shared_ptr<ScriptedDirectAds::BannerRecord> record, std::weak_ptr<bool> owner)
        : script_(script), record_(std::move(record)), owner_(std::move(owner)) {
        // A plain back pointer, valid only until the destructor clears it; the record itself
        // remains readable afterwards.
        record_->view = this;
    }
    ~ScriptedBannerView() override {
        record_->destroyed = true;
        record_->visible = false;
        record_->view = nullptr;
        *alive_ = false;
    }
    void Load(bool collapsible) override {
        // Recorded before the answer is chosen, so silent loads are counted too.
        record_->loads.push_back(collapsible);
        record_->loadTimes.push_back(Time::realtimeSinceStartup);
        // With one queued `Fail` and a default of `Fill`, the first load fails and the second
        // fills.
        const LoadAnswer answer = [&] {
            if (script_.loadAnswers.empty()) return script_.defaultLoadAnswer;
            LoadAnswer a = script_.loadAnswers.front();
            script_.loadAnswers.pop_front();
            return a;
        }();
        if (answer == LoadAnswer::Silent) return;
        std::weak_ptr<bool> alive = alive_;
        std::weak_ptr<bool> owner = owner_;
        // Decided at the request, so changing the script before the task runs does not affect this
        // load.
        const bool servesCollapsible = collapsible && script_.serveCollapsible;
        MainThread::Post([this, alive, owner, answer, servesCollapsible] {
            // Both must live: the view because the task uses `this`, the service because its end
            // also cancels pending answers.
            if (!alive.lock() || !owner.lock()) return;
            if (answer == LoadAnswer::Fill) {
                // Set before the event so that a listener can already ask `IsCollapsible`; a
                // failed load leaves the earlier value.
                collapsible_ = servesCollapsible;
                onLoaded.Invoke(std::string("scripted banner response"));
            } else {
                onLoadFailed.Invoke(std::string("scripted banner failure"));
            }
        });
    }
    void Show() override { record_->visible = true; }
    void Hide() override { record_->visible = false; }
    bool IsCollapsible() const override { return collapsible_; }

private:
    ScriptedDirectAds::BannerScript& script_;
    std::shared_ptr<ScriptedDirectAds::BannerRecord> record_;
    std::weak_ptr<bool> owner_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool collapsible_ = false;
};

}  // namespace

// Takes answers in order and removes them; the fallback serves once the queue is empty and is not
// used up.
ScriptedDirectAds::LoadAnswer ScriptedDirectAds::Next(std::deque<LoadAnswer>& answers, LoadAnswer fallback) {
    if (answers.empty()) return fallback;
    LoadAnswer a = answers.front();
    answers.pop_front();
    return a;
}

ScriptedDirectAds::FullScreenScript& ScriptedDirectAds::Script(DirectAdKind kind) {
    switch (kind) {
        case DirectAdKind::Interstitial:
            return interstitial;
        case DirectAdKind::Rewarded:
            return rewarded;
        case DirectAdKind::AppOpen:
            return appOpen;
    }
    // Reached only by a value outside the enumerators.
    return interstitial;
}

void ScriptedDirectAds::CloseShown(DirectAdKind kind) {
    // Acts on the latest filled advertisement of the kind. Before any fill the pointer is null,
    // the cast gives null and nothing happens.
    if (auto* ad = dynamic_cast<ScriptedFullScreenAd*>(Script(kind).last.get())) ad->Close();
}

int ScriptedDirectAds::BannerLoads() const {
    int n = 0;
    // Views already destroyed still count, because their records stay in the list.
    for (const auto& v : banners.views) n += static_cast<int>(v->loads.size());
    return n;
}

void ScriptedDirectAds::Configure(const std::vector<std::string>& ids) {
    ++configureCalls;
    testDeviceIds = ids;
}

void ScriptedDirectAds::Initialize(InitCallback onComplete) {
    ++initializeRequests;
    // Queued answers win over `defaultInitSucceeds`, which decides only when the queue is empty.
    const LoadAnswer answer =
        Next(initAnswers, defaultInitSucceeds ? LoadAnswer::Fill : LoadAnswer::Fail);
    if (answer == LoadAnswer::Silent) return;
    std::weak_ptr<bool> alive = alive_;
    MainThread::Post([alive, answer, onComplete = std::move(onComplete)] {
        if (!alive.lock()) return;
        if (answer == LoadAnswer::Fill)
            onComplete(std::vector<AdapterStatus>{{"ScriptedAdapter", "Ready"}});
        else
            onComplete(std::nullopt);
    });
}

void ScriptedDirectAds::Load(DirectAdKind kind, const std::string& adUnitId, DirectLoadCallback onLoaded) {
    FullScreenScript& s = Script(kind);
    s.loadTimes.push_back(Time::realtimeSinceStartup);
    s.loadUnits.push_back(adUnitId);
    // Taken when the load is requested, so answers follow the order of the requests.
    const LoadAnswer answer = Next(s.loadAnswers, s.defaultLoadAnswer);
    if (answer == LoadAnswer::Silent) return;
    std::weak_ptr<bool> alive = alive_;
    MainThread::Post([this, alive, kind, answer, onLoaded = std::move(onLoaded)] {
        if (!alive.lock()) return;
        switch (answer) {
            case LoadAnswer::Fill: {
                FullScreenScript& script = Script(kind);
                // Stored before the callback, so `CloseShown` works from inside it; the
                // advertisement from the previous fill is no longer held here.
                script.last = std::make_shared<ScriptedFullScreenAd>(kind, script);
                onLoaded(script.last, std::nullopt);
                break;
            }
            case LoadAnswer::Fail:
                onLoaded(nullptr, std::string("scripted load failure"));
                break;
            // Neither an advertisement nor an error, which plays the SDK's unexpected answer.
            default:
                onLoaded(nullptr, std::nullopt);
                break;
        }
    });
}

std::unique_ptr<DirectBannerView> ScriptedDirectAds::CreateBannerView(const std::string& adUnitId,
                                                                      DirectBannerSize size,
                                                                      AdViewPosition position) {
    auto record = std::make_shared<BannerRecord>();
    record->adUnitId = adUnitId;
    record->size = size;
    record->position = position;
    banners.views.push_back(record);
    // Passes the service's own token, by which the view's pending loads notice that the service
    // has gone.
    return std::make_unique<ScriptedBannerView>(banners, record, alive_);
}

void ScriptedDirectAds::LoadNative(const std::string& adUnitId, NativeCallback onLoaded) {
    nativeLoadUnits.push_back(adUnitId);
    // An empty queue means a fill here, with no default to configure.
    const LoadAnswer answer = Next(nativeAnswers, LoadAnswer::Fill);
    if (answer == LoadAnswer::Silent) return;
    std::weak_ptr<bool> alive = alive_;
    MainThread::Post([alive, answer, onLoaded = std::move(onLoaded)] {
        if (!alive.lock()) return;
        // Any answer left other than a fill is reported as a failure; unlike `Load`, there is no
        // empty answer.
        if (answer == LoadAnswer::Fill)
            onLoaded(DirectNativeAd{"Scripted headline", "Scripted advertiser", "Install", "icon", "adchoices",
                                    "image"},
                     std::nullopt);
        else
            onLoaded(std::nullopt, std::string("scripted native failure"));
    });
}
