// Names of the advertising formats and positions.
#include "platform/ads/AdTypes.h"

// Turns the advertising enums into fixed text, one switch per enum. The results are string
// literals, so callers may keep the pointers and must not free them. Neither switch has a default
// case, which lets a compiler warn when a new enumerator has no name.
const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Mrec:
            return "MREC";
        case AdFormat::AppOpen:
            return "APPOPEN";
        case AdFormat::Native:
            return "NATIVE";
    }
    return "UNKNOWN";
}

const char* AdViewPositionName(AdViewPosition position) {
    switch (position) {
        case AdViewPosition::TopLeft:
            return "TopLeft";
        case AdViewPosition::TopCenter:
            return "TopCenter";
        case AdViewPosition::TopRight:
            return "TopRight";
        case AdViewPosition::CenterLeft:
            return "CenterLeft";
        case AdViewPosition::Centered:
            return "Centered";
        case AdViewPosition::CenterRight:
            return "CenterRight";
        case AdViewPosition::BottomLeft:
            return "BottomLeft";
        case AdViewPosition::BottomCenter:
            return "BottomCenter";
        case AdViewPosition::BottomRight:
            return "BottomRight";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; callers
    // never get null.
    return "Unknown";
}
