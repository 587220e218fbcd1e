// A direct advertising SDK for tests: loads, shows, rewards, revenue and banner answers as the test scripts.
#pragma once

#include "platform/ads/DirectAds.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// Loads, banner loads and the start answer in a later frame (on the main thread); shows answer inside the
/// call. Records what the game asked for.
class ScriptedDirectAds : public DirectAdsService {
public:
    enum class LoadAnswer {
        Fill,
        Fail,
        /// Neither an advertisement nor an error.
        Empty,
        /// No answer at all.
        Silent,
    };
    enum class ShowAnswer {
        /// Opened, impression, paid, each reward, closed.
        Complete,
        /// Opened, impression and paid; the test closes it with `CloseShown`.
        Manual,
        FailToOpen,
    };

    struct FullScreenScript {
        std::deque<LoadAnswer> loadAnswers;
        LoadAnswer defaultLoadAnswer = LoadAnswer::Fill;
        ShowAnswer showAnswer = ShowAnswer::Complete;
        /// Rewards a completed rewarded show reports (an SDK may report one twice).
        int rewardsPerShow = 1;
        DirectAdValue value{1000, "USD", 3};

        /// `Time::realtimeSinceStartup` and unit of every load request.
        std::vector<double> loadTimes;
        std::vector<std::string> loadUnits;
        int shows = 0;
        /// The last advertisement handed out.
        std::shared_ptr<DirectFullScreenAd> last;
    };

    /// What became of one created banner view.
    struct BannerRecord {
        std::string adUnitId;
        DirectBannerSize size = DirectBannerSize::AnchoredAdaptive;
        AdViewPosition position = AdViewPosition::BottomCenter;
        /// The collapsible flag of every load request, in order.
        std::vector<bool> loads;
        std::vector<double> loadTimes;
        bool visible = false;
        bool destroyed = false;
        DirectBannerView* view = nullptr;
    };
    struct BannerScript {
        std::deque<LoadAnswer> loadAnswers;
        LoadAnswer defaultLoadAnswer = LoadAnswer::Fill;
        /// A filled collapsible request serves a collapsible banner.
        bool serveCollapsible = true;
        std::vector<std::shared_ptr<BannerRecord>> views;
    };

    /// Answers of successive starts, in order; then `defaultInitSucceeds`. Silent: never answers.
    std::deque<LoadAnswer> initAnswers;
    bool defaultInitSucceeds = true;
    int initializeRequests = 0;
    std::vector<std::string> testDeviceIds;
    int configureCalls = 0;

    FullScreenScript interstitial;
    FullScreenScript rewarded;
    FullScreenScript appOpen;
    BannerScript banners;
    std::deque<LoadAnswer> nativeAnswers;
    std::vector<std::string> nativeLoadUnits;

    FullScreenScript& Script(DirectAdKind kind);
    /// Closes the advertisement of `kind` shown with `ShowAnswer::Manual`.
    void CloseShown(DirectAdKind kind);
    /// Total load requests of a format since the start.
    int BannerLoads() const;

    void Configure(const std::vector<std::string>& testDeviceIds) override;
    void Initialize(InitCallback onComplete) override;
    void Load(DirectAdKind kind, const std::string& adUnitId, DirectLoadCallback onLoaded) override;
    std::unique_ptr<DirectBannerView> CreateBannerView(const std::string& adUnitId, DirectBannerSize size,
                                                       AdViewPosition position) override;
    void LoadNative(const std::string& adUnitId, NativeCallback onLoaded) override;

private:
    static LoadAnswer Next(std::deque<LoadAnswer>& answers, LoadAnswer fallback);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
