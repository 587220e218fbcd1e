// Banner on while the screen is up, off when it goes.
#include "ads/BannerAdsLoader.h"

#include "ads/AdsManager.h"

void BannerAdsLoader::OnEnable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void BannerAdsLoader::OnDisable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}
