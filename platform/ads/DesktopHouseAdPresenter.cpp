// The drawn house test advertisements: one pixel-sized canvas above every screen, built on first use.
#include "platform/ads/DesktopHouseAdPresenter.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

/// A colour, text, number or pair of the look file; a bad one is named in the log and the default kept.
class LookReader {
public:
    LookReader(const Json& root, std::string file) : root_(root), file_(std::move(file)) {}
    const Json* Find(const Json& obj, const char* key) const {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }
    void Words(const Json& obj, const char* key, std::string& field) const {
        if (const Json* v = Find(obj, key)) {
            if (v->is_string() && v->get<std::string>().size() <= 64)
                field = v->get<std::string>();
            else
                Bad(key, "a text of at most 64 characters");
        }
    }
    void Hex(const Json& obj, const char* key, Color& field) const {
        if (const Json* v = Find(obj, key)) {
            std::optional<Color> c = v->is_string() ? Color::FromHex(v->get<std::string>()) : std::nullopt;
            if (c)
                field = *c;
            else
                Bad(key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
    }
    void Number(const Json& obj, const char* key, float& field, float lo, float hi) const {
        if (const Json* v = Find(obj, key)) {
            const float f = v->is_number() ? v->get<float>() : NAN;
            if (std::isfinite(f) && f >= lo && f <= hi)
                field = f;
            else
                Bad(key, "a number in range");
        }
    }
    void Pair(const Json& obj, const char* key, Vector2& field, float lo, float hi) const {
        if (const Json* v = Find(obj, key)) {
            if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
                const Vector2 p{(*v)[0].get<float>(), (*v)[1].get<float>()};
                if (p.x >= lo && p.x <= hi && p.y >= lo && p.y <= hi) {
                    field = p;
                    return;
                }
            }
            Bad(key, "a pair [x, y] in range");
        }
    }
    const Json& root() const { return root_; }

private:
    void Bad(const char* key, const char* expected) const {
        Debug::LogWarning("{}: '{}' is not {}; the default is used", file_, key, expected);
    }
    const Json& root_;
    std::string file_;
};

/// Writes `pattern` with its "{}" replaced by `seconds` into `out`, reusing its storage.
void FillSeconds(const std::string& pattern, int seconds, std::string& out) {
    char digits[12];
    const int n = std::snprintf(digits, sizeof digits, "%d", seconds);
    out.clear();
    const size_t at = pattern.find("{}");
    if (at == std::string::npos) {
        out.append(pattern);
        return;
    }
    out.append(pattern, 0, at);
    out.append(digits, static_cast<size_t>(std::max(0, n)));
    out.append(pattern, at + 2, std::string::npos);
}

RectTransform* Child(const char* name, Transform* parent) {
    return RectTransform::Create(name, parent);
}

/// A rect hung from `anchor` of its parent by its own pivot at the same point, `offset` pixels away.
RectTransform* Hung(const char* name, Transform* parent, Vector2 anchor, Vector2 offset, Vector2 size) {
    RectTransform* rt = Child(name, parent);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(offset);
    return rt;
}

Image* Paint(RectTransform* rt, const Color& colour, bool catchesTouches) {
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->color = colour;
    img->raycastTarget = catchesTouches;
    return img;
}

Text* Words(RectTransform* rt, const std::string& words, float size, const Color& colour) {
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = words;
    t->font = Font::DefaultBold();
    t->fontSize = size;
    t->color = colour;
    t->alignment = TextAnchor::MiddleCenter;
    t->wrap = true;
    return t;
}

float Density() {
    return Screen::density() > 0 ? Screen::density() : 1.0f;
}

struct VeiledCard {
    RectTransform* root;
    RectTransform* card;
};

/// A full-screen veil that takes every touch, with a card across it between `bottom` and `top` (fractions
/// of the screen's height).
VeiledCard Backdrop(const char* name, Transform* parent, const HouseAdLook& look, float bottom, float top) {
    RectTransform* root = Child(name, parent);
    root->Stretch();
    Paint(root, look.veil, true);
    RectTransform* card = Child("Card", root->transform());
    card->anchorMin = {0, bottom};
    card->anchorMax = {1, top};
    card->sizeDelta = {-48 * Density(), 0};
    card->SetAnchoredPosition({0, 0});
    Paint(card, look.card, false);
    return {root, card};
}

/// The "Test advertisement" tag in the top-left corner of `root`.
void MarkAsTest(RectTransform* root, const HouseAdLook& look) {
    const float d = Density();
    const float margin = 16 * d;
    RectTransform* tag = Hung("Tag", root->transform(), {0, 1}, {margin, -margin}, look.tagSize * d);
    Paint(tag, look.tag, false);
    Words(Child("Label", tag->transform()), look.label, look.textSize * d * 0.9f, look.tagText)
        ->GetComponent<RectTransform>()
        ->Stretch();
}

}  // namespace

