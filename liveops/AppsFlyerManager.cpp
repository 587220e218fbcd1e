// Attribution start-up and conversion callbacks.
#include "liveops/AppsFlyerManager.h"

#include "engine/base/Json.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"

#include <exception>

namespace {

// Starts the attribution service once, receives its callbacks and forwards the first conversion
// data to the game's listeners. Init hands the service a receiver whose lambdas lead back to the
// on... methods; these log through the service, and the conversion one also raises the static
// event. Each service call goes through Guarded, so an exception becomes an error line and the
// caller carries on.
template <class F>
void Guarded(const char* operation, F&& call) {
    try {
        call(PlatformServices::Attribution());
    } catch (const std::exception& e) {
        Debug::LogError("AppsFlyerManager: {} failed: {}", operation, e.what());
    } catch (...) {
        Debug::LogError("AppsFlyerManager: {} failed with an unknown error", operation);
    }
}

}  // namespace

void AppsFlyerManager::Awake() {
    if (!AwakeSingleton()) return;
    // A key set on the component beforehand wins over the settings.
    if (devKey.empty()) devKey = Settings::Current().attributionDevKey();
}

void AppsFlyerManager::Init() {
    if (_isStarted) return;
    // Set before the service is called, so an Init that throws is not tried again in this run.
    _isStarted = true;
    // The service may call back after this object is gone; each lambda tests the reference first
    // and then does nothing.
    Ref<AppsFlyerManager> self(this);
    AttributionReceiver receiver;
    receiver.onConversionDataSuccess = [self](const std::string& text) {
        if (self) self->onConversionDataSuccess(text);
    };
    receiver.onConversionDataFail = [self](const std::string& text) {
        if (self) self->onConversionDataFail(text);
    };
    receiver.onAppOpenAttribution = [self](const std::string& text) {
        if (self) self->onAppOpenAttribution(text);
    };
    receiver.onAppOpenAttributionFailure = [self](const std::string& text) {
        if (self) self->onAppOpenAttributionFailure(text);
    };
    const std::string appId = Settings::Current().appId();
    Guarded("Init", [&](AttributionService& s) {
        // The receiver is moved out, which is fine for a lambda that Guarded runs once. If Init
        // throws, Start is skipped.
        s.Init(devKey, appId, std::move(receiver));
        s.Start();
    });
}

void AppsFlyerManager::onConversionDataSuccess(const std::string& conversionData) {
    if (_isInit) return;
    // Set before the event is raised, so a repeated callback, even one arriving while listeners
    // run, is dropped.
    _isInit = true;
    Guarded("Log", [&](AttributionService& s) { s.Log("onConversionDataSuccess", conversionData); });
    OnConversionDataSuccess.Invoke(conversionData);
}

void AppsFlyerManager::onConversionDataFail(const std::string& error) {
    Guarded("Log", [&](AttributionService& s) { s.Log("onConversionDataFail", error); });
}

void AppsFlyerManager::onAppOpenAttribution(const std::string& attributionData) {
    Guarded("Log", [&](AttributionService& s) { s.Log("onAppOpenAttribution", attributionData); });
    // Parsed as the service documents it; nothing reads the fields yet.
    auto parsed = JsonUtil::Parse(attributionData);
    if (!parsed || !parsed->is_object())
        Debug::LogWarning("AppsFlyerManager: the app-open attribution is not a JSON object; ignored");
}

void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
    Guarded("Log", [&](AttributionService& s) { s.Log("onAppOpenAttributionFailure", error); });
}

void AppsFlyerManager::SendEvent(const std::string& eventName) {
    Guarded("SendEvent", [&](AttributionService& s) { s.SendEvent(eventName); });
}

void AppsFlyerManager::LogAdRevenue(const AttributionAdRevenue& revenue) {
    Guarded("LogAdRevenue", [&](AttributionService& s) { s.LogAdRevenue(revenue); });
}

// Returns an empty string when the service throws, since id is assigned only on success.
std::string AppsFlyerManager::GetDeviceId() {
    std::string id;
    Guarded("GetDeviceId", [&](AttributionService& s) { id = s.GetDeviceId(); });
    return id;
}
