// The advertising service registry, reset with every engine.
#include "platform/ads/AdServices.h"

#include "engine/base/ProcessState.h"
#include "engine/core/Time.h"
#include "platform/ads/DesktopDirectAds.h"
#include "platform/ads/DesktopHouseAdPresenter.h"
#include "platform/ads/DesktopMediationAds.h"

namespace {

// Holds the advertising services in one shared set of owning pointers. Each getter returns the
// instance in its slot, building a default first if the slot is empty, and each setter replaces
// what is there. The registered reset empties all slots, so the next request builds afresh.
// References handed out earlier do not survive a replacement or reset of their slot.
struct Installed {
    std::unique_ptr<MediationAdsService> mediation;
    std::unique_ptr<DirectAdsService> direct;
    std::unique_ptr<ConsentService> consent;
    std::unique_ptr<NativeOverlayBridge> overlay;
    std::unique_ptr<HouseAdPresenter> presenter;
    std::unique_ptr<ReachabilityService> reachability;
};

// A function-local static is built on first use, so the set exists whatever order static
// initialisers run in.
Installed& State() {
    static Installed s;
    return s;
}

// The comma expression registers the reset for its side effect and yields true, which gives the
// constant its value during static initialisation.
const bool registered = (ProcessState::Register([] {
                             auto& s = State();
                             s.mediation.reset();
                             s.direct.reset();
                             s.consent.reset();
                             s.overlay.reset();
                             s.presenter.reset();
                             s.reachability.reset();
                         }),
                         true);

}  // namespace

MediationAdsService& AdServices::Mediation() {
    auto& s = State();
    // Only an empty slot gets the default, so a service installed beforehand is kept.
    if (!s.mediation) s.mediation = std::make_unique<DesktopMediationAds>();
    return *s.mediation;
}

DirectAdsService& AdServices::Direct() {
    auto& s = State();
    if (!s.direct) s.direct = std::make_unique<DesktopDirectAds>();
    return *s.direct;
}

ConsentService& AdServices::Consent() {
    auto& s = State();
    if (!s.consent) s.consent = std::make_unique<DesktopConsent>();
    return *s.consent;
}

NativeOverlayBridge& AdServices::Overlay() {
    auto& s = State();
    if (!s.overlay) s.overlay = std::make_unique<DesktopNativeOverlay>();
    return *s.overlay;
}

HouseAdPresenter& AdServices::Presenter() {
    auto& s = State();
    if (!s.presenter) {
        // The mode is read only when the slot is filled; changing it later does not swap an
        // existing presenter.
        if (Application::isHeadless)
            s.presenter = std::make_unique<HeadlessHouseAdPresenter>();
        else
            s.presenter = std::make_unique<DesktopHouseAdPresenter>();
    }
    return *s.presenter;
}

ReachabilityService& AdServices::Reachability() {
    auto& s = State();
    // IsConnected comes through here too, so merely asking about the connection can create the
    // service.
    if (!s.reachability) {
        if (Application::isHeadless)
            s.reachability = std::make_unique<SettableReachability>();
        else
            s.reachability = std::make_unique<DesktopReachability>();
    }
    return *s.reachability;
}

void AdServices::SetMediation(std::unique_ptr<MediationAdsService> service) {
    // The assignment destroys the previous service; passing null leaves the slot empty, and the
    // next Mediation() call builds the desktop one.
    State().mediation = std::move(service);
}
void AdServices::SetDirect(std::unique_ptr<DirectAdsService> service) {
    State().direct = std::move(service);
}
void AdServices::SetConsent(std::unique_ptr<ConsentService> service) {
    State().consent = std::move(service);
}
void AdServices::SetOverlay(std::unique_ptr<NativeOverlayBridge> bridge) {
    State().overlay = std::move(bridge);
}
void AdServices::SetPresenter(std::unique_ptr<HouseAdPresenter> presenter) {
    State().presenter = std::move(presenter);
}
void AdServices::SetReachability(std::unique_ptr<ReachabilityService> service) {
    State().reachability = std::move(service);
}
