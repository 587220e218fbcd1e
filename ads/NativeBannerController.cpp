// Overlay calls for the native banner, its request loop, and the analytics and revenue of its events.
#include "ads/NativeBannerController.h"

#include "ads/AdmobManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "liveops/AnalyticsManager.h"
#include "liveops/AttributionManager.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/ads/AdServices.h"

#include <algorithm>

namespace {

using RV = EnumRemoteVariable;

// Puts the activity first and the method's own values after it in order: `Args({true, 1})` gives
// [kActivity, true, 1], and `Args({})` gives [kActivity] alone.
Json Args(std::initializer_list<Json> rest) {
    Json args = Json::array({NativeOverlayBridge::kActivity});
    for (const Json& a : rest) args.push_back(a);
    return args;
}

}  // namespace

// ---- event text ----------------------------------------------------------------------------------

std::optional<AdEventData> AdEventData::Parse(const std::string& json, std::string& error) {
    if (json.size() > kMaxTextBytes) {
        error = "the event text is longer than " + std::to_string(kMaxTextBytes) + " bytes";
        return std::nullopt;
    }
    // The third argument turns parse exceptions off: bad text comes back as a discarded value,
    // which is no object, so the one test below catches both cases.
    Json root = Json::parse(json, nullptr, false);
    if (!root.is_object()) {
        error = root.is_discarded() ? "not JSON" : "not a JSON object";
        return std::nullopt;
    }
    AdEventData out;
    // A missing or null key leaves the field at its default and is no error; only a value of the
    // wrong type fails. `present` is null where the caller does not need to know whether the key
    // was there.
    auto text = [&](const char* key, std::string& field, bool* present) {
        auto it = root.find(key);
        if (it == root.end() || it->is_null()) return true;
        if (!it->is_string()) {
            error = std::string("field ") + key + " is not a text";
            return false;
        }
        field = it->get<std::string>();
        if (present) *present = true;
        return true;
    };
    // Serves both widths, as T follows the field: `valueMicros` is checked against 64 bits,
    // `precisionType` and `errorCode` against 32.
    auto integer = [&](const char* key, auto& field, bool* present) {
        using T = std::decay_t<decltype(field)>;
        auto it = root.find(key);
        if (it == root.end() || it->is_null()) return true;
        // A number written with a fraction, such as 5.0, is held as floating point and refused
        // here.
        if (!it->is_number_integer()) {
            error = std::string("field ") + key + " is not a whole number";
            return false;
        }
        // Kept within the field's range: a huge value is not a reason to overflow.
        if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            error = std::string("field ") + key + " is out of range";
            return false;
        }
        // Cannot wrap, because unsigned values above the field's maximum have already been turned
        // away. For an int32_t field, 3000000000 stops at the check above and -3000000000 at the
        // one below.
        const int64_t v = it->get<int64_t>();
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
            error = std::string("field ") + key + " is out of range";
            return false;
        }
        field = static_cast<T>(v);
        if (present) *present = true;
        return true;
    };
    // Runs left to right and stops at the first failure, so `error` names the first bad field and
    // no half-filled event is returned.
    if (!text("eventName", out.eventName, nullptr) || !text("currencyCode", out.currencyCode, &out.hasCurrencyCode) ||
        !text("message", out.message, nullptr) || !integer("valueMicros", out.valueMicros, &out.hasValueMicros) ||
        !integer("precisionType", out.precisionType, nullptr) || !integer("errorCode", out.errorCode, nullptr))
        return std::nullopt;
    return out;
}

// ---- controller ----------------------------------------------------------------------------------

void NativeBannerController::Awake() {
    if (!AwakeSingleton()) return;
    AdServices::Overlay().Call("setupLayout", Args({isPortrait, adSizeWidth}));
}

void NativeBannerController::Start() {
    UpdateNativeBannerSettings();
}

void NativeBannerController::OnEnable() {
    // An instance that is not the current one must not go on, or it would take over the overlay's
    // single event callback.
    if (Instance() != this) return;
    _connections += RemoteConfigControl::OnFetchDone.Connect([this] { UpdateNativeBannerSettings(); });
    _connections += AttributionManager::OnAttributionDataProcessed.Connect(
        [](const std::string& mediaSource, bool isOrganic) {
            AdServices::Overlay().Call("setAttributionData", Args({mediaSource, isOrganic}));
        });
    // The overlay keeps this callback after OnEnable returns, and OnDisable leaves it in place, so
    // it holds a Ref and tests it at each event.
    AdServices::Overlay().onAdEvent = [self = Ref<NativeBannerController>(this)](const std::string& json) {
        if (self) self->OnAdEvent(json);
    };
}

void NativeBannerController::OnDisable() {
    _connections.DisconnectAll();
}

