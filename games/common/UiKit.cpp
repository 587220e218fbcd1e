// Builders for game screens.
#include "games/common/UiKit.h"

#include "engine/base/Log.h"
#include "engine/base/StageJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "games/common/DefCache.h"

#include <string_view>

namespace {
// Reads the shared look of the game screens and builds their elements. HudFile fills a HudDef from
// JSON through Fields, HudDef::Current hands it out, and MakeBacking takes its colour from there
// for MakeHint. MakePanel, MakeBox and MakeAt create a rect, to which MakeImage and MakeText then
// add a component. The warming functions run text layouts ahead of play.
struct HudFile {
    HudDef def;
    static HudFile Load() {
        HudFile f;
        ReadFields(StageJson::Load(HudDef::kFile), f.def);
        // An alpha of 0.3 in the file is logged and becomes 0.6; the default 0.75 passes
        // unchanged.
        if (f.def.backing.a < HudDef::kMinBackingAlpha) {
            Debug::LogWarning("{}: backing alpha {} is below {}; {} used", HudDef::kFile, f.def.backing.a,
                              HudDef::kMinBackingAlpha, HudDef::kMinBackingAlpha);
            f.def.backing.a = HudDef::kMinBackingAlpha;
        }
        return f;
    }
};
}  // namespace

const HudDef& HudDef::Current() {
    return CurrentDef<HudFile>().def;
}

void Fields(HudDef& d, FieldVisitor& v) {
    v("backing", d.backing);
    v("homeTileGap", d.homeTileGap, 0, 200);
}

namespace UiKit {

Image* MakeBacking(RectTransform* rect) {
    return MakeImage(rect, HudDef::Current().backing);
}

Text* MakeHint(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
               const std::string& text, float fontSize, const Color& color) {
    RectTransform* box = MakeBox(name, parent, anchorMin, anchorMax);
    MakeBacking(box);
    Text* t = MakeText(MakePanel("Text", box->transform()), text, fontSize, color);
    // MakeText leaves touch catching as it was, so it is switched off here; MakeImage has already
    // done so for the backing.
    t->raycastTarget = false;
    return t;
}

Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    return Canvas::Create(name, sortingOrder);
}

RectTransform* MakePanel(const std::string& name, Transform* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    return rt;
}

RectTransform* MakeBox(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    // With no extra size the element is exactly its anchor span: 0.1 to 0.9 of a parent 1080 wide
    // gives 864.
    rt->sizeDelta = {0, 0};
    return rt;
}

RectTransform* MakeAt(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    // Equal anchors span nothing, so sizeDelta alone is the element's size and it does not grow
    // with the parent.
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->sizeDelta = size;
    return rt;
}

Image* MakeImage(RectTransform* rect, const Color& color, bool round) {
    Image* img = rect->gameObject()->AddComponent<Image>();
    img->color = color;
    img->raycastTarget = false;
    if (round) img->sprite = UiSprites::Circle();
    return img;
}

Text* MakeText(RectTransform* rect, const std::string& text, float fontSize, const Color& color,
               TextAnchor alignment) {
    Text* t = rect->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->outlineColor = Color{0, 0, 0, 0.55f};
    // The outline scales with the text: size 56 gets a width of 3.36.
    t->outlineWidth = fontSize * 0.06f;
    return t;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                   const Color& color, const std::string& label, float fontSize) {
    RectTransform* rt = MakeAt(name, parent, anchor, size);
    // Added directly because MakeImage would switch raycastTarget off, and a button has to catch
    // touches.
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->color = color;
    Button* button = rt->gameObject()->AddComponent<Button>();
    if (!label.empty()) {
        RectTransform* text = MakePanel("Label", rt->transform());
        MakeText(text, label, fontSize, Color::White());
    }
    return button;
}

void WarmGlyphs(Text* text, std::string_view chars) {
    if (!text) return;
    std::string own = std::move(text->text);
    text->text.assign(chars);
    // The layout must run between the two assignments, while `chars` stands in for the text's own
    // string.
    text->Mesh();
    text->text = std::move(own);
}

void WarmPanelGlyphs(Transform* panel) {
    if (!panel) return;
    // Only each text's present string is laid out; characters it shows later need WarmGlyphs.
    for (Text* t : panel->gameObject()->GetComponentsInChildren<Text>(true))
        t->Mesh();
}

}  // namespace UiKit
