// Desktop remote configuration: file reads on the main thread, HTTP on a worker thread (in a browser,
// through its fetch, answered on the main thread).
#include "platform/DesktopRemoteConfig.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/storage/DataFile.h"
#include "platform/MainThread.h"
#include "platform/ads/AdServices.h"
#include "platform/Settings.h"

#include <charconv>
#include <chrono>
#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#else
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace {

// Fetches remote values as a JSON object from a file or an HTTP address and reports the outcome to
// the caller's callback on the main thread. Fetch first tries the cache, then picks FetchFile or
// FetchHttp by the form of the source. An HTTP answer travels as an HttpAnswer to Deliver, which
// judges it; file and HTTP bodies both go through ParseServerValues and end in FinishFetch. Posted
// tasks hold a weak reference to `alive_` and do nothing once the service is gone. In the native
// build a worker and a watchdog thread share an HttpExchange under its mutex, and the destructor
// joins both.
constexpr double kDefaultThrottleSeconds = 60;

// Searching backwards from position 0 can match only at the start, so this is a prefix test. Fetch
// reads a source that fails it as a file path.
bool IsHttp(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

#ifndef __EMSCRIPTEN__
/// "http://host:port/path?q" -> ("http://host:port", "/path?q").
std::pair<std::string, std::string> SplitUrl(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (slash == std::string::npos) return {url, "/"};
    return {url.substr(0, slash), url.substr(slash)};
}
#endif

// A string is taken without its quotes, which dump() would add; other values become their JSON
// text, so 5 gives "5" and an object gives compact JSON.
std::string ValueText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return v.dump();
}

}  // namespace

// What one HTTP exchange came to, carried from the worker or the browser callback to Deliver.
// `status` counts only when `reached` is true; otherwise `transportError` says what went wrong.
struct DesktopRemoteConfigService::HttpAnswer {
    bool reached = false;
    std::string transportError;
    int status = 0;
    std::string body;
    /// The body ran past kMaxBodyBytes and was cut off.
    bool tooLong = false;
    std::string retryAfter;
};

#ifndef __EMSCRIPTEN__
/// One HTTP exchange: the worker runs it; the watchdog stops the client at the deadline, or at once when the
/// service goes away. The client's read timeout only bounds the wait for each piece, so without the watchdog
/// a server that drips its answer would hold the worker, and the join in the destructor, forever.
struct DesktopRemoteConfigService::HttpExchange {
    std::mutex mutex;
    std::condition_variable changed;
    /// Set by the worker while the exchange runs; the watchdog may stop it only then (under the mutex).
    httplib::Client* client = nullptr;
    // Set by the worker in the same locked step that clears `client`; it ends the watchdog's loop.
    bool finished = false;
    // Set by the destructor to wake the watchdog before the deadline.
    bool abandoned = false;
    // Set by the watchdog before it stops the client, so the worker can report a timeout instead
    // of the bare socket error.
    bool cutOff = false;
    std::thread worker;
    std::thread watchdog;

    void Watch(double seconds) {
        std::unique_lock lock(mutex);
        // The steady clock keeps the deadline in place when the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        changed.wait_until(lock, deadline, [this] { return finished || abandoned; });
        // stop() only cuts a request already on its socket, so it is repeated until the worker is done.
        while (!finished) {
            cutOff = true;
            // `client` is still null if the deadline comes before the worker has registered it; a
            // later round then stops it.
            if (client) client->stop();
            // The wait releases the mutex, which the worker needs to register its client and to
            // set `finished`.
            changed.wait_for(lock, std::chrono::milliseconds(20), [this] { return finished; });
        }
    }
};

#endif

DesktopRemoteConfigService::DesktopRemoteConfigService() = default;

#ifdef __EMSCRIPTEN__
/// One fetch in the browser; the browser's own timeout bounds it. Closing it cancels it.
struct DesktopRemoteConfigService::HttpExchange {
    emscripten_fetch_t* fetch = nullptr;
    DesktopRemoteConfigService* service = nullptr;
    FetchDone done;
    double timeout = 0;
};