void NativeBannerController::OnDestroy() {
    _connections.DisconnectAll();
    // The destruction of a duplicate must not clear the callback of the current instance.
    if (Instance() == this) AdServices::Overlay().onAdEvent = nullptr;
    Singleton<NativeBannerController>::OnDestroy();
}

// Runs at Start and again after each finished fetch, so the overlay can get `initialize` more than
// once, each time with the remote values of that moment.
void NativeBannerController::UpdateNativeBannerSettings() {
    if (NativeBannerAdView* view = nativeBannerView.get())
        view->SetSettings(AdmobManager::RemoteUnit(RV::BANNER_NATIVE_AD_UNIT_ID, "nativeBanner"),
                          RemoteConfigControl::GetLong(RV::banner_native_refresh_time, 20));
    // 300 and the two JSON texts are the overlay's own parameters, passed through unchanged.
    AdServices::Overlay().Call("initialize",
                               Args({RemoteConfigControl::GetBool(RV::banner_native_on_off, true), int64_t{300},
                                     RemoteConfigControl::GetString(RV::banner_native_time_capping_json, "{}"),
                                     RemoteConfigControl::GetString(RV::banner_native_size_json, "{}")}));
}

// Activating the object runs the view's OnEnable, which starts the request loop; the deactivation
// in HideNativeBanner stops it. Without a view only the overlay is told.
void NativeBannerController::ShowNativeBanner() {
    if (NativeBannerAdView* view = nativeBannerView.get()) view->gameObject()->SetActive(true);
    AdServices::Overlay().Call("showNativeAd", Args({}));
}

void NativeBannerController::HideNativeBanner() {
    if (NativeBannerAdView* view = nativeBannerView.get()) view->gameObject()->SetActive(false);
    AdServices::Overlay().Call("hideNativeAd", Args({}));
}

void NativeBannerController::OnAdEvent(const std::string& json) {
    // Bounded in the log too: the text comes from outside.
    Debug::Log("[NativeBannerController] OnAdEvent: " + json.substr(0, 512));
    std::string error;
    std::optional<AdEventData> data = AdEventData::Parse(json, error);
    if (!data) {
        Debug::LogError("[NativeBannerController] Failed to parse ad event JSON: " + error);
        return;
    }
    if (data->eventName == "AdLoaded") {
        AnalyticsManager::LogEvent("ad_banner_loaded");
    } else if (data->eventName == "AdClicked") {
        AnalyticsManager::LogEvent("ad_banner_clicked");
    } else if (data->eventName == "AdImpression") {
        AnalyticsManager::LogEvent("ad_banner_impression");
    } else if (data->eventName == "PaidEvent") {
        // The flags tell a value of 0 from a missing one: an event with valueMicros 0 and "USD"
        // goes on, one without the key is dropped.
        if (!data->hasValueMicros || !data->hasCurrencyCode || data->currencyCode.empty() ||
            data->currencyCode.size() > 8) {
            Debug::LogWarning("[NativeBannerController] PaidEvent without valueMicros and currencyCode; dropped");
            return;
        }
        AdmobManager::LogAdRevenueAdmob({data->valueMicros, data->currencyCode, data->precisionType}, "");
    }
}

// ---- request loop --------------------------------------------------------------------------------

void NativeBannerAdView::SetSettings(const std::string& adUnitId, int64_t refreshSeconds) {
    _adUnitID = adUnitId;
    // A remote value of 0 or less becomes 1, so the loop always pauses between requests. A changed
    // period applies from the next wait, not the one already running.
    _bannerNativeRefreshTime = std::max<int64_t>(refreshSeconds, 1);
}

void NativeBannerAdView::OnEnable() {
    StartCoroutine(RequestLoop());
}

void NativeBannerAdView::OnDisable() {
    StopAllCoroutines();
}

Routine NativeBannerAdView::RequestLoop() {
    // No request before consent is settled and the direct SDK is up.
    co_await WaitUntil([] {
        const AdmobManager* admob = AdmobManager::Instance();
        return admob && admob->isInitialized();
    });
    // The time of the last request outlives a hide and show, so toggling the banner adds no
    // requests: last at 100, shown again at 108 with a period of 20, it waits 12 more. Before the
    // first request `since` is huge and `wait` negative, so it requests at once.
    const float since = Time::time - _timeRequestNative;
    const float wait = static_cast<float>(_bannerNativeRefreshTime) - since;
    if (wait > 0) co_await Wait(wait);
    while (true) {
        Request();
        co_await Wait(static_cast<float>(_bannerNativeRefreshTime));
    }
}

void NativeBannerAdView::Request() {
    _timeRequestNative = Time::time;
    AdServices::Overlay().Call("loadNativeAd", Json::array({NativeOverlayBridge::kActivity, _adUnitID}));
    AnalyticsManager::LogEvent("ad_banner_request");
}
