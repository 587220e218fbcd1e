// App-open advertisement loads, expiry and shows, and the policy's hand-overs to the direct SDK.
#include "ads/AdmobAOAManager.h"

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/ads/AdServices.h"

// Keeps at most one loaded app-open advertisement and gates its showing on the SDK's own check and
// an expiry time. A load first drops the held advertisement, and its answer arrives later in
// OnLoaded, which stores the new one, stamps its expiry and connects its events. Closing the
// advertisement starts the next load and tells AdsManager the close time. Two stateless adapters
// at the end let the placement policy reach this manager and AdmobManager without holding either
// of them.
void AdmobAOAManager::Awake() {
    AwakeSingleton();
}

void AdmobAOAManager::OnDestroy() {
    _connections.DisconnectAll();
    Singleton<AdmobAOAManager>::OnDestroy();
}

std::string AdmobAOAManager::GetID() {
    return AdmobManager::RemoteUnit(EnumRemoteVariable::OPEN_AD_UNIT_ID, "appOpen");
}

// Handlers are disconnected before the advertisement is destroyed, so nothing it raises while
// going away reaches them. With nothing held this does nothing, which lets LoadAd call it
// unconditionally.
void AdmobAOAManager::DestroyAd() {
    if (!_appOpenAd) return;
    Debug::Log("Destroying app open ad.");
    _connections.DisconnectAll();
    _appOpenAd->Destroy();
    _appOpenAd.reset();
}

void AdmobAOAManager::LogResponseInfo() const {
    if (_appOpenAd) Debug::Log("App open ad response : " + _appOpenAd->ResponseInfo());
}

void AdmobAOAManager::LoadAd() {
    DestroyAd();
    Debug::Log("Loading app open ad.");
    // The answer may arrive after this component is gone, so the callback holds a Ref and checks
    // it before touching the manager.
    Ref<AdmobAOAManager> self(this);
    AdServices::Direct().Load(DirectAdKind::AppOpen, GetID(),
                              [self](std::shared_ptr<DirectFullScreenAd> ad, std::optional<std::string> error) {
                                  if (self) self->OnLoaded(std::move(ad), std::move(error));
                              });
}

// On either failure path the slot stays empty, because LoadAd has already destroyed the previous
// advertisement; IsReadyToShow then returns false until a later load succeeds.
void AdmobAOAManager::OnLoaded(std::shared_ptr<DirectFullScreenAd> ad, std::optional<std::string> error) {
    if (error) {
        Debug::LogError("App open ad failed to load an ad with error : " + *error);
        return;
    }
    if (!ad) {
        Debug::LogError("Unexpected error: App open ad load event fired with  null ad and null error.");
        return;
    }
    Debug::Log("App open ad loaded with response : " + ad->ResponseInfo());
    _appOpenAd = std::move(ad);
    // Age counts from the load, not from the request: loaded at 10:00, the advertisement can be
    // shown until just before 14:00.
    _expireTime = Clock::Now().AddSeconds(TIMEOUT);
    DirectAdEvents& e = _appOpenAd->events;
    _connections += e.onPaid.Connect([](const DirectAdValue& value) {
        Debug::Log("App open ad paid {0} {1}.", value.valueMicros, value.currencyCode);
        AdmobManager::LogAdRevenueAdmob(value, "");
    });
    _connections += e.onImpression.Connect([] { Debug::Log("App open ad recorded an impression."); });
    _connections += e.onClicked.Connect([] { Debug::Log("App open ad was clicked."); });
    _connections += e.onOpened.Connect([] { Debug::Log("App open ad full screen content opened."); });
    _connections += e.onClosed.Connect([this] {
        Debug::Log("App open ad full screen content closed.");
        LoadAd();
        if (AdsManager* ads = AdsManager::Instance()) ads->TimeCloseAOA = Clock::UtcNow();
    });
    _connections += e.onFailedToOpen.Connect([](const std::string& reason) {
        Debug::LogError("App open ad failed to open full screen content with error : " + reason);
    });
}

// The expiry comparison is strict, so an advertisement exactly TIMEOUT seconds old is already
// refused.
bool AdmobAOAManager::IsReadyToShow() const {
    return _appOpenAd && _appOpenAd->CanShow() && Clock::Now() < _expireTime;
}

void AdmobAOAManager::ShowAd() {
    if (!IsReadyToShow()) {
        Debug::LogError("App open ad is not ready yet.");
        return;
    }
    Debug::Log("Showing app open ad.");
    _appOpenAd->Show(nullptr);
}

namespace {

// Looks the manager up on each call instead of keeping a pointer, so it may be installed before
// the manager wakes. Without a manager the request, callbacks included, goes to NullBackfillAds.
class DirectBackfill : public BackfillAds {
public:
    void ShowInterstitial(std::function<void()> actionDone, const std::string& placement,
                          bool ignoreCapping) override {
        if (AdmobManager* m = AdmobManager::Instance())
            m->ShowInterstitial(std::move(actionDone), placement, ignoreCapping);
        else
            NullBackfillAds().ShowInterstitial(std::move(actionDone), placement, ignoreCapping);
    }
    void ShowRewarded(std::function<void()> callBack, std::function<void()> onClose,
                      const std::string& placement) override {
        if (AdmobManager* m = AdmobManager::Instance())
            m->ShowRewarded(std::move(callBack), std::move(onClose), placement);
        else
            NullBackfillAds().ShowRewarded(std::move(callBack), std::move(onClose), placement);
    }
};

// A missing manager counts as not ready, and Show then does nothing.
class DirectAppOpen : public AppOpenAds {
public:
    bool IsAdReady() override {
        AdmobAOAManager* aoa = AdmobAOAManager::I();
        return aoa && aoa->IsReadyToShow();
    }
    void Show() override {
        if (AdmobAOAManager* aoa = AdmobAOAManager::I()) aoa->ShowAd();
    }
};

}  // namespace

namespace ads {

// The policy receives ownership of both adapters.
void ConnectDirectSdk(AdsManager& policy) {
    policy.SetBackfill(std::make_unique<DirectBackfill>());
    policy.SetAppOpenAds(std::make_unique<DirectAppOpen>());
}

}  // namespace ads
