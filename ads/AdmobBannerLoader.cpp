// A direct-SDK banner slot: creates, loads, shows, hides and destroys its view.
#include "ads/AdmobBannerLoader.h"

#include "ads/AdmobManager.h"
#include "engine/base/Log.h"
#include "platform/ads/AdServices.h"

// Wraps one banner view and forwards its load and full-screen events to whatever callbacks the
// owner has set. The unit id must be set before the view is created, since it is read only at
// creation; a changed id takes effect with the next view. Loading creates the view on demand and
// leaves it hidden, and showing is a separate call. The view's handlers capture this loader, so it
// must stay at the same address while a view exists.
void AdmobBannerLoader::CreateBannerView(DirectBannerSize adSize, AdViewPosition adPosition) {
    Debug::Log("Creating banner view : " + _slot);
    DestroyBanner();
    _bannerView = AdServices::Direct().CreateBannerView(_bannerAdUnitId, adSize, adPosition);
    DirectBannerView& v = *_bannerView;
    v.onLoaded.Connect([this](const std::string& response) {
        Debug::Log("Banner view loaded an ad with response : " + response);
        if (OnLoadSuccess) OnLoadSuccess();
    });
    v.onLoadFailed.Connect([this](const std::string& error) {
        Debug::LogError("Banner view failed to load an ad with error : " + error);
        if (OnLoadFail) OnLoadFail();
    });
    v.events.onPaid.Connect([](const DirectAdValue& value) {
        Debug::Log("Banner view paid {0} {1}.", value.valueMicros, value.currencyCode);
        AdmobManager::LogAdRevenueAdmob(value, "");
    });
    v.events.onImpression.Connect([] { Debug::Log("Banner view recorded an impression."); });
    v.events.onClicked.Connect([] { Debug::Log("Banner view was clicked."); });
    v.events.onOpened.Connect([this] {
        Debug::Log("Banner view full screen content opened.");
        if (OnContentOpen) OnContentOpen();
    });
    v.events.onClosed.Connect([this] {
        Debug::Log("Banner view full screen content closed.");
        if (OnContentClosed) OnContentClosed();
    });
    Debug::Log("Banner view created.");
}

// Size and position count only when a view is created here; an existing view keeps its own, so a
// caller that wants another position must call DestroyBanner first.
void AdmobBannerLoader::LoadBanner(DirectBannerSize adSize, AdViewPosition adPosition, bool isCollapsible) {
    if (!_bannerView) CreateBannerView(adSize, adPosition);
    Debug::Log("Loading banner ad.");
    _bannerView->Load(isCollapsible);
    // This also hides a banner that was on screen before a reload, so a caller that wants it to
    // stay visible has to call ShowBanner afterwards.
    _bannerView->Hide();
}

void AdmobBannerLoader::ShowBanner() {
    if (!_bannerView) return;
    Debug::Log("Showing banner view.");
    _bannerView->Show();
}

void AdmobBannerLoader::HideBanner() {
    if (!_bannerView) return;
    Debug::Log("Hiding banner view.");
    _bannerView->Hide();
}

void AdmobBannerLoader::DestroyBanner() {
    if (!_bannerView) return;
    Debug::Log("Destroying banner view.");
    _bannerView.reset();
}

bool AdmobBannerLoader::IsCollapsible() const {
    return _bannerView && _bannerView->IsCollapsible();
}
