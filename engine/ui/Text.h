// A UI text: UTF-8 laid out in the rect with alignment, wrapping, best fit, margins and an outline.
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <memory>
#include <string>
#include <vector>

/// Insets of the text area from the rect, canvas units.
struct TextMargin {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TextMargin&) const = default;
};

/// Labels do not catch touches unless `raycastTarget` is switched on. The layout and its glyph quads are
/// cached until the text, its settings, its rect or the canvas scale change; colours never invalidate them.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    /// Null: DejaVu Sans.
    std::shared_ptr<Font> font;
    /// Em size, canvas units.
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines at spaces (inside long words when it must) to fit the width.
    bool wrap = true;
    /// Multiplies the font's baseline-to-baseline distance.
    float lineSpacing = 1;
    TextMargin margin;
    /// Picks the largest size in [minSize, maxSize] at which the text fits the rect.
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;
    Color outlineColor = Color::Black();
    /// Outline thickness, canvas units; 0 draws none.
    float outlineWidth = 0;

    void SetText(std::string value) { text = std::move(value); }
    /// Width of the longest line without wrapping, at `fontSize`, canvas units.
    float preferredWidth() const;
    /// Height of all lines without wrapping, at `fontSize`, canvas units.
    float preferredHeight() const;
    /// Lines and size of the latest layout (best fit may have changed the size).
    int lineCount() const { return static_cast<int>(lines_.size()); }
    float appliedFontSize() const { return appliedSize_; }

    Color SlotColor(uint8_t slot) const override { return slot == 1 ? outlineColor : color; }

protected:
    bool LookChanged(const Rect& rect, float pixelScale) override;
    void BuildMesh(std::vector<UiQuad>& out, const Rect& rect, float pixelScale) override;

private:
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0;
    };
    struct Look {
        const Font* font = nullptr;
        float fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1;
        TextMargin margin;
        bool bestFit = false;
        float minSize = 0, maxSize = 0, outlineWidth = 0;
        Rect rect;
        float pixelScale = 0;
        bool operator==(const Look&) const = default;
    };
    Font* ResolvedFont() const;
    float Advance(const Font& f, uint32_t cp, int glyph, float size) const;
    /// Fills `lines_` for a size and width (no limit when wrapping is off); returns the widest line.
    float BreakLines(const Font& f, float size, float maxWidth);
    bool Emit(std::vector<UiQuad>& out, Font& f, const Rect& inner, float size, float pixelScale);

    Look look_;
    std::string lookText_;
    mutable std::shared_ptr<Font> defaultFont_;
    const FontAtlas* atlas_ = nullptr;
    uint32_t atlasGeneration_ = 0;
    std::vector<uint32_t> codepoints_;
    std::vector<int> glyphs_;
    std::vector<Line> lines_;
    float appliedSize_ = 0;
};
