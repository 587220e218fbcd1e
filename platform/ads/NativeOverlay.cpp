// The desktop native-ad overlay: a call log in the data folder, a drawn native banner, phone-like events.
#include "platform/ads/NativeOverlay.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/Storage.h"
#include "platform/MainThread.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/DesktopMediationAds.h"

#include <cmath>
#include <filesystem>

// Logs each overlay call as one JSON line, then acts on show, hide and load and ignores other
// methods. Show and hide set one flag and a filled load sets another; the banner is visible only
// while both hold, so either may come first. A filled load answers through a delayed main-thread
// task that updates the view before it sends its events.
void DesktopNativeOverlay::Call(const std::string& method, const Json& args) {
    if (Engine* engine = Engine::Current();
        engine && !engine->config().dataDir.empty() && !engine->storage().inMemory()) {
        const Json line = {{"time", Clock::UtcNow().ToIsoString()}, {"method", method}, {"args", args}};
        // DataFile warns once when the log reaches its bound and starts it afresh.
        DataFile::AppendLine(std::filesystem::path(engine->config().dataDir) / kLogFile, line.dump(),
                             kMaxLogBytes);
    }
    if (method == "showNativeAd" || method == "hideNativeAd") {
        shown_ = method == "showNativeAd";
        Report();
        return;
    }
    if (method != "loadNativeAd") return;
    const TestAdSettings settings = DesktopMediationAds::ReadSettings(AdFormat::Native);
    // The count rises only while connected, so offline loads do not use up the scripted failures.
    // With `loadFailures` 2, connected loads 1 and 2 stay unanswered and the third fills.
    const bool fill = AdServices::IsConnected() && ++loads_ > settings.loadFailures && settings.fillRate > 0;
    if (!fill) return;
    // Rounded rather than cut off: revenue 0.0123 becomes 12300 micros.
    const int64_t micros = static_cast<int64_t>(std::llround(settings.revenue * 1e6));
    std::weak_ptr<bool> alive = alive_;
    MainThread::PostAfter(settings.latencySeconds, [this, alive, micros] {
        // The token expires with the overlay, so this test must precede any use of `this`.
        if (!alive.lock()) return;
        loaded_ = true;
        Report();
        if (!onAdEvent) return;
        onAdEvent(R"({"eventName":"AdLoaded"})");
        onAdEvent(R"({"eventName":"AdImpression"})");
        onAdEvent(Json{{"eventName", "PaidEvent"}, {"valueMicros", micros}, {"currencyCode", "USD"},
                       {"precisionType", 3}}
                      .dump());
    });
}

void DesktopNativeOverlay::Report() {
    HouseAdView view;
    view.format = AdFormat::Native;
    view.position = AdViewPosition::BottomCenter;
    view.visible = shown_ && loaded_;
    AdServices::Presenter().UpdateView(view);
}
