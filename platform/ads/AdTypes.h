// Vocabulary shared by the advertising services: formats, on-screen positions and what the SDKs report.
#pragma once

#include <string>

enum class AdFormat { Interstitial, Rewarded, Banner, Mrec, AppOpen, Native };

/// The SDK's name of a format as it reports it in revenue notifications ("INTER", "REWARDED", ...).
const char* AdFormatName(AdFormat format);

/// Where a banner or medium rectangle sits on the screen.
enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

const char* AdViewPositionName(AdViewPosition position);

/// One loaded or shown advertisement as a notification describes it.
struct MediationAdInfo {
    std::string adUnitId;
    /// The SDK's format name, see `AdFormatName`.
    std::string format;
    std::string networkName;
    /// The placement the show was given; empty for loads and for views.
    std::string placement;
    /// US dollars; 0 until the impression has been paid.
    double revenue = 0;
};

struct MediationErrorInfo {
    int code = 0;
    std::string message;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};
