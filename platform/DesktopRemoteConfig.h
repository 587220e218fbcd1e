// The desktop remote-configuration service: values from a JSON file or an http(s) address.
#pragma once

#include "platform/RemoteConfigService.h"

#include <memory>
#include <string>
#include <vector>

/// Reads the source named by the settings ("remoteConfig.source", or `--remote-config`) at each fetch:
/// a JSON object of name -> value (strings, numbers, switches; nested JSON is kept as its text).
/// HTTP runs on a worker thread; the settings' timeout bounds the whole exchange (a server that sends its
/// answer a byte at a time is cut off too); the answer reaches the main thread through the engine. Any
/// failure ends the fetch faulted with the reason "error" and one log line; an HTTP 429 ends it throttled
/// (until Retry-After seconds, else 60 s). An answer (HTTP body or file) longer than kMaxBodyBytes is cut
/// off there and the fetch fails the same way, so an endless source cannot exhaust memory. The source
/// itself is never logged.
class DesktopRemoteConfigService : public RemoteConfigServiceBase {
public:
    /// The longest answer read: a few hundred short values need a few kilobytes.
    static constexpr size_t kMaxBodyBytes = 1u << 20;

    DesktopRemoteConfigService();
    /// Cuts off a fetch still in flight and waits for its thread to end.
    ~DesktopRemoteConfigService() override;
    DesktopRemoteConfigService(const DesktopRemoteConfigService&) = delete;
    DesktopRemoteConfigService& operator=(const DesktopRemoteConfigService&) = delete;

    void Fetch(TimeSpan cacheExpiration, FetchDone done) override;

    /// Server values from a JSON object text; false with `error` set when it is not one.
    static bool ParseServerValues(const std::string& text, std::map<std::string, std::string>& values,
                                  std::string& error);

private:
    struct HttpAnswer;
    struct HttpExchange;
    void FetchFile(const std::string& path, FetchDone done);
    void FetchHttp(const std::string& url, FetchDone done);
    void Deliver(const HttpAnswer& answer, const FetchDone& done);

    std::vector<std::unique_ptr<HttpExchange>> exchanges_;
};