// ---- look ----------------------------------------------------------------------------------------

HouseAdLook HouseAdLook::Load(const std::string& relative) {
    Result<Json> loaded = Assets::LoadJson(relative);
    if (!loaded) {
        Debug::LogWarning("House ad look '{}' could not be read ({}); the built-in look is used", relative,
                          loaded.error());
        return {};
    }
    return FromJson(*loaded, relative);
}

HouseAdLook HouseAdLook::FromJson(const Json& data, const std::string& file) {
    HouseAdLook look;
    if (!data.is_object()) {
        Debug::LogWarning("House ad look '{}' is not an object; the built-in look is used", file);
        return look;
    }
    const LookReader r(data, file);
    const Json& root = r.root();
    r.Words(root, "label", look.label);
    r.Words(root, "closesIn", look.closesIn);
    r.Words(root, "rewardIn", look.rewardIn);
    r.Words(root, "rewardEarned", look.rewardEarned);
    r.Words(root, "rewardForfeit", look.rewardForfeit);
    r.Words(root, "backfill", look.backfill);
    r.Words(root, "collapsibleBanner", look.collapsibleBanner);
    r.Words(root, "consentTitle", look.consentTitle);
    r.Words(root, "consentBody", look.consentBody);
    r.Words(root, "consentAccept", look.consentAccept);
    r.Words(root, "consentDecline", look.consentDecline);
    r.Words(root, "nativeHeadline", look.nativeHeadline);
    r.Words(root, "nativeAdvertiser", look.nativeAdvertiser);
    r.Words(root, "nativeCallToAction", look.nativeCallToAction);
    r.Number(root, "expandedBannerHeight", look.expandedBannerHeight, 50, 600);
    r.Number(root, "expandedSeconds", look.expandedSeconds, 0, 600);
    r.Pair(root, "consentButtonSize", look.consentButtonSize, 60, 1000);
    if (const Json* titles = r.Find(root, "titles"); titles && titles->is_object()) {
        for (auto& [format, words] : look.titles) {
            const std::string key = format == AdFormat::Interstitial ? "interstitial"
                                    : format == AdFormat::Rewarded   ? "rewarded"
                                    : format == AdFormat::Banner     ? "banner"
                                    : format == AdFormat::Mrec       ? "mrec"
                                    : format == AdFormat::AppOpen    ? "appOpen"
                                                                     : "native";
            r.Words(*titles, key.c_str(), words);
        }
    }
    if (const Json* colors = r.Find(root, "colors"); colors && colors->is_object()) {
        r.Hex(*colors, "veil", look.veil);
        r.Hex(*colors, "card", look.card);
        r.Hex(*colors, "cardText", look.cardText);
        r.Hex(*colors, "tag", look.tag);
        r.Hex(*colors, "tagText", look.tagText);
        r.Hex(*colors, "close", look.close);
        r.Hex(*colors, "closeText", look.closeText);
        r.Hex(*colors, "view", look.view);
        r.Hex(*colors, "viewText", look.viewText);
    }
    // A close button is a control: never under 60 dp.
    r.Number(root, "closeSize", look.closeSize, 60, 200);
    r.Pair(root, "tagSize", look.tagSize, 10, 1000);
    r.Number(root, "titleSize", look.titleSize, 8, 200);
    r.Number(root, "textSize", look.textSize, 8, 200);
    r.Number(root, "unattendedCloseSeconds", look.unattendedCloseSeconds, 0, 600);
    return look;
}

const std::string& HouseAdLook::Title(AdFormat format) const {
    static const std::string none;
    auto it = titles.find(format);
    return it == titles.end() ? none : it->second;
}

// ---- presenter -----------------------------------------------------------------------------------

DesktopHouseAdPresenter::DesktopHouseAdPresenter(HouseAdLook look) : look_(std::move(look)) {}

