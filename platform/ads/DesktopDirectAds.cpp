// House test advertisements served as the direct SDK's app-open, back-fill and banner formats.
#include "platform/ads/DesktopDirectAds.h"

#include "engine/base/Log.h"
#include "platform/GamePause.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/DesktopHouseAdPresenter.h"
#include "platform/ads/DesktopMediationAds.h"

#include <algorithm>
#include <cmath>

namespace {

AdFormat FormatOf(DirectAdKind kind) {
    switch (kind) {
        case DirectAdKind::Interstitial:
            return AdFormat::Interstitial;
        case DirectAdKind::Rewarded:
            return AdFormat::Rewarded;
        case DirectAdKind::AppOpen:
            return AdFormat::AppOpen;
    }
    return AdFormat::Interstitial;
}

DirectAdValue ValueOf(AdFormat format) {
    const double usd = DesktopMediationAds::ReadSettings(format).revenue;
    return {static_cast<int64_t>(std::llround(usd * 1e6)), "USD", 3};
}

void After(const std::weak_ptr<bool>& alive, double seconds, std::function<void()> fn) {
    MainThread::PostAfter(seconds, [alive, fn = std::move(fn)] {
        if (alive.lock()) fn();
    });
}

class HouseFullScreenAd : public DirectFullScreenAd, public std::enable_shared_from_this<HouseFullScreenAd> {
public:
    HouseFullScreenAd(DirectAdKind kind, std::shared_ptr<int> shows) : kind_(kind), shows_(std::move(shows)) {}

