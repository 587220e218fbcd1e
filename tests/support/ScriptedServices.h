// Test helpers for code that talks to the phone-side services: scripted services, the live-operations
// stack started headless, app runs that share a data folder, and a loopback HTTP server.
#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "platform/ScriptedAnalytics.h"
#include "platform/ScriptedAttribution.h"
#include "platform/ScriptedRemoteConfig.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class GameObject;

/// The scripted services now installed; the registry owns them until the next engine.
struct ScriptedServices {
    ScriptedRemoteConfigService* remoteConfig = nullptr;
    ScriptedAnalyticsService* analytics = nullptr;
    ScriptedAttributionService* attribution = nullptr;

    /// Installs a fresh scripted implementation of every service (the engine must exist).
    static ScriptedServices Install();
};

/// Registers the live-operations start-up and runs the start-up hooks, as the app does before its first
/// scene: returns the "Services" object.
GameObject* StartLiveOps();

/// Runs frames until `done` holds, sleeping a millisecond of real time per frame so that answers from worker
/// threads can arrive. Fails the test with `what` after `realLimitSeconds` of real time.
bool RunUntilRealtime(Engine& engine, const std::function<bool()>& done, double realLimitSeconds,
                      const std::string& what);

struct AppRunOptions {
    /// Simulated wall clock at start (UTC); the engine's default when absent.
    std::optional<DateTime> startUtc;
    /// Install scripted services (false: whatever the registry makes, i.e. the desktop ones).
    bool scripted = true;
};

/// One run of the app on a data folder that outlives it, so a test can start the app again and see what
/// the previous run stored. Captures the log of the run.
class AppRun {
public:
    explicit AppRun(const std::filesystem::path& dataDir, AppRunOptions options = {});
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    Engine& engine() { return *engine_; }
    LogCapture& log() { return log_; }
    ScriptedServices services;

    /// `StartLiveOps()` for this run.
    GameObject* Start();
    void RunFrames(int64_t count) { engine_->RunFrames(count); }
    /// Runs frames until `seconds` of simulated real time have passed.
    void RunFor(double seconds);
    /// Runs frames until `done` holds; fails the test with `what` after `limitSeconds` of simulated time.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds, const std::string& what);

private:
    LogCapture log_;
    std::unique_ptr<Engine> engine_;
};

/// An HTTP server on 127.0.0.1 at a port the system picks, answering what the test set; stopped when it
/// goes out of scope.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// GET `path` answers `status` with `body` (JSON) and the extra headers.
    void Serve(const std::string& path, int status, std::string body,
               std::vector<std::pair<std::string, std::string>> headers = {});
    /// "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;
    bool running() const;
    int requestCount() const;

    /// A loopback port with nothing listening on it (connections are refused).
    static int ClosedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