DesktopHouseAdPresenter::~DesktopHouseAdPresenter() = default;

HouseAdLayer* DesktopHouseAdPresenter::layer() const {
    return layer_.get();
}

HouseAdLayer* DesktopHouseAdPresenter::EnsureLayer() {
    if (HouseAdLayer* l = layer_.get()) return l;
    Canvas* canvas = Canvas::Create("HouseAds", kSortingOrder);
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 1;
    GameObject::DontDestroyOnLoad(canvas->gameObject());
    HouseAdLayer* l = canvas->gameObject()->AddComponent<HouseAdLayer>();
    l->Build(look_);
    layer_ = l;
    return l;
}

void DesktopHouseAdPresenter::ShowInterstitial(const HouseAdRequest& request,
                                               std::function<void()> onClosed) {
    Debug::Log("House ad shown: {}", AdFormatName(request.format));
    EnsureLayer()->Begin(request, false, nullptr, std::move(onClosed));
}

void DesktopHouseAdPresenter::ShowRewarded(const HouseAdRequest& request, std::function<void()> onRewarded,
                                           std::function<void()> onClosed) {
    Debug::Log("House ad shown: {}", AdFormatName(request.format));
    EnsureLayer()->Begin(request, true, std::move(onRewarded), std::move(onClosed));
}

void DesktopHouseAdPresenter::ShowConsentForm(std::function<bool(bool accepted)> onAnswer) {
    Debug::Log("House consent form shown");
    EnsureLayer()->BeginConsent(std::move(onAnswer));
}

void DesktopHouseAdPresenter::UpdateView(const HouseAdView& view) {
    // Nothing to build for a view that was never shown.
    if (!view.visible && !layer_) return;
    EnsureLayer()->SetView(view);
}

// ---- layer ---------------------------------------------------------------------------------------

void HouseAdLayer::Build(const HouseAdLook& look) {
    look_ = look;
    line_.reserve(96);
    const float d = Density();

    // The full-screen show: a backdrop that takes every touch, the creative card, the tag, the
    // countdown and the close button.
    auto [full, card] = Backdrop("HouseAdFullScreen", transform(), look, 0.22f, 0.78f);
    RectTransform* title = Child("Title", card->transform());
    title->anchorMin = {0, 0.5f};
    title->anchorMax = {1, 0.8f};
    title->sizeDelta = {-24 * d, 0};
    title_ = Words(title, "", look.titleSize * d, look.cardText);
    RectTransform* placement = Child("Placement", card->transform());
    placement->anchorMin = {0, 0.3f};
    placement->anchorMax = {1, 0.5f};
    placement->sizeDelta = {-24 * d, 0};
    placement_ = Words(placement, "", look.textSize * d, look.cardText.WithAlpha(0.8f));

    const float margin = 16 * d;
    MarkAsTest(full, look);

    const float closeSide = look.closeSize * d;
    RectTransform* close =
        Hung("HouseAdClose", full->transform(), {1, 1}, {-margin, -margin}, {closeSide, closeSide});
    Paint(close, look.close, true);
    RectTransform* cross = Child("Label", close->transform());
    cross->Stretch();
    Words(cross, "X", closeSide * 0.5f, look.closeText);
    Button* button = close->gameObject()->AddComponent<Button>();
    button->onClick.Connect([this] { CloseByPlayer(); });
    close_ = close->gameObject();

    RectTransform* countdown = Child("Countdown", full->transform());
    countdown->anchorMin = {0, 0.08f};
    countdown->anchorMax = {1, 0.18f};
    countdown->sizeDelta = {-48 * d, 0};
    countdown_ = Words(countdown, "", look.titleSize * d * 0.7f, Color::White());
    // Under the tag and the close button, across the screen.
    RectTransform* forfeit = Child("Forfeit", full->transform());
    forfeit->anchorMin = {0, 1};
    forfeit->anchorMax = {1, 1};
    forfeit->pivot = {0.5f, 1};
    forfeit->sizeDelta = {-2 * margin, look.textSize * d * 1.6f};
    forfeit->SetAnchoredPosition({0, -(margin * 2 + closeSide)});
    Text* forfeitText = Words(forfeit, look.rewardForfeit, look.textSize * d * 0.9f, Color::White());
    forfeit_ = forfeitText;
    full->gameObject()->SetActive(false);
    full_ = full->gameObject();

    banner_ = BuildView("HouseAdBanner", AdFormat::Banner, look_.Title(AdFormat::Banner));
    mrec_ = BuildView("HouseAdMRec", AdFormat::Mrec, look_.Title(AdFormat::Mrec));
    directBanner_ = BuildView("HouseAdDirectBanner", AdFormat::Banner, look_.collapsibleBanner);
    directMrec_ = BuildView("HouseAdDirectMRec", AdFormat::Mrec, look_.Title(AdFormat::Mrec));
    native_ = BuildView("HouseAdNativeBanner", AdFormat::Native, look_.Title(AdFormat::Native));
    BuildConsent();
}

