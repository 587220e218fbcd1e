// Starts the attribution service and passes its conversion data to the game once per run.
#pragma once

#include "core/Singleton.h"
#include "engine/base/Event.h"
#include "platform/AttributionService.h"

#include <string>

class AppsFlyerManager : public Singleton<AppsFlyerManager> {
public:
    /// The service's developer key; taken from the settings ("attribution.devKey") when left empty.
    std::string devKey;

    /// Raised once per run with the conversion data (JSON text).
    inline static StaticEvent<std::string> OnConversionDataSuccess;

    static AppsFlyerManager* Instance() { return m_Instance; }

    void Awake() override;

    /// Called by the advertising start-up once the mediation SDK is ready: initialises the service with
    /// the key, the app's identifier and this object as receiver, then starts it. Later calls do nothing.
    void Init();

    // Callbacks of the service, on the main thread.
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

    /// Funnel events ("af_" + step), ad revenue and the device id, guarded like analytics calls.
    static void SendEvent(const std::string& eventName);
    static void LogAdRevenue(const AttributionAdRevenue& revenue);
    static std::string GetDeviceId();

    bool isInit() const { return _isInit; }
    bool isStarted() const { return _isStarted; }

private:
    bool _isInit = false;
    bool _isStarted = false;
};
