// The bridge to the phone-side native-ad overlay library: calls by method name, events back as JSON text.
#pragma once

#include "engine/base/Json.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// On a phone the calls go to the overlay object ("getInstance" of the overlay class) with the current
/// activity first; the library answers through `onAdEvent` on the main thread.
class NativeOverlayBridge {
public:
    /// Stands for the phone-side current activity, the first argument of every call.
    static constexpr const char* kActivity = "currentActivity";

    virtual ~NativeOverlayBridge() = default;
    /// `args` is a JSON array, the activity first.
    virtual void Call(const std::string& method, const Json& args) = 0;

    /// Where the library's event texts go (set by the native banner controller).
    std::function<void(const std::string& json)> onAdEvent;
};

/// The desktop overlay: appends every call with its arguments to `kLogFile` in the data folder (past
/// `kMaxLogBytes` it starts afresh, with a warning), draws the native banner through the house-ad
/// presenter while shown, and answers "loadNativeAd" with the events a phone sends ("AdLoaded",
/// "AdImpression", "PaidEvent") after "ads.testAds.native" latency, or nothing when it does not fill.
class DesktopNativeOverlay : public NativeOverlayBridge {
public:
    static constexpr const char* kLogFile = "native_overlay.jsonl";
    static constexpr size_t kMaxLogBytes = 1 << 20;

    void Call(const std::string& method, const Json& args) override;

private:
    void Report();
    bool shown_ = false;
    bool loaded_ = false;
    int loads_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// For tests: records the calls; `Send` delivers any text as the library would.
class ScriptedNativeOverlay : public NativeOverlayBridge {
public:
    struct CallRecord {
        std::string method;
        Json args;
    };
    std::vector<CallRecord> calls;

    void Call(const std::string& method, const Json& args) override { calls.push_back({method, args}); }
    void Send(const std::string& json) {
        if (onAdEvent) onAdEvent(json);
    }
    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.method);
        return out;
    }
};