DesktopRemoteConfigService::~DesktopRemoteConfigService() {
    *alive_ = false;
    for (auto& exchange : exchanges_)
        if (exchange->fetch) emscripten_fetch_close(exchange->fetch);
}
#else
// Marks the service as gone first, so that answers already posted are dropped, then ends each
// exchange. The threads use the exchange by reference, and destroying a std::thread that is still
// joinable terminates the program, so both are joined before the members go.
DesktopRemoteConfigService::~DesktopRemoteConfigService() {
    *alive_ = false;
    for (auto& exchange : exchanges_) {
        {
            // Setting the flag under the mutex keeps it from falling between the watchdog's check
            // and its wait, where the notification would be lost.
            std::lock_guard lock(exchange->mutex);
            exchange->abandoned = true;
        }
        exchange->changed.notify_all();
        // The watchdog returns only once the worker has set `finished`, so it keeps stopping the
        // client during this join and the worker's join after it is short.
        if (exchange->watchdog.joinable()) exchange->watchdog.join();
        if (exchange->worker.joinable()) exchange->worker.join();
    }
}
#endif

// On failure returns false with the reason in `error` and leaves `values` as it was. On success
// `values` holds only what this text gives: {"a": 1, "b": null, "c": "x"} yields a = "1" and c =
// "x".
bool DesktopRemoteConfigService::ParseServerValues(const std::string& text,
                                                   std::map<std::string, std::string>& values,
                                                   std::string& error) {
    auto parsed = JsonUtil::Parse(text);
    if (!parsed) {
        error = parsed.error();
        return false;
    }
    if (!parsed->is_object()) {
        error = "expected a JSON object of name -> value";
        return false;
    }
    values.clear();
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        if (it->is_null()) continue;  // absent: the in-app default answers
        values[it.key()] = ValueText(*it);
    }
    return true;
}

void DesktopRemoteConfigService::Fetch(TimeSpan cacheExpiration, FetchDone done) {
    // Counts calls, including those the cache answers.
    ++fetchCount_;
    if (AnswerFromCache(cacheExpiration, done)) return;
    const std::string source = Settings::Current().remoteConfigSource();
    if (source.empty() || !AdServices::IsConnected()) {
        if (source.empty())
            Debug::LogWarning(
                "Remote config: no source is set (settings \"remoteConfig.source\" or --remote-config); the "
                "fetch fails and the stored values stay");
        else  // as on a phone without a network, the source is not reached
            Debug::LogError("Remote config: no connection; the fetch fails and the stored values stay");
        std::weak_ptr<bool> alive = alive_;
        // The failure goes through the main-thread queue like the other outcomes, so `done` is not
        // run from here inside Fetch. A default FetchOutcome stands for a failed fetch.
        MainThread::Post([this, alive, done] {
            if (auto a = alive.lock(); a && *a) FinishFetch(FetchOutcome{}, done);
        });
        return;
    }
    if (IsHttp(source)) {
        FetchHttp(source, std::move(done));
    } else {
        FetchFile(source, std::move(done));
    }
}

// Reads and parses at once on the calling thread; only the delivery is posted. The outcome keeps
// its failed default unless the text parses, and then state, status and reason are set together.
void DesktopRemoteConfigService::FetchFile(const std::string& path, FetchDone done) {
    FetchOutcome outcome;
    std::string readError;
    const std::optional<std::string> text = DataFile::ReadBounded(path, kMaxBodyBytes, readError);
    if (!text) {
        Debug::LogError("Remote config: the configured file cannot be read ({}); the fetch fails", readError);
    } else {
        std::string error;
        if (ParseServerValues(*text, outcome.values, error)) {
            outcome.state = FetchTaskState::Completed;
            outcome.status = LastFetchStatus::Success;
            outcome.reason = FetchFailureReason::None;
        } else {
            Debug::LogError("Remote config: the configured file holds no values ({}); the fetch fails",
                            error);
        }
    }
    std::weak_ptr<bool> alive = alive_;
    MainThread::Post([this, alive, outcome, done] {
        // The lock fails once the service's members are destroyed, and the flag covers the time
        // while its destructor is still running. Either way `this` is not touched.
        if (auto a = alive.lock(); a && *a) FinishFetch(outcome, done);
    });
}

