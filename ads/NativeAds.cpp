// The game-drawn native advertisements: panel, container and billboard.
#include "ads/NativeAds.h"

#include "ads/AdmobManager.h"
#include "core/result/UIButtonRevive.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/DesktopHouseAdPresenter.h"
#include "ui/home/PanelSetting.h"
#include "ui/shop/PanelShop.h"

namespace {

using RV = EnumRemoteVariable;

// Draws native advertisements from the direct SDK in two places: a canvas panel and a billboard in
// the scene. For both, the load callback only stores the advertisement and sets a flag, and the
// next `Update` applies it to the visible objects. The panel loads once, whereas the billboard
// keeps requesting at an interval. The container hides its advertisements while certain panels are
// open, and the click checkers move the billboard away and suspend its requests while one of them
// is shown.
std::string NativeUnit() {
    return AdmobManager::RemoteUnit(RV::NATIVE_AD_UNIT_ID, "native");
}

/// A rect spanning the given fraction of its parent.
RectTransform* Area(const char* name, Transform* parent, Vector2 min, Vector2 max) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = min;
    rt->anchorMax = max;
    // Zero size delta and zero offset put the edges exactly on the anchors: from 0.62 to 0.98
    // across, the rect takes 36% of its parent's width at any resolution.
    rt->sizeDelta = {0, 0};
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

Image* Paint(RectTransform* rt, const Color& c) {
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->color = c;
    img->raycastTarget = false;
    return img;
}

Text* Words(RectTransform* rt, float size, const Color& c, TextAnchor anchor) {
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->font = Font::DefaultBold();
    t->fontSize = size;
    t->color = c;
    t->alignment = anchor;
    t->wrap = true;
    return t;
}

}  // namespace

// ---- panel ---------------------------------------------------------------------------------------

NativeAdsUI* NativeAdsUI::Build(RectTransform* holder) {
    const HouseAdLook look = HouseAdLook::Load();
    NativeAdsUI* ui = holder->gameObject()->AddComponent<NativeAdsUI>();
    // The drawn content is a child of the holder, which carries the component. `Start` can
    // therefore hide the content while the holder stays active and `Update` keeps running to show
    // it later.
    RectTransform* content = Area("NativeAdContent", holder->transform(), {0, 0}, {1, 1});
    Paint(content, look.view);
    // The look's sizes are dp; the interface canvas has two of its units to a dp at 540 pixels wide.
    const float text = look.textSize * 2;
    RectTransform* icon = Area("Icon", content->transform(), {0.02f, 0.55f}, {0.18f, 0.95f});
    ui->_icon = Paint(icon, look.tag);
    // The lettering scales from one base size: with a look size of 10, `text` is 20, this letter
    // is 28 and the advertiser line is 16.
    Words(Area("Letter", icon->transform(), {0, 0}, {1, 1}), text * 1.4f, look.tagText, TextAnchor::MiddleCenter)
        ->text = "R";
    RectTransform* choices = Area("AdChoices", content->transform(), {0.92f, 0.82f}, {0.99f, 0.97f});
    ui->_adChoices = Paint(choices, look.close);
    Words(Area("Mark", choices->transform(), {0, 0}, {1, 1}), text * 0.7f, look.closeText, TextAnchor::MiddleCenter)
        ->text = "i";
    ui->_adHeadline = Words(Area("Headline", content->transform(), {0.2f, 0.75f}, {0.9f, 0.97f}), text,
                            look.viewText, TextAnchor::MiddleLeft);
    ui->_adAdvertiser = Words(Area("Advertiser", content->transform(), {0.2f, 0.55f}, {0.9f, 0.75f}),
                              text * 0.8f, look.viewText.WithAlpha(0.85f), TextAnchor::MiddleLeft);
    RectTransform* image = Area("Image", content->transform(), {0.02f, 0.05f}, {0.6f, 0.5f});
    ui->_image = Paint(image, look.card.WithAlpha(0.6f));
    Words(Area("Label", image->transform(), {0, 0}, {1, 1}), text * 0.7f, look.viewText, TextAnchor::MiddleCenter)
        ->text = look.label;
    RectTransform* cta = Area("CallToAction", content->transform(), {0.62f, 0.05f}, {0.98f, 0.5f});
    Paint(cta, look.close);
    ui->_adCallToAction = Words(Area("Label", cta->transform(), {0, 0}, {1, 1}), text, look.closeText,
                                TextAnchor::MiddleCenter);
    ui->_content = content->gameObject();
    return ui;
}

void NativeAdsUI::Start() {
    // Hidden before the remote switch is read, so the panel stays out of sight when the switch is
    // off, the load fails or the answer is still on its way.
    if (GameObject* c = _content.get()) c->SetActive(false);
    if (!RemoteConfigControl::GetBool(RV::native_ad_on_off, true)) return;
    Ref<NativeAdsUI> self(this);
    AdServices::Direct().LoadNative(NativeUnit(), [self](std::optional<DirectNativeAd> ad,
                                                         std::optional<std::string> error) {
        // The answer can come after the panel is gone, so the reference is tested before anything
        // is stored.
        if (!self) return;
        if (!ad) {
            Debug::Log("NativeAdsUI: no native advertisement ({})", error.value_or("no answer"));
            return;
        }
        // Filled in the next frame, from Update.
        self->nativeAd = std::move(ad);
        self->nativeAdLoaded = true;
    });
}

