// The granted booster's pop.
#include "core/boosters/BoosterPop.h"

#include "engine/base/ProcessState.h"
#include "engine/base/StageJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Shows a granted booster's text in a pop that grows in, holds and fades. `Show` reuses the pop
// found by this object name, or builds one from `BoosterPopDef::Current()`, and sets `_left` to
// the full duration. `Update` counts `_left` down and derives scale and opacity from it, so that
// one value decides whether the pop is running.
constexpr const char* kObjectName = "BoosterPop";
/// Above a level's own screens, whose canvases sit at 10.
constexpr int kSortingOrder = 40;
/// Seconds of the grow-in and of the fade-out.
constexpr float kGrowSeconds = 0.15f;
// With the default 1.6 seconds, the pop grows until 0.15, holds until 1.25 and then fades.
constexpr float kFadeSeconds = 0.35f;

std::string WithAmount(std::string text, float amount) {
    const size_t at = text.find("{0}");
    if (at == std::string::npos) return text;
    // A product such as 0.15f * 100 can miss the whole number by a hair; the tolerance still
    // prints "15", while 2.5 prints "2.5".
    const float rounded = std::round(amount);
    char digits[24];
    if (std::abs(amount - rounded) < 0.01f)
        std::snprintf(digits, sizeof digits, "%d", static_cast<int>(rounded));
    else
        std::snprintf(digits, sizeof digits, "%.1f", static_cast<double>(amount));
    return text.replace(at, 3, digits);
}

}  // namespace

void Fields(BoosterPopDef& d, FieldVisitor& v) {
    v.Custom(
        "texts",
        [&d](const StageJson& owner, const Json& value) {
            if (!value.is_object()) {
                owner.Warn("texts", "is not an object of texts by booster name; no pop texts");
                return;
            }
            // The table read replaces the previous one instead of merging into it; a value that is
            // not an object returns before this and leaves the table as it was.
            d.texts.clear();
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (it->is_string() && it->get<std::string>().size() <= 32)
                    d.texts[it.key()] = it->get<std::string>();
                else
                    owner.Warn("texts." + it.key(), "is not a text of at most 32 characters; left out");
            }
        },
        [&d]() -> Json {
            Json out = Json::object();
            for (const auto& [name, text] : d.texts)
                out[name] = text;
            return out;
        });
    // At the lower limit of 0.3 the fade covers the whole pop, which then starts at 0.3 / 0.35,
    // about 86 % opacity.
    v("seconds", d.seconds, 0.3f, 10);
    v("anchor", d.anchor, 0, 1);
    v("size", d.size, 10, 2000);
    v("fontSize", d.fontSize, 10, 300);
    v("text", d.text);
    v("backing", d.backing);
}

const BoosterPopDef& BoosterPopDef::Current() {
    static std::unique_ptr<BoosterPopDef> current;
    // The static registers the reset once; without it, a look read under one engine would carry
    // over to the next.
    static const bool registered = (ProcessState::Register([] { current.reset(); }), true);
    (void)registered;
    if (!current) {
        current = std::make_unique<BoosterPopDef>();
        ReadFields(StageJson::Load(kFile), *current);
    }
    return *current;
}

std::string BoosterPop::TextFor(const std::string& boosterName, float amount) {
    const auto& texts = BoosterPopDef::Current().texts;
    auto it = texts.find(boosterName);
    return it == texts.end() ? std::string() : WithAmount(it->second, amount);
}

BoosterPop* BoosterPop::Find() {
    GameObject* g = GameObject::Find(kObjectName);
    return g ? g->GetComponent<BoosterPop>() : nullptr;
}

void BoosterPop::Show(const std::string& text) {
    if (text.empty()) return;
    BoosterPop* pop = Find();
    if (!pop) {
        Canvas* canvas = Canvas::Create(kObjectName, kSortingOrder);
        pop = canvas->gameObject()->AddComponent<BoosterPop>();
        pop->Build(BoosterPopDef::Current());
    }
    pop->_text->SetText(text);
    pop->_left = pop->_seconds;
    pop->_box->gameObject()->SetActive(true);
    // Sets the first frame at once; a reused pop would otherwise appear with the faded colours of
    // its last run until the next `Update`.
    pop->Apply(1, 0.6f);
    if (SoundManager* sound = SoundManager::I()) sound->PlaySoundFX(CategorySound::Fx_Approve);
}

// The static empty string gives the reference something to point at before `Build` has made the
// text.
const std::string& BoosterPop::text() const {
    static const std::string none;
    return _text ? _text->text : none;
}

void BoosterPop::Build(const BoosterPopDef& def) {
    _seconds = def.seconds;
    _textColor = def.text;
    _backingColor = def.backing;
    _box = RectTransform::Create("Pop", transform());
    // Both anchors are the same point, so `sizeDelta` is the box's full size.
    _box->anchorMin = def.anchor;
    _box->anchorMax = def.anchor;
    _box->sizeDelta = def.size;
    _backing = _box->gameObject()->AddComponent<Image>();
    _backing->raycastTarget = false;
    RectTransform* label = RectTransform::Create("Text", _box->transform());
    label->Stretch();
    _text = label->gameObject()->AddComponent<Text>();
    _text->fontSize = def.fontSize;
    _text->alignment = TextAnchor::MiddleCenter;
    _text->outlineWidth = def.fontSize * 0.06f;
    _box->gameObject()->SetActive(false);
}

// Scales the stored authored colours, not the current ones, or the fade would compound with every
// frame. At `alpha` 0.5 a backing of 0.9 becomes 0.45; the outline takes `alpha` as it is.
void BoosterPop::Apply(float alpha, float scale) {
    Color b = _backingColor;
    b.a *= alpha;
    _backing->color = b;
    Color t = _textColor;
    t.a *= alpha;
    _text->color = t;
    Color o = _text->outlineColor;
    o.a = alpha;
    _text->outlineColor = o;
    _box->transform()->SetLocalScale(Vector3(scale, scale, 1));
}

void BoosterPop::Update() {
    if (_left <= 0) return;
    // Real time: a pop over a paused game still goes.
    _left -= Time::unscaledDeltaTime;
    if (_left <= 0) {
        // Only the box is switched off; the canvas object with this component stays for the next
        // `Show`.
        _box->gameObject()->SetActive(false);
        return;
    }
    const float shown = _seconds - _left;
    const float grow = std::min(1.0f, shown / kGrowSeconds);
    // Runs from 0.6 to 1 without overshoot, the sine only speeding up the start: halfway through,
    // 0.6 + 0.2 + 0.08 = 0.88.
    const float scale = 0.6f + 0.4f * grow + 0.08f * std::sin(3.14159265f * grow);
    Apply(std::min(1.0f, _left / kFadeSeconds), scale);
}
