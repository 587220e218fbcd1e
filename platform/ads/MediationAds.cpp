// Format lookup of the mediation notifications.
#include "platform/ads/MediationAds.h"

// Returns the service's own event set by reference, so raisers and listeners meet on the same
// object. Native, like any unlisted value, ends in appOpen.
MediationFormatEvents& MediationAdsService::EventsOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::Banner:
            return banner;
        case AdFormat::Mrec:
            return mrec;
        case AdFormat::AppOpen:
        case AdFormat::Native:
            break;
    }
    return appOpen;
}
