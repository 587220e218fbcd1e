// A mediation SDK for tests: readiness, fills, failures, rewards and closes happen as the test scripts them.
#pragma once

#include "platform/ads/MediationAds.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// Loads and the start-up answer on the main thread in a later frame; shows, closes and rewards answer at
/// once, inside the call, as the SDK would deliver them on the main thread. Records what the game asked.
class ScriptedMediationAds : public MediationAdsService {
public:
    enum class LoadAnswer {
        Fill,    // loaded: the format becomes ready
        Fail,    // load failed
        Silent,  // no answer until the test calls FinishLoad
    };
    enum class ShowAnswer {
        Manual,                 // displayed and paid; the test ends it (Close, GrantReward, FailDisplay)
        Complete,               // displayed, paid, rewarded (rewarded format) and closed within the show
        CompleteWithoutReward,  // displayed, paid and closed; no reward
        FailToDisplay,          // display failed within the show
    };

    /// One full-screen format's script and what happened to it.
    struct FullScreenScript {
        bool ready = false;
        /// Ready whatever was loaded or shown (the convenience stub).
        bool alwaysReady = false;
        /// Answers to the next loads, in order; `defaultLoadAnswer` once empty.
        std::deque<LoadAnswer> loadAnswers;
        LoadAnswer defaultLoadAnswer = LoadAnswer::Fill;
        /// Real seconds from a load request to its answer (0: the next frame).
        double loadLatencySeconds = 0;
        ShowAnswer showAnswer = ShowAnswer::Manual;

        /// `Time::realtimeSinceStartup` of every load request.
        std::vector<double> loadTimes;
        /// Placement of every show that displayed.
        std::vector<std::string> shownPlacements;
        int showRequests = 0;
        /// A displayed advertisement not yet closed.
        bool showing = false;
        MediationAdInfo showingInfo;
        int silentLoads = 0;
    };

    struct ViewScript {
        int createCount = 0;
        std::string adUnitId;
        AdViewPosition position = AdViewPosition::BottomCenter;
        /// Set by the dp form of UpdateMRecPosition; cleared by the enumerated one.
        bool hasDpPosition = false;
        float xDp = 0, yDp = 0;
        bool visible = false;
        bool loaded = false;
        std::map<std::string, std::string> extras;
        /// Screen pixels; negative until set.
        float width = -1;
        int showCalls = 0;
        int hideCalls = 0;
        /// Answer to each create; `defaultLoadAnswer` once empty (Silent: never loads).
        std::deque<LoadAnswer> loadAnswers;
        LoadAnswer defaultLoadAnswer = LoadAnswer::Fill;
    };

    /// Installs a stub into the registry for tests that only need ads to answer: started at once, every
    /// full-screen format always ready, an interstitial completes at once, a rewarded one grants its reward
    /// at once (or never, closing without it).
    static ScriptedMediationAds* InstallInstant(bool grantRewards = true);

    /// False: the start-up waits for `CompleteInitialization`.
    bool initializeOnRequest = true;
    std::string networkName = "ScriptedNetwork";
    /// US dollars paid by every displayed full-screen impression.
    double impressionRevenue = 0.0025;

    FullScreenScript interstitialScript;
    FullScreenScript rewardedScript;
    ViewScript bannerScript;
    ViewScript mrecScript;

    FullScreenScript& Script(AdFormat format);
    ViewScript& View(AdFormat format);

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

    // What the test makes the SDK do now.
    /// Raises the initialised notification (once).
    void CompleteInitialization();
    /// Answers the oldest silent load of a format.
    void FinishLoad(AdFormat format, bool fill);
    /// Closes the full-screen advertisement on screen.
    void Close(AdFormat format);
    /// The rewarded advertisement on screen (or, `evenIfClosed`, the last one) pays its reward.
    void GrantReward(bool evenIfClosed = false);
    /// The show on screen (or the last one asked for) reports a display failure and is over.
    void FailDisplay(AdFormat format, const std::string& message = "scripted display failure");
    void Click(AdFormat format);
    /// A revenue notification for any format, e.g. a banner impression.
    void PayRevenue(AdFormat format, double revenue, const std::string& placement = "");

    int initializeRequests() const { return initializeRequests_; }
    const std::string& userId() const { return userId_; }

private:
    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void AnswerLoad(AdFormat format, const std::string& adUnitId, LoadAnswer answer);
    void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position);
    MediationAdInfo Info(AdFormat format, const std::string& adUnitId, const std::string& placement,
                         double revenue = 0) const;

    bool initialized_ = false;
    bool initPosted_ = false;
    int initializeRequests_ = 0;
    std::string userId_;
    std::map<AdFormat, std::deque<std::string>> silentUnits_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
