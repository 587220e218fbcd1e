// Text layout: line breaking, best fit, alignment, and glyph quads from the font atlas.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

// Glyph pixel sizes the atlases are made at; a text uses the smallest at least as big as it shows.
constexpr int kBuckets[] = {8,  10, 12, 14, 16, 18, 20, 22, 24,  28,  32,  36,
                            40, 44, 48, 56, 64, 72, 80, 96, 112, 128, 160, 192};

// Picks the atlas size for a height in screen pixels: 33 gives 36. Anything above 192 gets 192,
// and Emit scales those glyphs up.
int Bucket(float pixels) {
    for (int b : kBuckets)
        if (static_cast<float>(b) >= pixels) return b;
    return kBuckets[std::size(kBuckets) - 1];
}

// A tab is a fixed advance of this many spaces, not a jump to the next column stop.
constexpr float kTabSpaces = 4;

}  // namespace

Font* Text::ResolvedFont() const {
    if (font) return font.get();
    // Looked up once: the lookup builds a path string, which a steady frame must not do.
    if (!defaultFont_) defaultFont_ = Font::Default();
    return defaultFont_.get();
}

// BreakLines and Emit both advance through here, so measured line widths agree with where the pen
// really goes.
float Text::Advance(const Font& f, uint32_t cp, int glyph, float size) const {
    if (cp == '\t') return kTabSpaces * f.Advance(f.GlyphIndex(' '), size);
    return f.Advance(glyph, size);
}

// Compares everything that shapes the quads with the snapshot from the last change. A true result
// also stores the new snapshot, so the same change is not reported again by the next call.
bool Text::LookChanged(const Rect& rect, float pixelScale) {
    Look now;
    now.font = ResolvedFont();
    now.fontSize = fontSize;
    now.alignment = alignment;
    now.wrap = wrap;
    now.lineSpacing = lineSpacing;
    now.margin = margin;
    now.bestFit = bestFit;
    now.minSize = minSize;
    now.maxSize = maxSize;
    now.outlineWidth = outlineWidth;
    now.rect = rect;
    now.pixelScale = pixelScale;
    // A repacked atlas makes the cached uvs stale even when nothing about this text has changed.
    const bool atlasMoved = atlas_ && atlas_->generation() != atlasGeneration_;
    if (now == look_ && text == lookText_ && !atlasMoved) return false;
    look_ = now;
    lookText_ = text;
    return true;
}

// Breaks greedily in one pass. Lines are half-open index ranges into codepoints_, and glyphs_ must
// already match it index for index. At least one line is pushed even for empty input, which keeps
// the callers' lines_.size() - 1 from wrapping around.
float Text::BreakLines(const Font& f, float size, float maxWidth) {
    lines_.clear();
    const size_t n = codepoints_.size();
    // A width of zero or less turns wrapping off instead of breaking after every glyph.
    const bool limit = wrap && maxWidth > 0;
    size_t start = 0, lastSpace = SIZE_MAX;
    float x = 0, widthAtSpace = 0, widest = 0;
    int previous = -1;
    auto push = [&](size_t begin, size_t end, float width) {
        lines_.push_back({begin, end, width});
        widest = std::max(widest, width);
    };
    for (size_t i = 0; i < n; ++i) {
        const uint32_t cp = codepoints_[i];
        if (cp == '\n') {
            // The newline belongs to neither line, and a trailing one leaves an empty last line.
            push(start, i, x);
            start = i + 1, x = 0, previous = -1, lastSpace = SIZE_MAX;
            continue;
        }
        const int g = glyphs_[i];
        const float kern = previous >= 0 ? f.Kerning(previous, g, size) : 0;
        const float adv = Advance(f, cp, g, size);
        // The i > start test keeps at least one glyph on a line, so a very narrow rect still makes
        // progress. The small tolerance keeps rounding from breaking a line that just fits.
        if (limit && i > start && x + kern + adv > maxWidth + 1e-3f) {
            if (cp == ' ') {  // the break swallows the space
                push(start, i, x);
                start = i + 1, x = 0, previous = -1, lastSpace = SIZE_MAX;
                continue;
            }
            if (lastSpace != SIZE_MAX) {
                // With glyphs 10 wide and a limit of 40, "ab cd" overflows at d: the line "ab" is
                // stored with width 20, c is measured again as 10, and d brings the new line to
                // 20.
                push(start, lastSpace, widthAtSpace);
                start = lastSpace + 1;
            } else {
                push(start, i, x);  // a word longer than the line breaks where it must
                start = i;
            }
            lastSpace = SIZE_MAX;
            // Measure again what moved to the new line.
            x = 0, previous = -1;
            for (size_t j = start; j < i; ++j) {
                const int gj = glyphs_[j];
                x += (previous >= 0 ? f.Kerning(previous, gj, size) : 0) +
                     Advance(f, codepoints_[j], gj, size);
                previous = gj;
            }
            // The kerning is looked up again because this glyph may now open the line and have no
            // left neighbour.
            const float k2 = previous >= 0 ? f.Kerning(previous, g, size) : 0;
            if (cp == ' ') lastSpace = i, widthAtSpace = x;
            x += k2 + adv;
            previous = g;
            continue;
        }
        // The width is taken before the space is added, so a line broken here is aligned without
        // its trailing space.
        if (cp == ' ') lastSpace = i, widthAtSpace = x;
        x += kern + adv;
        previous = g;
    }
    push(start, n, x);
    return widest;
}