void HouseAdLayer::BuildConsent() {
    const float d = Density();
    auto [form, card] = Backdrop("HouseConsentForm", transform(), look_, 0.3f, 0.7f);
    RectTransform* title = Child("Title", card->transform());
    title->anchorMin = {0, 0.75f};
    title->anchorMax = {1, 0.95f};
    title->sizeDelta = {-24 * d, 0};
    Words(title, look_.consentTitle, look_.titleSize * d * 0.8f, look_.cardText);
    RectTransform* body = Child("Body", card->transform());
    body->anchorMin = {0, 0.4f};
    body->anchorMax = {1, 0.75f};
    body->sizeDelta = {-32 * d, 0};
    Words(body, look_.consentBody, look_.textSize * d, look_.cardText);
    const float margin = 16 * d;
    const Vector2 size = look_.consentButtonSize * d;
    struct Choice {
        const char* name;
        const std::string* words;
        Vector2 anchor;
        float x;
        bool accepted;
    };
    for (const Choice& c : {Choice{"ConsentDecline", &look_.consentDecline, {0, 0}, margin, false},
                            Choice{"ConsentAccept", &look_.consentAccept, {1, 0}, -margin, true}}) {
        RectTransform* b = Hung(c.name, card->transform(), c.anchor, {c.x, margin}, size);
        Paint(b, look_.close, true);
        Words(Child("Label", b->transform()), *c.words, look_.textSize * d, look_.closeText)
            ->GetComponent<RectTransform>()
            ->Stretch();
        const bool accepted = c.accepted;
        b->gameObject()->AddComponent<Button>()->onClick.Connect([this, accepted] { AnswerConsent(accepted); });
    }
    MarkAsTest(form, look_);
    form->gameObject()->SetActive(false);
    consent_ = form->gameObject();
}

void HouseAdLayer::BeginConsent(std::function<bool(bool accepted)> onAnswer) {
    onConsent_ = std::move(onAnswer);
    if (GameObject* g = consent_.get()) {
        g->SetActive(true);
        g->transform()->SetAsLastSibling();
    }
}

void HouseAdLayer::AnswerConsent(bool accepted) {
    if (!onConsent_) return;
    // Moved out first: the answer may open the form again.
    std::function<bool(bool)> answer = std::move(onConsent_);
    onConsent_ = nullptr;
    GameObject* g = consent_.get();
    if (g) g->SetActive(false);
    if (!answer(accepted)) {
        if (!onConsent_) onConsent_ = std::move(answer);
        if (g) g->SetActive(true);
    }
}

bool HouseAdLayer::consentShowing() const {
    const GameObject* g = consent_.get();
    return g && g->activeSelf();
}

HouseAdLayer::ViewWidgets HouseAdLayer::BuildView(const char* name, AdFormat format,
                                                  const std::string& title) {
    ViewWidgets w;
    RectTransform* root = Child(name, transform());
    root->anchorMin = root->anchorMax = root->pivot = {0, 0};
    // A real view takes the taps that land on it.
    Paint(root, look_.view, true);
    RectTransform* label = Child("Label", root->transform());
    label->Stretch();
    const float d = Density();
    const float size = format == AdFormat::Banner ? look_.textSize * d * 0.9f : look_.titleSize * d * 0.6f;
    w.label = Words(label, look_.label + "\n" + title, size, look_.viewText);
    root->gameObject()->SetActive(false);
    // Full-screen shows stay above the views.
    root->transform()->SetAsFirstSibling();
    w.root = root;
    w.view.format = format;
    return w;
}

HouseAdLayer::ViewWidgets& HouseAdLayer::WidgetsOf(const HouseAdView& view) {
    if (view.format == AdFormat::Native) return native_;
    if (view.direct) return view.format == AdFormat::Mrec ? directMrec_ : directBanner_;
    return view.format == AdFormat::Mrec ? mrec_ : banner_;
}

