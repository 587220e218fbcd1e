// The desktop mediation SDK: house test advertisements whose fill, latency and failures come from settings.
#pragma once

#include "platform/ads/MediationAds.h"

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

/// How one format's house advertisements behave: settings "ads.testAds.<format key>".
struct TestAdSettings {
    /// Share of loads that fill, 0..1.
    double fillRate = 1;
    /// Real seconds from a request to its answer, 0..60.
    double latencySeconds = 0.5;
    /// The first this many loads of the run fail, then `fillRate` decides.
    int loadFailures = 0;
    /// The first this many shows of the run fail to display.
    int showFailures = 0;
    /// US dollars reported per impression.
    double revenue = 0;
};

/// Settings (all under "ads"): "initSeconds" (start-up latency), "testAds" per format key ("interstitial",
/// "rewarded", "banner", "mrec", "native", "appOpen"; see `TestAdSettings`), "houseAds":
/// "interstitialSeconds" (the close button's countdown) and "rewardedSeconds" (the watch time that earns the
/// reward). They are read at each request, so a test may change them between requests. A malformed value logs
/// one warning and takes its default. Full-screen shows go to `AdServices::Presenter()` and hold the game's
/// pause (`GamePause::kFullScreenAd`) until they close; without a connection the start does not complete and
/// loads fail. Banners and medium rectangles keep their state (`ViewState`) and report every change of it to
/// the presenter, which draws them.
class DesktopMediationAds : public MediationAdsService {
public:
    struct ViewState {
        bool created = false;
        bool loaded = false;
        /// Counts the loads that filled; the presenter takes a new one on a visible view for a refresh.
        int creative = 0;
        bool visible = false;
        AdViewPosition position = AdViewPosition::BottomCenter;
        bool hasDpPosition = false;
        float xDp = 0, yDp = 0;
        /// Screen pixels; negative: the SDK's own width.
        float width = -1;
        std::map<std::string, std::string> extras;
    };

    static const char* SettingsKey(AdFormat format);
    /// The settings of a format, checked; `warned` collects the keys already reported.
    static TestAdSettings ReadSettings(AdFormat format, std::set<std::string>* warned = nullptr);
    /// "ads.houseAds": the rewarded watch time for a rewarded format, else the interstitial countdown.
    static double ShowSeconds(AdFormat format, std::set<std::string>* warned = nullptr);

    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void LoadRewarded(const std::string& adUnitId) override;
    bool IsRewardedReady(const std::string& adUnitId) const override;
    void ShowRewarded(const std::string& adUnitId, const std::string& placement) override;

    void CreateBanner(const std::string& adUnitId, AdViewPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerWidth(const std::string& adUnitId, float width) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) override;

    void CreateMRec(const std::string& adUnitId, AdViewPosition position) override;
    void ShowMRec(const std::string& adUnitId) override;
    void HideMRec(const std::string& adUnitId) override;
    void UpdateMRecPosition(const std::string& adUnitId, AdViewPosition position) override;
    void UpdateMRecPosition(const std::string& adUnitId, float xDp, float yDp) override;

    const ViewState& bannerState() const { return banner_; }
    const ViewState& mrecState() const { return mrec_; }
    const std::string& userId() const { return userId_; }

private:
    struct FullScreenState {
        bool ready = false;
        bool loading = false;
        bool showing = false;
        int loads = 0;
        int shows = 0;
    };
    FullScreenState& Slot(AdFormat format) {
        return format == AdFormat::Rewarded ? rewarded_ : interstitial_;
    }
    const FullScreenState& Slot(AdFormat format) const {
        return format == AdFormat::Rewarded ? rewarded_ : interstitial_;
    }
    ViewState& ViewOf(AdFormat format) { return format == AdFormat::Mrec ? mrec_ : banner_; }

    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void LoadView(AdFormat format, const std::string& adUnitId);
    void ShowView(AdFormat format, const std::string& adUnitId);
    /// Tells the presenter what the view of `format` now is.
    void ReportView(AdFormat format);
    /// Decides one load of a format: true when it fills.
    bool DrawFill(AdFormat format, const TestAdSettings& settings);
    /// Runs `fn` after `seconds` of real time unless this service has been replaced.
    void After(double seconds, std::function<void()> fn);
    MediationAdInfo Info(AdFormat format, const std::string& adUnitId, const std::string& placement,
                         double revenue = 0) const;

    bool initialized_ = false;
    bool initializing_ = false;
    std::string userId_;
    FullScreenState interstitial_;
    FullScreenState rewarded_;
    ViewState banner_;
    ViewState mrec_;
    std::map<AdFormat, int> viewLoads_;
    /// Bumped by every create, so the answer to a replaced view's load is dropped.
    std::map<AdFormat, int> viewGeneration_;
    std::map<AdFormat, bool> viewPaid_;
    std::set<std::string> warned_;
    /// Not the game's seeded generator: house fills must not shift the game's random draws.
    std::minstd_rand rng_{20270101u};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
