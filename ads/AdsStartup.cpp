// The advertising managers' place on the "Services" object.
#include "ads/AdsStartup.h"

#include "ads/AdmobAOAManager.h"
#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "ads/GoogleMobileAdsController.h"
#include "ads/MrecBannerController.h"
#include "ads/NativeBannerController.h"
#include "engine/base/ProcessState.h"
#include "engine/core/GameObject.h"
#include "liveops/Bootstrapper3rd.h"

namespace {

// Queues one part with the bootstrapper, and that part builds the advertising components when it
// is handed the "Services" object. The policy is added first because its back-fill switches and
// the direct SDK connection both need it.
bool& Registered() {
    static bool registered = false;
    return registered;
}

// The comma expression makes the registration run during static initialisation and leaves `true`
// as the constant's value. Clearing the flag lets a later `RegisterStartup` add its part again.
const bool resetRegistered = (ProcessState::Register([] { Registered() = false; }), true);

}  // namespace

namespace ads {

void RegisterStartup() {
    if (Registered()) return;
    Registered() = true;
    Bootstrapper3rd::AddServicesPart([](GameObject& services) {
        AdsManager* policy = services.AddComponent<AdsManager>();
        // The direct SDK stands in when the mediation one has nothing ready.
        policy->_isUseAdmobIntersBackFill = true;
        policy->_isUseAdmobRewardBackFill = true;
        services.AddComponent<AdmobManager>();
        services.AddComponent<AdmobAOAManager>();
        ads::ConnectDirectSdk(*policy);
        services.AddComponent<GoogleMobileAdsController>();
        NativeBannerController* native = services.AddComponent<NativeBannerController>();
        GameObject* view = GameObject::Create("NativeBannerView", services.transform());
        // Switched off before the view component goes on, so the view is never attached to an
        // active object.
        view->SetActive(false);
        native->nativeBannerView = view->AddComponent<NativeBannerAdView>();
        services.AddComponent<MrecBannerController>();
    });
}

}  // namespace ads
