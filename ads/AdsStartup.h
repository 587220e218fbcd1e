// Where the advertising managers join the "Services" object.
#pragma once

namespace ads {
/// For the app, before the start-up hooks run: puts `AdsManager`, `AdmobManager`, `AdmobAOAManager` and
/// `GoogleMobileAdsController`, `NativeBannerController` (its view on a child object) and
/// `MrecBannerController` on the "Services" object (after the live-operations managers) and hands
/// the policy's back-fill and app-open requests to the direct SDK. Registering twice adds them once.
void RegisterStartup();
}  // namespace ads
