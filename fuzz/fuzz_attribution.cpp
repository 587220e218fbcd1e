// Fuzzes the attribution service's conversion record and app-open record as the game receives them.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "fuzz/FuzzHarness.h"
#include "liveops/AppsFlyerManager.h"
#include "liveops/AttributionManager.h"
#include "platform/PlatformServices.h"

#include <algorithm>

namespace {

/// Drops what the service would log, so nothing an input allocates outlives it (each input that keeps
/// memory makes libFuzzer scan for leaks).
class QuietAttribution : public AttributionService {
public:
    void Init(const std::string&, const std::string&, AttributionReceiver) override {}
    void Start() override {}
    std::string GetDeviceId() override { return "fuzz"; }
    void SendEvent(const std::string&) override {}
    void LogAdRevenue(const AttributionAdRevenue&) override {}
    void Log(const std::string&, const std::string&) override {}
};

struct Managers {
    AttributionManager* attribution = nullptr;
    AppsFlyerManager* appsFlyer = nullptr;
};

Managers& Get() {
    static Managers m = [] {
        Fuzz::HeadlessEngine();
        PlatformServices::InstallAttribution(std::make_unique<QuietAttribution>());
        GameObject* services = GameObject::Create("Services");
        Managers made;
        made.appsFlyer = services->AddComponent<AppsFlyerManager>();
        made.attribution = services->AddComponent<AttributionManager>();
        made.attribution->_isDebug = false;
        // As after a successful fetch of the paid-source list.
        made.attribution->rawNonOrganicSources = {"googleadwords_int", "Facebook Ads", "tiktokglobal_int",
                                                  ""};
        made.attribution->isRemoteConfigReady = true;
        return made;
    }();
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Managers& m = Get();
    const std::string text = Fuzz::Text(data, size);

    // A first install: the decision is made from this record in the next routine pass.
    AttributionManager::SetIsCheckedUserOrganic(false);
    m.attribution->OnConversionDataSuccess(text);
    Fuzz::HeadlessEngine().Step();
    Fuzz::Check(AttributionManager::IsCheckedUserOrganic(), "the decision is made and stored");
    const auto& paid = m.attribution->rawNonOrganicSources;
    const bool listed = std::find(paid.begin(), paid.end(), AttributionManager::MediaSource()) != paid.end();
    Fuzz::Check(AttributionManager::IsUserOrganic() == !listed, "paid exactly when the source is listed");

    m.appsFlyer->onAppOpenAttribution(text);
    return 0;
}
