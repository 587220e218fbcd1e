// Where advertising code reaches its phone-side services: the app gets desktop ones, tests install scripted.
#pragma once

#include "platform/ads/Consent.h"
#include "platform/ads/DirectAds.h"
#include "platform/ads/HouseAdPresenter.h"
#include "platform/ads/NativeOverlay.h"
#include "platform/ads/MediationAds.h"
#include "platform/ads/Reachability.h"

#include <memory>

/// Emptied whenever an engine is created. A service asked for before one is installed is made on first use:
/// the desktop house-ad mediation and direct SDK, the house-ad presenter (drawn in a window, the headless one that waits
/// each show out in runs without one; a test may install the drawn one headless too), and
/// reachability from the machine's interfaces (a settable "local network" in headless runs, so tests do
/// not depend on the machine). Install services before creating the code that listens to them: listeners
/// stay attached to the instance they found.
class AdServices {
public:
    /// Takes ownership and returns the installed service, typed as given, for tests to script.
    template <class T>
    static T* InstallMediation(std::unique_ptr<T> service) {
        T* raw = service.get();
        SetMediation(std::move(service));
        return raw;
    }
    template <class T>
    static T* InstallDirect(std::unique_ptr<T> service) {
        T* raw = service.get();
        SetDirect(std::move(service));
        return raw;
    }
    template <class T>
    static T* InstallConsent(std::unique_ptr<T> service) {
        T* raw = service.get();
        SetConsent(std::move(service));
        return raw;
    }
    template <class T>
    static T* InstallOverlay(std::unique_ptr<T> bridge) {
        T* raw = bridge.get();
        SetOverlay(std::move(bridge));
        return raw;
    }
    template <class T>
    static T* InstallPresenter(std::unique_ptr<T> presenter) {
        T* raw = presenter.get();
        SetPresenter(std::move(presenter));
        return raw;
    }
    template <class T>
    static T* InstallReachability(std::unique_ptr<T> service) {
        T* raw = service.get();
        SetReachability(std::move(service));
        return raw;
    }

    static MediationAdsService& Mediation();
    /// The direct SDK (app-open, back-fill, its banner slots, native advertisements).
    static DirectAdsService& Direct();
    static HouseAdPresenter& Presenter();
    /// The desktop consent stand-in unless one is installed.
    static ConsentService& Consent();
    /// The native-ad overlay bridge (the desktop one logs its calls in the data folder).
    static NativeOverlayBridge& Overlay();
    static ReachabilityService& Reachability();
    /// Any reachability at all, as the installed service reports it now.
    static bool IsConnected() { return Reachability().Current() != NetworkReachability::NotReachable; }

private:
    static void SetMediation(std::unique_ptr<MediationAdsService> service);
    static void SetDirect(std::unique_ptr<DirectAdsService> service);
    static void SetConsent(std::unique_ptr<ConsentService> service);
    static void SetOverlay(std::unique_ptr<NativeOverlayBridge> bridge);
    static void SetPresenter(std::unique_ptr<HouseAdPresenter> presenter);
    static void SetReachability(std::unique_ptr<ReachabilityService> service);
};
