// Names the direct advertising SDK reports.
#include "platform/ads/DirectAds.h"

// Turns codes 1 to 3 into fixed names; zero, negative or unlisted codes give "UNKNOWN", so the
// result is never null.
const char* DirectPrecisionName(int32_t precision) {
    switch (precision) {
        case 1:
            return "ESTIMATED";
        case 2:
            return "PUBLISHER_PROVIDED";
        case 3:
            return "PRECISE";
        default:
            return "UNKNOWN";
    }
}
