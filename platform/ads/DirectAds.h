// The direct advertising SDK: its start, the full-screen advertisements it loads (app-open, back-fill
// interstitial and rewarded), its banner views and its native advertisements.
#pragma once

#include "engine/base/Event.h"
#include "platform/ads/AdTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// One impression's value as the SDK reports it.
struct DirectAdValue {
    /// Millionths of a unit of `currencyCode`.
    int64_t valueMicros = 0;
    /// ISO code, e.g. "USD", "EUR".
    std::string currencyCode;
    /// 0 unknown, 1 estimated, 2 publisher provided, 3 precise.
    int32_t precision = 0;
};

/// The SDK's name of a precision type: "UNKNOWN", "ESTIMATED", "PUBLISHER_PROVIDED", "PRECISE".
const char* DirectPrecisionName(int32_t precision);

struct DirectReward {
    std::string type;
    double amount = 0;
};

/// The notifications of one loaded advertisement or banner view, raised on the main thread.
struct DirectAdEvents {
    Event<const DirectAdValue&> onPaid;
    Event<> onImpression;
    Event<> onClicked;
    Event<> onOpened;
    Event<> onClosed;
    Event<const std::string& /*error*/> onFailedToOpen;
};

enum class DirectAdKind { Interstitial, Rewarded, AppOpen };

/// A loaded full-screen advertisement; shown at most once.
class DirectFullScreenAd {
public:
    virtual ~DirectFullScreenAd() = default;
    virtual bool CanShow() const = 0;
    /// `onReward` (rewarded only) when the reward is earned; an SDK may report it more than once.
    virtual void Show(std::function<void(const DirectReward&)> onReward) = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;

    DirectAdEvents events;
};

/// Exactly one answer per load: an advertisement, or an error text. Neither is the SDK's "unexpected" answer.
using DirectLoadCallback =
    std::function<void(std::shared_ptr<DirectFullScreenAd> ad, std::optional<std::string> error)>;

enum class DirectBannerSize {
    /// The full width of the screen, the SDK's adaptive height.
    AnchoredAdaptive,
    /// 300 x 250 dp.
    MediumRectangle,
};

/// One banner view: created hidden, loaded on request, shown and hidden by its owner.
class DirectBannerView {
public:
    virtual ~DirectBannerView() = default;
    /// A collapsible request carries the extra "collapsible" = "bottom".
    virtual void Load(bool collapsible) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// The loaded banner opens collapsible (the SDK may serve a plain one to a collapsible request).
    virtual bool IsCollapsible() const = 0;

    Event<const std::string& /*response*/> onLoaded;
    Event<const std::string& /*error*/> onLoadFailed;
    DirectAdEvents events;
};

/// What a native advertisement offers for the game to draw.
struct DirectNativeAd {
    std::string headline;
    std::string advertiser;
    std::string callToAction;
    /// Names of the icon, the ad-choices mark and the first image (drawn by the game's own widgets).
    std::string icon;
    std::string adChoices;
    std::string image;
};

/// Unit ids and test device ids are settings: implementations never write them to the debug log.
class DirectAdsService {
public:
    struct AdapterStatus {
        std::string name;
        std::string state;
    };
    using InitCallback = std::function<void(std::optional<std::vector<AdapterStatus>> status)>;
    using NativeCallback =
        std::function<void(std::optional<DirectNativeAd> ad, std::optional<std::string> error)>;

    /// The attribution service's identifier of this SDK (its ad-revenue records).
    static constexpr const char* kAttributionMediationId = "direct_ads_sdk";

    virtual ~DirectAdsService() = default;

    /// Pause while the app is in the background, raise events on the main thread, these test devices.
    virtual void Configure(const std::vector<std::string>& testDeviceIds) = 0;
    /// `onComplete` on the main thread: the adapters' states, or nullopt when the start failed.
    virtual void Initialize(InitCallback onComplete) = 0;
    virtual void Load(DirectAdKind kind, const std::string& adUnitId, DirectLoadCallback onLoaded) = 0;
    virtual std::unique_ptr<DirectBannerView> CreateBannerView(const std::string& adUnitId,
                                                               DirectBannerSize size,
                                                               AdViewPosition position) = 0;
    virtual void LoadNative(const std::string& adUnitId, NativeCallback onLoaded) = 0;
};