void HouseAdLayer::SetView(const HouseAdView& view) {
    ViewWidgets& w = WidgetsOf(view);
    // A collapsible banner opens expanded each time it appears.
    if (view.collapsible && view.visible && !w.view.visible) w.expandedLeft = look_.expandedSeconds;
    w.view = view;
    Place(w);
}

void HouseAdLayer::Place(ViewWidgets& w) {
    RectTransform* root = w.root.get();
    if (!root) return;
    if (root->gameObject()->activeSelf() != w.view.visible) root->gameObject()->SetActive(w.view.visible);
    if (!w.view.visible) return;
    HouseAdView shape = w.view;
    if (shape.collapsible && w.expandedLeft > 0) shape.heightDp = look_.expandedBannerHeight;
    const Rect r =
        shape.ScreenRect({static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, Density());
    // Written only when it moved, so a view left standing costs no layout work frame after frame.
    if (root->sizeDelta != r.size()) root->sizeDelta = r.size();
    if (root->anchoredPosition() != r.min()) root->SetAnchoredPosition(r.min());
}

void HouseAdLayer::Begin(const HouseAdRequest& request, bool rewarded, std::function<void()> onRewarded,
                         std::function<void()> onClosed) {
    if (show_.active) End();
    show_ = Show{};
    show_.active = true;
    show_.rewarded = rewarded;
    show_.seconds = std::max(0.0, request.seconds);
    show_.onRewarded = std::move(onRewarded);
    show_.onClosed = std::move(onClosed);
    if (Text* t = title_.get())
        t->text = request.backfill ? look_.backfill + " " + look_.Title(request.format) : look_.Title(request.format);
    if (Text* t = placement_.get()) t->text = request.placement;
    if (GameObject* g = full_.get()) {
        g->SetActive(true);
        g->transform()->SetAsLastSibling();
    }
    WriteCountdown();
}

bool HouseAdLayer::closable() const {
    return show_.active && (show_.rewarded || show_.elapsed >= show_.seconds);
}

double HouseAdLayer::secondsLeft() const {
    return show_.active ? std::max(0.0, show_.seconds - show_.elapsed) : 0.0;
}

void HouseAdLayer::CloseByPlayer() {
    if (closable()) End();
}

void HouseAdLayer::End() {
    if (!show_.active) return;
    std::function<void()> closed = std::move(show_.onClosed);
    show_ = Show{};
    if (GameObject* g = full_.get()) g->SetActive(false);
    // Last: the listener may start the next show.
    if (closed) closed();
}

void HouseAdLayer::WriteCountdown() {
    const double left = secondsLeft();
    const int whole = static_cast<int>(std::ceil(left));
    if (GameObject* c = close_.get(); c && c->activeSelf() != closable()) c->SetActive(closable());
    if (Text* f = forfeit_.get(); f && f->gameObject()->activeSelf() != (show_.rewarded && !show_.paid))
        f->gameObject()->SetActive(show_.rewarded && !show_.paid);
    if (whole == show_.shownSecond) return;
    show_.shownSecond = whole;
    if (whole > 0)
        FillSeconds(show_.rewarded ? look_.rewardIn : look_.closesIn, whole, line_);
    else
        line_.assign(show_.rewarded ? look_.rewardEarned : std::string());
    if (Text* t = countdown_.get()) t->text.assign(line_);
}

void HouseAdLayer::Update() {
    if (directBanner_.expandedLeft > 0 && directBanner_.view.visible)
        directBanner_.expandedLeft = std::max(0.0f, directBanner_.expandedLeft - Time::unscaledDeltaTime);
    Place(banner_);
    Place(mrec_);
    Place(directBanner_);
    Place(directMrec_);
    Place(native_);
    if (!show_.active) return;
    show_.elapsed += Time::unscaledDeltaTime;
    if (show_.rewarded && !show_.paid && show_.elapsed >= show_.seconds) {
        show_.paid = true;
        // Moved out first: the listener may end this show or begin another.
        std::function<void()> reward = std::move(show_.onRewarded);
        if (reward) reward();
        if (!show_.active) return;
    }
    WriteCountdown();
    if (show_.elapsed >= show_.seconds + look_.unattendedCloseSeconds) End();
}
