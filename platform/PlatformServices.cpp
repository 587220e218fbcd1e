// The service registry, reset with every engine.
#include "platform/PlatformServices.h"

#include "engine/base/ProcessState.h"
#include "platform/DesktopAnalytics.h"
#include "platform/DesktopAttribution.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/Settings.h"

namespace {

// Holds one instance of each platform service for the whole process. InstallDesktop loads the
// settings and fills all three slots; an accessor that finds its slot empty creates the desktop
// version, so callers always get a reference. The setters replace a slot and destroy what it held.
// A callback registered with ProcessState empties them all.
struct Installed {
    std::unique_ptr<RemoteConfigService> remoteConfig;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<AttributionService> attribution;
};

Installed& State() {
    // Built on first call, so it does not depend on the order in which source files initialise
    // their statics.
    static Installed s;
    return s;
}

const bool registered = (ProcessState::Register([] {
                             auto& s = State();
                             // Destroying the desktop remote config joins its HTTP threads, so
                             // this line can wait briefly.
                             s.remoteConfig.reset();
                             s.analytics.reset();
                             s.attribution.reset();
                         }),
                         true);

}  // namespace

bool PlatformServices::InstallDesktop(const DesktopServicesOptions& options) {
    // A failed load is only reported through the result; the services are installed regardless.
    const bool ok = Settings::Load(options.settingsFile);
    // Applied after Load so that the option has the last word over the settings file.
    if (options.remoteConfig) Settings::SetRemoteConfigSource(*options.remoteConfig);
    SetRemoteConfig(std::make_unique<DesktopRemoteConfigService>());
    // The file path is fixed when the service is built, so the settings must be loaded by now.
    SetAnalytics(std::make_unique<DesktopAnalyticsService>(DesktopAnalyticsService::DefaultFile()));
    SetAttribution(std::make_unique<DesktopAttributionService>());
    return ok;
}

RemoteConfigService& PlatformServices::RemoteConfig() {
    auto& s = State();
    if (!s.remoteConfig) s.remoteConfig = std::make_unique<DesktopRemoteConfigService>();
    return *s.remoteConfig;
}

AnalyticsService& PlatformServices::Analytics() {
    auto& s = State();
    if (!s.analytics)
        s.analytics = std::make_unique<DesktopAnalyticsService>(DesktopAnalyticsService::DefaultFile());
    return *s.analytics;
}

AttributionService& PlatformServices::Attribution() {
    auto& s = State();
    // A service created here has not been initialised: the caller must still call Init before
    // Start.
    if (!s.attribution) s.attribution = std::make_unique<DesktopAttributionService>();
    return *s.attribution;
}

// Pointers and references to the old service end here; passing null makes the next accessor build
// a desktop one.
void PlatformServices::SetRemoteConfig(std::unique_ptr<RemoteConfigService> service) {
    State().remoteConfig = std::move(service);
}
void PlatformServices::SetAnalytics(std::unique_ptr<AnalyticsService> service) {
    State().analytics = std::move(service);
}
void PlatformServices::SetAttribution(std::unique_ptr<AttributionService> service) {
    State().attribution = std::move(service);
}