// Turns lines_ into quads at the given size, packing glyphs into the atlas as it meets them.
// Returns false when the atlas generation changed on the way, in which case the caller must
// discard the quads and run it again.
bool Text::Emit(std::vector<UiQuad>& out, Font& f, const Rect& inner, float size, float pixelScale) {
    FontAtlas& atlas = f.Atlas(Bucket(size * pixelScale));
    const uint32_t generation = atlas.generation();
    atlas_ = &atlas;
    // Scales atlas pixels to canvas units: size 20 at a pixelScale of 1.5 shows at 30 pixels, uses
    // the 32 atlas, and gives 20 / 32 = 0.625.
    const float k = size / static_cast<float>(atlas.pixelSize());
    const float tw = static_cast<float>(atlas.texture()->width());
    const float ascent = f.Ascent(size), descent = f.Descent(size);
    const float lineHeight = f.LineHeight(size) * lineSpacing;
    // The first line counts as ascent to descent, and each further line adds one line height.
    const float block = (ascent - descent) + lineHeight * static_cast<float>(lines_.size() - 1);
    const int a = static_cast<int>(alignment);
    // Relies on TextAnchor being declared row by row: MiddleRight is 5, so row 1 and column 2.
    const int row = a / 3, column = a % 3;
    const float top = row == 0   ? inner.yMax()
                      : row == 1 ? inner.center().y + block * 0.5f
                                 : inner.yMin() + block;
    const Texture2D* tex = atlas.texture().get();
    // The outline of the whole text goes out before the fill, so one glyph's outline cannot cover
    // its neighbour's face.
    const int passes = outlineWidth > 0 ? 2 : 1;
    // The diagonal offsets are scaled by 1/√2 so that all eight copies lie at the same distance.
    const float d = outlineWidth, e = outlineWidth * 0.70710678f;
    const Vector2 offsets[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
    for (int pass = 0; pass < passes; ++pass) {
        const bool outline = passes == 2 && pass == 0;
        float baseline = top - ascent;
        for (const Line& line : lines_) {
            float pen = column == 0   ? inner.xMin()
                        : column == 1 ? inner.center().x - line.width * 0.5f
                                      : inner.xMax() - line.width;
            int previous = -1;
            for (size_t i = line.begin; i < line.end; ++i) {
                const int g = glyphs_[i];
                if (previous >= 0) pen += f.Kerning(previous, g, size);
                const GlyphInfo info = atlas.Glyph(g);
                // The texture may have grown while packing this glyph: read its height afterwards.
                const float th = static_cast<float>(atlas.texture()->height());
                // Blank glyphs add no quad but still move the pen below.
                if (!info.empty && codepoints_[i] != ' ' && codepoints_[i] != '\t') {
                    const Vector2 min{pen + info.left * k, baseline + info.bottom * k};
                    const Vector2 max =
                        min + Vector2(static_cast<float>(info.width), static_cast<float>(info.height)) * k;
                    const Vector2 uv0{static_cast<float>(info.x) / tw, static_cast<float>(info.y) / th};
                    const Vector2 uv1{static_cast<float>(info.x + info.width) / tw,
                                      static_cast<float>(info.y + info.height) / th};
                    const Vector2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
                    for (int o = 0; o < (outline ? 8 : 1); ++o) {
                        const Vector2 off = outline ? offsets[o] : Vector2(0, 0);
                        const Vector2 c[4] = {min + off, Vector2(max.x, min.y) + off, max + off,
                                              Vector2(min.x, max.y) + off};
                        // The last argument matches the slots of SlotColor: 1 for the outline
                        // colour, 0 for the text colour.
                        AddQuad(out, c, uvs, tex, true, outline ? 1 : 0);
                    }
                }
                pen += Advance(f, codepoints_[i], g, size);
                previous = g;
            }
            baseline -= lineHeight;
        }
    }
    atlasGeneration_ = atlas.generation();
    return atlas.generation() == generation;
}

// Decodes the text, finds the size, breaks the lines and emits the quads, in that order, since
// each step reads what the one before left in the members. Without a font it leaves no lines.
void Text::BuildMesh(std::vector<UiQuad>& out, const Rect& rect, float pixelScale) {
    Font* f = ResolvedFont();
    lines_.clear();
    appliedSize_ = fontSize;
    if (!f) return;
    Utf8::Decode(text, codepoints_);
    glyphs_.resize(codepoints_.size());
    for (size_t i = 0; i < codepoints_.size(); ++i)
        glyphs_[i] = f->GlyphIndex(codepoints_[i]);
    const Rect inner{rect.x + margin.left, rect.y + margin.bottom, rect.width - margin.left - margin.right,
                     rect.height - margin.top - margin.bottom};
    float size = std::max(0.0f, fontSize);
    if (bestFit) {
        // The largest whole size that fits; the smallest allowed when none does.
        int lo = static_cast<int>(std::ceil(std::max(1.0f, minSize)));
        // Never below lo, so at least one size is tried: a minSize of 10.5 and a maxSize of 10
        // both end up as 11.
        int hi = static_cast<int>(std::floor(std::max(static_cast<float>(lo), maxSize)));
        int best = lo;
        // A binary search, which takes it that sizes above a failing one fail too. From 10 to 40
        // it tries 25 first, then continues in 26..40 or 10..24.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const float s = static_cast<float>(mid);
            const float widest = BreakLines(*f, s, inner.width);
            const float height = (f->Ascent(s) - f->Descent(s)) +
                                 f->LineHeight(s) * lineSpacing * static_cast<float>(lines_.size() - 1);
            if (widest <= inner.width + 1e-3f && height <= inner.height + 1e-3f) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    appliedSize_ = size;
    if (size <= 0 || codepoints_.empty()) return;
    // Needed after best fit as well: lines_ holds the last size tried, which need not be the best
    // one.
    BreakLines(*f, size, inner.width);
    // Remembers where this text's quads begin, so that a retry keeps whatever out already held.
    const size_t mark = out.size();
    if (!Emit(out, *f, inner, size, pixelScale)) {
        // The atlas repacked while this text added glyphs: uvs made before that are stale.
        out.resize(mark);
        Emit(out, *f, inner, size, pixelScale);
    }
}

// Splits the raw bytes at newlines, which is sound in UTF-8 because that byte never occurs inside
// a longer sequence.
float Text::preferredWidth() const {
    Font* f = ResolvedFont();
    if (!f) return 0;
    float widest = 0;
    size_t begin = 0;
    // The <= lets a trailing newline yield one empty line before the loop ends.
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        widest =
            std::max(widest, f->MeasureWidth(std::string_view(text).substr(begin, end - begin), fontSize));
        begin = end + 1;
    }
    // Tabs measure as their glyph in MeasureWidth; close enough for sizing.
    return widest;
}

float Text::preferredHeight() const {
    Font* f = ResolvedFont();
    if (!f || text.empty()) return 0;
    const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    return (f->Ascent(fontSize) - f->Descent(fontSize)) + f->LineHeight(fontSize) * lineSpacing * (lines - 1);
}
