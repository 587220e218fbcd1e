// The install-attribution service: start-up, device id, funnel events, ad revenue and its callbacks.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

/// Callbacks the service raises on the main thread; an empty one is skipped. The texts are JSON (success
/// and app-open attribution) or an error message (the failures).
struct AttributionReceiver {
    std::function<void(const std::string&)> onConversionDataSuccess;
    std::function<void(const std::string&)> onConversionDataFail;
    std::function<void(const std::string&)> onAppOpenAttribution;
    std::function<void(const std::string&)> onAppOpenAttributionFailure;
};

/// One advertisement impression's revenue.
struct AttributionAdRevenue {
    std::string monetizationNetwork;
    std::string mediationNetwork;
    /// ISO currency code, e.g. "USD".
    std::string currency;
    double revenue = 0;
    std::vector<std::pair<std::string, std::string>> params;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;

    /// Stores the key, the app's identifier and the receiver of the callbacks; nothing is sent yet.
    virtual void Init(const std::string& devKey, const std::string& appId, AttributionReceiver receiver) = 0;
    /// Starts the session; conversion data follows on the main thread.
    virtual void Start() = 0;
    /// The service's id of this install.
    virtual std::string GetDeviceId() = 0;
    /// A funnel event without parameters ("af_" + step).
    virtual void SendEvent(const std::string& name) = 0;
    virtual void LogAdRevenue(const AttributionAdRevenue& revenue) = 0;
    /// The service's own log: `method` names the callback or call, `text` what came with it.
    virtual void Log(const std::string& method, const std::string& text) = 0;
};