#ifdef __EMSCRIPTEN__
void DesktopRemoteConfigService::FetchHttp(const std::string& url, FetchDone done) {
    // The exchange sits behind a unique_ptr, so its address, which the browser callback gets as
    // user data, does not change when `exchanges_` grows.
    auto& exchange = *exchanges_.emplace_back(std::make_unique<HttpExchange>());
    exchange.service = this;
    exchange.done = std::move(done);
    exchange.timeout = Settings::Current().remoteConfigTimeoutSeconds();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Converts to milliseconds within 1 ms and one hour: 2.5 s gives 2500. The lower bound also
    // keeps out 0, which a browser request takes as no limit.
    attr.timeoutMSecs = static_cast<uint32_t>(std::clamp(exchange.timeout, 0.001, 3600.0) * 1000.0);
    attr.userData = &exchange;
    // Success and failure both end here, in a later browser task; the answer is then handed to the frame.
    auto finished = [](emscripten_fetch_t* fetch) {
        auto& ex = *static_cast<HttpExchange*>(fetch->userData);
        HttpAnswer answer;
        answer.status = fetch->status;
        // Status 0 means that no HTTP answer came; an error status such as 404 still counts as
        // reached and is judged in Deliver.
        answer.reached = fetch->status != 0;
        if (!answer.reached) {
            answer.transportError = fmt::format("no whole answer within {} s, or no connection", ex.timeout);
        } else if (fetch->numBytes > kMaxBodyBytes) {
            answer.tooLong = true;
        } else {
            answer.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
            // One extra byte leaves room for the terminating null that the call below writes.
            std::string headers(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
            emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
            // Header names may come in either case, so the whole text is lowered for a single
            // search; the digits of a delay are not changed by this.
            for (char& c : headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (size_t at = headers.find("retry-after:"); at != std::string::npos) {
                // 12 is the length of "retry-after:". From "retry-after: 120" this takes "120", up
                // to the end of the line.
                const size_t from = headers.find_first_not_of(' ', at + 12);
                const size_t to = headers.find_first_of("\r\n", from);
                if (from != std::string::npos) answer.retryAfter = headers.substr(from, to - from);
            }
        }
        ex.fetch = nullptr;
        // Closing frees the fetch and its data, so the body and headers are copied out above.
        emscripten_fetch_close(fetch);
        DesktopRemoteConfigService* service = ex.service;
        std::weak_ptr<bool> alive = service->alive_;
        MainThread::Post([service, alive, answer, done = std::move(ex.done)] {
            if (auto a = alive.lock(); a && *a) service->Deliver(answer, done);
        });
        // This destroys `ex`, so it has to come last; `service` and `alive` were copied and `done`
        // was moved out of it before.
        std::erase_if(service->exchanges_, [&](const auto& e) { return e.get() == &ex; });
    };
    attr.onsuccess = finished;
    attr.onerror = finished;
    exchange.fetch = emscripten_fetch(&attr, url.c_str());
}
#else
// Starts a worker that makes the request and a watchdog that bounds its total time, then returns.
// The worker does not touch the service's members; it only fills the answer and posts it, and
// Deliver runs on the main thread.
void DesktopRemoteConfigService::FetchHttp(const std::string& url, FetchDone done) {
    auto inbox = MainThread::Inbox();
    if (!inbox) return;
    const double timeout = Settings::Current().remoteConfigTimeoutSeconds();
    std::weak_ptr<bool> alive = alive_;
    // Both threads keep this reference. It stays valid when `exchanges_` grows, because the
    // exchange itself is held by a unique_ptr.
    auto& exchange = *exchanges_.emplace_back(std::make_unique<HttpExchange>());
    exchange.worker =
        std::thread([this, &exchange, alive, inbox, url, timeout, done = std::move(done)]() mutable {
            // Shared ownership lets the posted task carry the answer without copying the body.
            auto answer = std::make_shared<HttpAnswer>();
            {
                auto [base, path] = SplitUrl(url);
                httplib::Client client(base);
                // Splits the timeout into whole seconds and microseconds: 2.5 gives 2 and 500,000.
                const auto sec = static_cast<time_t>(timeout);
                const auto usec = static_cast<time_t>((timeout - static_cast<double>(sec)) * 1e6);
                client.set_connection_timeout(sec, usec);
                client.set_read_timeout(sec, usec);
                client.set_write_timeout(sec, usec);
                client.set_follow_location(true);
                {
                    std::lock_guard lock(exchange.mutex);
                    // From here on the watchdog can stop the client.
                    exchange.client = &client;
                }
                if (!client.is_valid()) {
                    answer->transportError = "the address is not usable";
                } else if (auto res = client.Get(
                               path.c_str(), [](const httplib::Response&) { return true; },
                               [&answer](const char* data, size_t length) {
                                   if (answer->body.size() + length > kMaxBodyBytes) {
                                       answer->tooLong = true;
                                       return false;  // cancels the exchange
                                   }
                                   answer->body.append(data, length);
                                   return true;
                               })) {
                    answer->reached = true;
                    answer->status = res->status;
                    answer->retryAfter = res->get_header_value("Retry-After");
                } else if (answer->tooLong) {
                    // A body that was cut short is dropped, so it cannot be parsed as if it were
                    // whole.
                    answer->body.clear();
                    answer->transportError = fmt::format("the answer is longer than {} bytes", kMaxBodyBytes);
                } else {
                    answer->transportError = httplib::to_string(res.error());
                }
                // The lock is declared after the client and so is released before the client is
                // destroyed. By then the pointer is null, and the watchdog cannot reach a dead
                // client.
                std::lock_guard lock(exchange.mutex);
                exchange.client = nullptr;
                exchange.finished = true;
                // An answer that came in whole just as the watchdog fired is kept, and so is the
                // report of a body that is too long.
                if (exchange.cutOff && !answer->reached && !answer->tooLong)
                    answer->transportError = fmt::format("no whole answer within {} s", timeout);
            }
            exchange.changed.notify_all();
            // The callback travels back with the answer so it is also destroyed on the main thread.
            inbox->Post([this, alive, answer, done = std::move(done)] {
                if (auto a = alive.lock(); a && *a) Deliver(*answer, done);
            });
        });
    // Started after the worker, though the order does not matter, since Watch copes with a client
    // that is not yet registered and with an exchange that is already finished.
    exchange.watchdog = std::thread([&exchange, timeout] { exchange.Watch(timeout); });
}
#endif

// Sorts the answer into success, throttled or failed, and passes every case to FinishFetch, so a
// failure is reported to the caller too.
void DesktopRemoteConfigService::Deliver(const HttpAnswer& answer, const FetchDone& done) {
    FetchOutcome outcome;
    // Tested before `reached`, because the native worker leaves `reached` false when it cancels a
    // long body, and the log would then name the wrong cause.
    if (answer.tooLong) {
        Debug::LogError("Remote config: the configured address answered more than {} bytes; the fetch fails",
                        kMaxBodyBytes);
    } else if (!answer.reached) {
        Debug::LogError("Remote config: the configured address could not be reached ({}); the fetch fails",
                        answer.transportError);
    } else if (answer.status == 429) {
        double seconds = kDefaultThrottleSeconds;
        int retry = 0;
        auto [end, ec] = std::from_chars(answer.retryAfter.data(),
                                         answer.retryAfter.data() + answer.retryAfter.size(), retry);
        // Only a whole, non-negative number replaces the 60 seconds: "120" waits 120 s, while an
        // empty text, "12x", "-5" or an HTTP date keeps 60.
        if (ec == std::errc() && end == answer.retryAfter.data() + answer.retryAfter.size() && retry >= 0)
            seconds = retry;
        outcome.reason = FetchFailureReason::Throttled;
        // The delay becomes a point in UTC time, counted from when the answer is handled here.
        outcome.throttledEndTime = Clock::UtcNow().AddSeconds(seconds);
    } else if (answer.status < 200 || answer.status >= 300) {
        Debug::LogError("Remote config: the configured address answered HTTP {}; the fetch fails",
                        answer.status);
    } else {
        std::string error;
        // A 2xx status alone is not success; the body must also parse as a JSON object, otherwise
        // the outcome stays failed.
        if (ParseServerValues(answer.body, outcome.values, error)) {
            outcome.state = FetchTaskState::Completed;
            outcome.status = LastFetchStatus::Success;
            outcome.reason = FetchFailureReason::None;
        } else {
            Debug::LogError("Remote config: the server's answer holds no values ({}); the fetch fails",
                            error);
        }
    }
    FinishFetch(outcome, done);
}