    bool CanShow() const override { return !shown_ && !destroyed_; }
    void Show(std::function<void(const DirectReward&)> onReward) override {
        const AdFormat format = FormatOf(kind_);
        // Whoever holds the advertisement may drop it from inside one of its notifications (a closed
        // app-open advertisement loads the next one): each raise keeps it alive until it returns.
        std::weak_ptr<HouseFullScreenAd> self = weak_from_this();
        const bool scriptedFailure =
            CanShow() && ++*shows_ <= DesktopMediationAds::ReadSettings(format).showFailures;
        if (!CanShow() || scriptedFailure) {
            shown_ = true;
            MainThread::Post([self, scriptedFailure] {
                if (std::shared_ptr<HouseFullScreenAd> keep = self.lock())
                    keep->events.onFailedToOpen.Invoke(
                        std::string(scriptedFailure ? "Scripted display failure" : "Ad not ready"));
            });
            return;
        }
        shown_ = true;
        // A phone's full-screen advertisement covers the app and the game stands still beneath it.
        GamePause::Hold(GamePause::kFullScreenAd);
        events.onOpened.Invoke();
        events.onImpression.Invoke();
        events.onPaid.Invoke(ValueOf(format));
        HouseAdRequest request{format, "", DesktopMediationAds::ShowSeconds(format), kind_ != DirectAdKind::AppOpen};
        auto closed = [self] {
            // Released even when the advertisement is gone: the game must not stay paused.
            GamePause::Release(GamePause::kFullScreenAd);
            if (std::shared_ptr<HouseFullScreenAd> keep = self.lock()) keep->events.onClosed.Invoke();
        };
        if (kind_ == DirectAdKind::Rewarded)
            AdServices::Presenter().ShowRewarded(
                request,
                [self, onReward = std::move(onReward)] {
                    if (std::shared_ptr<HouseFullScreenAd> keep = self.lock(); keep && onReward)
                        onReward(DirectReward{"reward", 1});
                },
                closed);
        else
            AdServices::Presenter().ShowInterstitial(request, closed);
    }
    void Destroy() override { destroyed_ = true; }
    std::string ResponseInfo() const override { return "HouseAds"; }

private:
    DirectAdKind kind_;
    /// Shows of this format so far in the run, for "showFailures".
    std::shared_ptr<int> shows_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class HouseBannerView : public DirectBannerView {
public:
    HouseBannerView(DesktopDirectAds& sdk, DirectBannerSize size, AdViewPosition position)
        : sdk_(sdk), format_(size == DirectBannerSize::MediumRectangle ? AdFormat::Mrec : AdFormat::Banner) {
        view_.format = format_;
        view_.position = position;
        view_.direct = true;
    }
    ~HouseBannerView() override {
        *alive_ = false;
        view_.visible = false;
        AdServices::Presenter().UpdateView(view_);
    }
    void Load(bool collapsible) override {
        const int generation = ++generation_;
        loaded_ = false;
        Report();
        const TestAdSettings settings = DesktopMediationAds::ReadSettings(format_);
        const bool fill = AdServices::IsConnected() && sdk_.DrawFill(format_);
        After(alive_, settings.latencySeconds, [this, generation, fill, collapsible] {
            if (generation != generation_) return;
            loaded_ = fill;
            view_.collapsible = fill && collapsible;
            Report();
            if (!fill) {
                onLoadFailed.Invoke(std::string("No fill"));
                return;
            }
            onLoaded.Invoke(std::string("HouseAds"));
            if (shown_) Pay();
        });
    }
    void Show() override {
        shown_ = true;
        Report();
        if (loaded_) Pay();
    }
    void Hide() override {
        shown_ = false;
        Report();
    }
    bool IsCollapsible() const override { return view_.collapsible; }

private:
    void Report() {
        view_.visible = shown_ && loaded_;
        AdServices::Presenter().UpdateView(view_);
    }
    void Pay() {
        if (paidGeneration_ == generation_) return;
        paidGeneration_ = generation_;
        events.onImpression.Invoke();
        events.onPaid.Invoke(ValueOf(format_));
    }

    DesktopDirectAds& sdk_;
    AdFormat format_;
    HouseAdView view_;
    bool loaded_ = false;
    bool shown_ = false;
    int generation_ = 0;
    int paidGeneration_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

bool DesktopDirectAds::DrawFill(AdFormat format) {
    const TestAdSettings settings = DesktopMediationAds::ReadSettings(format, &warned_);
    if (++loads_[format] <= settings.loadFailures) return false;
    if (settings.fillRate >= 1) return true;
    if (settings.fillRate <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(rng_) < settings.fillRate;
}

void DesktopDirectAds::Configure(const std::vector<std::string>&) {}

void DesktopDirectAds::Initialize(InitCallback onComplete) {
    const Json& ads = Settings::Current().Section("ads");
    double seconds = 0.2;
    if (auto it = ads.find("initSeconds"); it != ads.end() && it->is_number())
        seconds = std::clamp(it->get<double>(), 0.0, 60.0);
    After(alive_, seconds, [onComplete = std::move(onComplete)] {
        if (!AdServices::IsConnected()) {
            onComplete(std::nullopt);
            return;
        }
        onComplete(std::vector<AdapterStatus>{{"HouseAds", "Ready"}});
    });
}

void DesktopDirectAds::Load(DirectAdKind kind, const std::string&, DirectLoadCallback onLoaded) {
    const AdFormat format = FormatOf(kind);
    const TestAdSettings settings = DesktopMediationAds::ReadSettings(format, &warned_);
    const bool fill = AdServices::IsConnected() && DrawFill(format);
    std::shared_ptr<int>& shows = shows_[format];
    if (!shows) shows = std::make_shared<int>(0);
    After(alive_, settings.latencySeconds, [kind, fill, shows, onLoaded = std::move(onLoaded)] {
        if (fill)
            onLoaded(std::make_shared<HouseFullScreenAd>(kind, shows), std::nullopt);
        else
            onLoaded(nullptr, std::string("No fill"));
    });
}

std::unique_ptr<DirectBannerView> DesktopDirectAds::CreateBannerView(const std::string&, DirectBannerSize size,
                                                                     AdViewPosition position) {
    return std::make_unique<HouseBannerView>(*this, size, position);
}

void DesktopDirectAds::LoadNative(const std::string&, NativeCallback onLoaded) {
    const TestAdSettings settings = DesktopMediationAds::ReadSettings(AdFormat::Native, &warned_);
    const bool fill = AdServices::IsConnected() && DrawFill(AdFormat::Native);
    After(alive_, settings.latencySeconds, [fill, onLoaded = std::move(onLoaded)] {
        const HouseAdLook look = HouseAdLook::Load();
        if (fill)
            onLoaded(DirectNativeAd{look.nativeHeadline, look.nativeAdvertiser, look.nativeCallToAction, "icon",
                                    "adchoices", "image"},
                     std::nullopt);
        else
            onLoaded(std::nullopt, std::string("No fill"));
    });
}
