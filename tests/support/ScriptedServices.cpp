// Scripted services, headless live-operations start-up, repeated app runs and the loopback server.
#include "tests/support/ScriptedServices.h"

#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "liveops/Bootstrapper3rd.h"
#include "platform/PlatformServices.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

// Installs scripted platform services, starts the live-operations code, runs the app repeatedly on
// a shared data folder and serves HTTP on the loopback address. An AppRun creates its engine
// before installing services, and the start-up hooks wait until the test calls Start. The server
// answers on threads of its own from a table guarded by a mutex, while the test steps frames until
// the result reaches it.
ScriptedServices ScriptedServices::Install() {
    ScriptedServices s;
    s.remoteConfig = PlatformServices::InstallRemoteConfig(std::make_unique<ScriptedRemoteConfigService>());
    s.analytics = PlatformServices::InstallAnalytics(std::make_unique<ScriptedAnalyticsService>());
    s.attribution = PlatformServices::InstallAttribution(std::make_unique<ScriptedAttributionService>());
    return s;
}

GameObject* StartLiveOps() {
    liveops::RegisterStartup();
    StartupHooks::RunAll();
    return GameObject::Find(Bootstrapper3rd::kServicesTemplate);
}

bool RunUntilRealtime(Engine& engine, const std::function<bool()>& done, double realLimitSeconds,
                      const std::string& what) {
    // A steady clock keeps the limit right even if the system time is changed during the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realLimitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            ADD_FAILURE() << "Gave up after " << realLimitSeconds << " s of real time waiting for: " << what;
            return false;
        }
        engine.Step();
        // Without this pause the loop would spin through frames while a worker thread is still
        // waiting for its answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// ---- app runs -----------------------------------------------------------------------------------

AppRun::AppRun(const std::filesystem::path& dataDir, AppRunOptions options) {
    EngineConfig config;
    config.headless = true;
    config.dataDir = dataDir.string();
    if (options.startUtc) config.startUnixSeconds = options.startUtc->ToUnixSeconds();
    engine_ = std::make_unique<Engine>(config);
    // Comes after the engine's creation, which Install relies on. When skipped, the pointers in
    // `services` stay null.
    if (options.scripted) services = ScriptedServices::Install();
}

AppRun::~AppRun() {
    // The folder belongs to the caller and is left in place, so the next run can read what this
    // one stored.
    engine_.reset();
}

GameObject* AppRun::Start() {
    return StartLiveOps();
}

void AppRun::RunFor(double seconds) {
    const double end = Time::realtimeSinceStartup + seconds - 1e-9;
    while (Time::realtimeSinceStartup < end)
        engine_->Step();
}

bool AppRun::RunUntil(const std::function<bool()>& done, double limitSeconds, const std::string& what) {
    const double end = Time::realtimeSinceStartup + limitSeconds;
    while (!done()) {
        if (Time::realtimeSinceStartup >= end) {
            ADD_FAILURE() << "Gave up after " << limitSeconds << " s of game play waiting for: " << what;
            return false;
        }
        engine_->Step();
    }
    return true;
}

// ---- loopback server ----------------------------------------------------------------------------

struct LoopbackServer::Impl {
    struct Answer {
        int status;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    httplib::Server server;
    std::thread thread;
    int port = -1;
    // Guards `answers`, which the test changes through Serve while server threads read it. The
    // request counter is atomic and needs no lock.
    std::mutex mutex;
    std::map<std::string, Answer> answers;
    std::atomic<int> requests{0};
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    Impl* impl = impl_.get();
    // The pattern matches every path, so unknown ones also reach this handler.
    impl->server.Get(".*", [impl](const httplib::Request& req, httplib::Response& res) {
        // Counted before the lookup, so requests that end in 404 are included.
        impl->requests.fetch_add(1);
        std::lock_guard<std::mutex> lock(impl->mutex);
        auto it = impl->answers.find(req.path);
        if (it == impl->answers.end()) {
            res.status = 404;
            return;
        }
        res.status = it->second.status;
        for (const auto& [k, v] : it->second.headers)
            res.set_header(k, v);
        res.set_content(it->second.body, "application/json");
    });
    // Binding happens here and not on the thread, so the port is known before a test can ask for
    // Url.
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) {
        ADD_FAILURE() << "The loopback server could not bind a port";
        return;
    }
    // Listening blocks until the server is stopped, hence the separate thread. It uses the raw
    // pointer, which stays valid because the destructor joins the thread before `impl_` is
    // released.
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // Bounded: listening starts at once after a successful bind.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!impl->server.is_running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!impl->server.is_running()) ADD_FAILURE() << "The loopback server did not start";
}

LoopbackServer::~LoopbackServer() {
    impl_->server.stop();
    // There is no thread to join when binding failed.
    if (impl_->thread.joinable()) impl_->thread.join();
}

void LoopbackServer::Serve(const std::string& path, int status, std::string body,
                           std::vector<std::pair<std::string, std::string>> headers) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Setting the same path again replaces its answer.
    impl_->answers[path] = {status, std::move(body), std::move(headers)};
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

bool LoopbackServer::running() const {
    return impl_->server.is_running();
}

int LoopbackServer::requestCount() const {
    return impl_->requests.load();
}

int LoopbackServer::ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 9;  // the discard port: nothing listens there on a test machine
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // Stays the result if binding or reading the port fails.
    int port = 9;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);  // bound but never listening: once closed, connecting is refused
    return port;
}