void NativeAdsUI::Update() {
    // The loaded flag is set only after `nativeAd` has a value, which makes the dereferences below
    // valid. `_shown` limits the filling to one time.
    if (!nativeAdLoaded || _shown) return;
    _shown = true;
    if (GameObject* c = _content.get()) c->SetActive(true);
    if (Text* t = _adHeadline.get()) t->text = nativeAd->headline;
    if (Text* t = _adAdvertiser.get()) t->text = nativeAd->advertiser;
    if (Text* t = _adCallToAction.get()) t->text = nativeAd->callToAction;
    // Each drawn part is the advertisement's own: a click on any of them is its click.
    Debug::Log("NativeAdsUI_AdLoader_OnNativeAdImpression");
}

// ---- container -----------------------------------------------------------------------------------

void NativeAdsUIContainer::OnEnable() {
    _connections += PanelSetting::OnShowHide.Connect([this](bool shown) { Follow(shown); });
    _connections += PanelShop::OnShowHide.Connect([this](bool shown) { Follow(shown); });
    _connections += UIButtonRevive::OnShowHide.Connect([this](bool shown) { Follow(shown); });
}

void NativeAdsUIContainer::OnDisable() {
    _connections.DisconnectAll();
}

void NativeAdsUIContainer::Follow(bool panelShown) {
    // The two states should be opposite, so equal values mean a switch is due: active
    // advertisements with a panel shown go off, inactive ones with the panel closed come on.
    // `_ads` must not be this container's own object or a parent of it, since hiding it would then
    // run `OnDisable` and drop the subscriptions that bring it back.
    if (GameObject* ads = _ads.get(); ads && ads->activeSelf() == panelShown) ads->SetActive(!panelShown);
}

// ---- billboard -----------------------------------------------------------------------------------

void NativeAdsBillboardClickChecker::OnEnable() {
    // Set before the billboard is told, because `OnCheckerChanged` reads the flags of all its
    // checkers again. The same order holds in `OnDisable`.
    IsShow = true;
    if (NativeAdsBillboard* b = NativeAdsBillboard::I()) b->OnCheckerChanged();
}

void NativeAdsBillboardClickChecker::OnDisable() {
    IsShow = false;
    if (NativeAdsBillboard* b = NativeAdsBillboard::I()) b->OnCheckerChanged();
}

void NativeAdsBillboard::Awake() {
    if (!AwakeSingleton()) return;
    // Kept as the fixed home position that both the move away and the return start from. Reading
    // it later could record the moved position as home.
    _originalPosition = transform()->position();
}

void NativeAdsBillboard::Start() {
    if (RemoteConfigControl::GetBool(RV::native_ad_on_off, true)) StartCoroutine(RequestLoop());
}

void NativeAdsBillboard::OnDestroy() {
    // The delayed return captures `this`, so it must not outlive the billboard.
    _return.Kill();
    Singleton<NativeAdsBillboard>::OnDestroy();
}

Routine NativeAdsBillboard::RequestLoop() {
    while (true) {
        // While the billboard is moved away a round requests nothing, but the loop goes on.
        // Requests resume at the first round after clicks are enabled again, not at once.
        if (_isEnableClick) {
            Debug::Log("RequestNativeAd");
            Ref<NativeAdsBillboard> self(this);
            AdServices::Direct().LoadNative(NativeUnit(), [self](std::optional<DirectNativeAd> ad,
                                                                 std::optional<std::string>) {
                if (!self || !ad) return;
                self->nativeAd = std::move(ad);
                // Hands the advertisement to `Update`. If a second answer comes before that runs,
                // it replaces the first and is applied once.
                self->_pending = true;
            });
        }
        co_await Wait(AdmobManager::IntervalSeconds(RV::time_refresh_native_ads, 20));
    }
}

void NativeAdsBillboard::Update() {
    if (!_pending) return;
    _pending = false;
    nativeAdLoaded = true;
    // The material is cloned before its name changes, so other users of the same material keep
    // theirs. This happens again for each new advertisement.
    if (MeshRenderer* mesh = _mesh.get()) {
        // The advertisement's first image stands in the material's base map.
        mesh->material() = mesh->material()->Clone();
        mesh->material()->name = "_BaseMap:" + nativeAd->image;
    }
}

void NativeAdsBillboard::OnCheckerChanged() {
    bool anyShown = false;
    // Checkers that no longer exist are skipped, and one shown checker is enough to keep the
    // billboard away.
    for (const auto& c : _nativeAdsBillboardClickCheckers)
        if (const NativeAdsBillboardClickChecker* checker = c.get(); checker && checker->IsShow) anyShown = true;
    // A waiting return is dropped on every change. If the last checker hides at 0 s and another
    // shows at 0.4 s, the return due at 1 s never runs; if that one hides at 0.7 s, the billboard
    // comes back at 1.7 s.
    _return.Kill();
    if (anyShown) {
        // Measured from the home position, not the current one, so repeated calls do not push the
        // billboard further each time.
        transform()->SetPosition(_originalPosition + Vec3::forward * kAwayDistance);
        _isEnableClick = false;
        return;
    }
    // Requests are allowed again right away, while the billboard itself returns a second later in
    // real time.
    _isEnableClick = true;
    _return = Tw::DelayedCall(1.0f, [this] {
                  if (_isEnableClick) transform()->SetPosition(_originalPosition);
              })
                  .SetUnscaled(true)
                  .SetTarget(this);
}
