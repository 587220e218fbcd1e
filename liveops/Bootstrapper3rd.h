// The start-up hook that creates the "Services" holder of the service managers before the first scene.
#pragma once

#include <functional>

class GameObject;
class Transform;

/// The "Services" template is one root object carrying, in this order, `FirebaseInitialize`,
/// `RemoteConfigControl`, `AnalyticsManager`, `AppsFlyerManager`, `AttributionManager`, then whatever the
/// added parts put on it. The advertising code adds its managers with `AddServicesPart` (before the
/// start-up hooks run), e.g. `Bootstrapper3rd::AddServicesPart([](GameObject& s) {
/// s.AddComponent<AdsManager>(); })`; parts run in the order added and are reset with every engine.
class Bootstrapper3rd {
public:
    static constexpr const char* kServicesTemplate = "Services";

    /// Instantiates "Services" and keeps it through scene loads; returns it (null when the template is
    /// missing, with an error logged).
    static GameObject* Execute();

    /// Registers the "Services" template and `Execute` as a start-up hook (once per engine).
    static void RegisterStartup();

    /// Adds managers to the template; they are added after the live-operations ones.
    static void AddServicesPart(std::function<void(GameObject&)> part);

    /// The template's builder.
    static GameObject* BuildServices(Transform* parent);
};

namespace liveops {
/// For the app: registers the live-operations start-up (see `Bootstrapper3rd::RegisterStartup`).
inline void RegisterStartup() {
    Bootstrapper3rd::RegisterStartup();
}
}  // namespace liveops
