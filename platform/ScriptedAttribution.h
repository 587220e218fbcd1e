// An attribution service for tests: records calls; the test decides what the callbacks carry and when.
#pragma once

#include "platform/AttributionService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ScriptedAttributionService : public AttributionService {
public:
    /// Conversion data sent in the frame after Start; nullopt: nothing is sent until the test calls.
    std::optional<std::string> conversionOnStart;
    std::string deviceId = "scripted-device-id";

    void Init(const std::string& devKey, const std::string& appId, AttributionReceiver receiver) override;
    void Start() override;
    std::string GetDeviceId() override { return deviceId; }
    void SendEvent(const std::string& name) override { sentEvents_.push_back(name); }
    void LogAdRevenue(const AttributionAdRevenue& revenue) override { revenues_.push_back(revenue); }
    void Log(const std::string& method, const std::string& text) override {
        log_.push_back(method + ": " + text);
    }

    /// Raise a callback now, as the service would on the main thread.
    void SendConversionData(const std::string& json);
    void SendConversionFailure(const std::string& error);
    void SendAppOpenAttribution(const std::string& json);
    void SendAppOpenAttributionFailure(const std::string& error);

    bool initialised() const { return initCount_ > 0; }
    int initCount() const { return initCount_; }
    int startCount() const { return startCount_; }
    const std::string& devKey() const { return devKey_; }
    const std::string& appId() const { return appId_; }
    const std::vector<std::string>& sentEvents() const { return sentEvents_; }
    const std::vector<AttributionAdRevenue>& revenues() const { return revenues_; }
    /// The service's own log, "method: text" per line.
    const std::vector<std::string>& serviceLog() const { return log_; }

private:
    AttributionReceiver receiver_;
    int initCount_ = 0;
    int startCount_ = 0;
    std::string devKey_;
    std::string appId_;
    std::vector<std::string> sentEvents_;
    std::vector<AttributionAdRevenue> revenues_;
    std::vector<std::string> log_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
