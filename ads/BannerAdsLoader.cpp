// Banner on while the screen is up, off when it goes.
#include "ads/BannerAdsLoader.h"

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"

void BannerAdsLoader::OnEnable() {
    // The direct SDK's banner cycle, when it runs, decides between its collapsible banner and the
    // mediation one (the mediation one alone while collapsible banners are switched off).
    if (AdmobManager* admob = AdmobManager::Instance())
        admob->ShowBanner();
    else if (AdsManager* ads = AdsManager::Instance())
        ads->ShowBanner();
}

void BannerAdsLoader::OnDisable() {
    if (AdmobManager* admob = AdmobManager::Instance())
        admob->HideBanner();
    else if (AdsManager* ads = AdsManager::Instance())
        ads->HideBanner();
}
