// Where game code reaches the phone-side services: the app installs desktop ones, tests scripted ones.
#pragma once

#include "platform/AnalyticsService.h"
#include "platform/AttributionService.h"
#include "platform/RemoteConfigService.h"

#include <memory>
#include <optional>
#include <string>

struct DesktopServicesOptions {
    /// `--settings FILE`: overlaid on the default settings.
    std::optional<std::string> settingsFile;
    /// `--remote-config FILE|URL`: replaces the settings' remote-config source.
    std::optional<std::string> remoteConfig;
};

/// Emptied whenever an engine is created. A service asked for before one is installed is the desktop
/// implementation, made on first use from the settings in force, so code and tests that install nothing
/// still work.
class PlatformServices {
public:
    /// Reads the settings and installs the desktop implementation of every service (call once the engine
    /// exists, before the start-up hooks run). False when a settings file could not be used.
    static bool InstallDesktop(const DesktopServicesOptions& options = {});

    /// Takes ownership and returns the installed service, typed as given, for tests to script.
    template <class T>
    static T* InstallRemoteConfig(std::unique_ptr<T> service) {
        T* raw = service.get();
        SetRemoteConfig(std::move(service));
        return raw;
    }
    template <class T>
    static T* InstallAnalytics(std::unique_ptr<T> service) {
        T* raw = service.get();
        SetAnalytics(std::move(service));
        return raw;
    }
    template <class T>
    static T* InstallAttribution(std::unique_ptr<T> service) {
        T* raw = service.get();
        SetAttribution(std::move(service));
        return raw;
    }

    static RemoteConfigService& RemoteConfig();
    static AnalyticsService& Analytics();
    static AttributionService& Attribution();

private:
    static void SetRemoteConfig(std::unique_ptr<RemoteConfigService> service);
    static void SetAnalytics(std::unique_ptr<AnalyticsService> service);
    static void SetAttribution(std::unique_ptr<AttributionService> service);
};
