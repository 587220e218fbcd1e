// The desktop attribution service: conversion data from the settings, shortly after Start.
#pragma once

#include "platform/AttributionService.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

/// Answers Start with "attribution.conversionData" (default organic: {"af_status":"Organic"} without a
/// media source) after "attribution.conversionDelaySeconds" of real time, and with
/// "attribution.appOpenAttribution" when one is set. The device id is made once per install and kept in
/// the save store. Its own log (what the game hands it, events sent) goes to `attribution.log` in the data
/// folder (appended through DataFile, bounded, its first failure of a run logged), never to the debug log,
/// since part of it comes from the settings.
class DesktopAttributionService : public AttributionService {
public:
    static constexpr const char* kDeviceIdKey = "AttributionService_DeviceId";
    static constexpr const char* kLogFile = "attribution.log";
    /// The own log starts afresh past this size (bytes).
    static constexpr size_t kMaxLogBytes = 1u << 20;

    void Init(const std::string& devKey, const std::string& appId, AttributionReceiver receiver) override;
    void Start() override;
    std::string GetDeviceId() override;
    void SendEvent(const std::string& name) override;
    void LogAdRevenue(const AttributionAdRevenue& revenue) override;
    void Log(const std::string& method, const std::string& text) override;

    bool initialised() const { return initialised_; }
    const std::vector<std::string>& sentEvents() const { return sentEvents_; }
    /// This session's own-log lines, "method: text".
    const std::vector<std::string>& serviceLog() const { return log_; }

private:
    bool initialised_ = false;
    bool started_ = false;
    AttributionReceiver receiver_;
    std::vector<std::string> sentEvents_;
    std::vector<std::string> log_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
