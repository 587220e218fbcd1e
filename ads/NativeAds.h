// Native advertisements the game draws itself: the panel in the interface (and the container that hides it
// behind certain panels) and the billboard in the 3D scene with its click guard.
#pragma once

#include "core/Singleton.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "platform/ads/DirectAds.h"

#include <optional>
#include <vector>

class GameObject;
class Image;
class MeshRenderer;
class RectTransform;
class Text;

/// One native advertisement in a panel: requested once when it first runs (when `native_ad_on_off`), its
/// content hidden until the advertisement has loaded, then filled in the next frame.
class NativeAdsUI : public Component {
public:
    Ref<GameObject> _content;
    Ref<Image> _icon;
    Ref<Image> _adChoices;
    Ref<Image> _image;
    Ref<Text> _adHeadline;
    Ref<Text> _adCallToAction;
    Ref<Text> _adAdvertiser;

    bool nativeAdLoaded = false;
    std::optional<DirectNativeAd> nativeAd;

    /// Draws the panel's widgets into `holder` (icon, ad-choices mark, headline, advertiser, call to action,
    /// image, marked "Test advertisement") and returns the component that fills them.
    static NativeAdsUI* Build(RectTransform* holder);

    void Start() override;

protected:
    void Update() override;

private:
    bool _shown = false;
};

/// Hides the native panel while the settings panel, the shop or the revive offer is on screen.
class NativeAdsUIContainer : public Component {
public:
    Ref<GameObject> _ads;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow(bool panelShown);
    ConnectionList _connections;
};

/// Placed on a panel: it reports whether the panel is on screen, so the billboard behind takes no clicks.
class NativeAdsBillboardClickChecker : public Component {
public:
    bool IsShow = false;
    void OnEnable() override;
    void OnDisable() override;
};

class NativeAdsBillboard : public Singleton<NativeAdsBillboard> {
public:
    /// How far along the world's forward axis the billboard goes while a panel is in front of it.
    static constexpr float kAwayDistance = 1000;

    Ref<MeshRenderer> _mesh;
    std::vector<Ref<NativeAdsBillboardClickChecker>> _nativeAdsBillboardClickCheckers;
    bool nativeAdLoaded = false;
    std::optional<DirectNativeAd> nativeAd;

    static NativeAdsBillboard* I() { return m_Instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// A click checker was enabled or disabled.
    void OnCheckerChanged();
    bool isEnableClick() const { return _isEnableClick; }

protected:
    void Update() override;

private:
    Routine RequestLoop();

    Vector3 _originalPosition;
    bool _isEnableClick = true;
    bool _pending = false;
    Tween _return;
};
