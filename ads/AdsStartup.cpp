// Advertising start-up order and its place on the "Services" object.
#include "ads/AdsStartup.h"

#include "ads/AdsManager.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "liveops/Bootstrapper3rd.h"
#include "platform/GamePause.h"

namespace {

struct StartupState {
    std::function<void()> directSdkStart;
    bool resumed = false;
    bool directSdkStarted = false;
    bool registered = false;
};

StartupState& State() {
    static StartupState s;
    return s;
}

const bool registered = (ProcessState::Register([] { State() = StartupState{}; }), true);

}  // namespace

void AdsStartup::Start() {
    Run();
}

void AdsStartup::Run() {
    auto& s = State();
    if (!s.resumed) {
        s.resumed = true;
        // The consent pause ends here; another screen's pause (no connection, say) stays in force.
        GamePause::Release(GamePause::kConsent);
        if (!GamePause::IsHeld()) Time::timeScale = 1;
    }
    if (AdsManager* ads = AdsManager::Instance())
        ads->Init();
    else
        Debug::LogWarning("AdsStartup: no AdsManager; the mediation SDK is not started");
    if (s.directSdkStart && !s.directSdkStarted) {
        s.directSdkStarted = true;
        s.directSdkStart();
    }
}

void AdsStartup::SetDirectSdkStart(std::function<void()> start) {
    State().directSdkStart = std::move(start);
}

namespace ads {

void RegisterStartup() {
    if (State().registered) return;
    State().registered = true;
    Bootstrapper3rd::AddServicesPart([](GameObject& services) {
        services.AddComponent<AdsManager>();
        services.AddComponent<AdsStartup>();
    });
}

}  // namespace ads
