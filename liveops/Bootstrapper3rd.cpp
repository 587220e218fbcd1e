// The "Services" template and its start-up hook.
#include "liveops/Bootstrapper3rd.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "liveops/AnalyticsManager.h"
#include "liveops/AppsFlyerManager.h"
#include "liveops/AttributionManager.h"
#include "liveops/FirebaseInitialize.h"
#include "liveops/RemoteConfigControl.h"

#include <vector>

namespace {

// Holds the added parts and the registration flag behind the "Services" object, and builds that
// object at start-up. RegisterStartup ties the builder to the template name and adds a hook; the
// hook runs Execute, which instantiates the template and so calls BuildServices. Parts must be
// added before that to be on the object.
struct StartupState {
    std::vector<std::function<void(GameObject&)>> parts;
    bool registered = false;
};

// Built on first use, so it can be reached during static initialisation whatever the order of the
// source files.
StartupState& State() {
    static StartupState s;
    return s;
}

// The variable exists to run the registration at load time; the reset clears the flag too, so
// RegisterStartup works again afterwards.
const bool registered = (ProcessState::Register([] { State() = StartupState{}; }), true);

}  // namespace

GameObject* Bootstrapper3rd::BuildServices(Transform* parent) {
    GameObject* services = GameObject::Create(kServicesTemplate, parent);
    services->AddComponent<FirebaseInitialize>();
    services->AddComponent<RemoteConfigControl>()->_remoteVariableInfoSO = RemoteVariableInfoSO::Load();
    services->AddComponent<AnalyticsManager>();
    services->AddComponent<AppsFlyerManager>();
    services->AddComponent<AttributionManager>();
    // Copy: a part may add further parts for the next instantiation.
    auto parts = State().parts;
    for (auto& part : parts)
        part(*services);
    return services;
}

GameObject* Bootstrapper3rd::Execute() {
    GameObject* services = Prefabs::Instantiate(kServicesTemplate);
    if (!services) return nullptr;
    GameObject::DontDestroyOnLoad(services);
    return services;
}

void Bootstrapper3rd::RegisterStartup() {
    if (State().registered) return;
    State().registered = true;
    Prefabs::Register(kServicesTemplate, &Bootstrapper3rd::BuildServices);
    StartupHooks::Add([] { Execute(); });
}

void Bootstrapper3rd::AddServicesPart(std::function<void(GameObject&)> part) {
    State().parts.push_back(std::move(part));
}
