// The native banner drawn by the phone-side overlay library: its settings, its show and hide, its request
// loop, and the events it reports back.
#pragma once

#include "core/Singleton.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>

/// One event text of the overlay, parsed.
struct AdEventData {
    std::string eventName;
    int64_t valueMicros = 0;
    std::string currencyCode;
    int32_t precisionType = 0;
    int32_t errorCode = 0;
    std::string message;
    bool hasValueMicros = false;
    bool hasCurrencyCode = false;

    /// The longest event text read; a longer one is rejected unread.
    static constexpr size_t kMaxTextBytes = 4096;
    /// nullopt with `error` set when the text is not a JSON object of the expected field types.
    static std::optional<AdEventData> Parse(const std::string& json, std::string& error);
};

/// The request loop: while enabled and once the direct SDK has started (so after consent), one request
/// every `_bannerNativeRefreshTime` seconds of game time, the first when that long has passed since the
/// last one.
class NativeBannerAdView : public Component {
public:
    void SetSettings(const std::string& adUnitId, int64_t refreshSeconds);
    float timeRequestNative() const { return _timeRequestNative; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine RequestLoop();
    void Request();

    /// Game time of the last request; far in the past before any.
    float _timeRequestNative = -1e9f;
    std::string _adUnitID;
    int64_t _bannerNativeRefreshTime = 20;
};

class NativeBannerController : public Singleton<NativeBannerController> {
public:
    Ref<NativeBannerAdView> nativeBannerView;
    bool isPortrait = true;
    float adSizeWidth = 1;

    static NativeBannerController* Instance() { return m_Instance; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowNativeBanner();
    void HideNativeBanner();
    void UpdateNativeBannerSettings();
    /// The overlay's event text: outside input, parsed with care; anything malformed is logged and ignored.
    void OnAdEvent(const std::string& json);

private:
    ConnectionList _connections;
};
