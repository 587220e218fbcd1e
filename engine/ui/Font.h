// TrueType fonts through stb_truetype, with glyph atlases built on demand per pixel-size bucket.
#pragma once

#include "engine/core/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// A glyph's place in an atlas and its box relative to the pen, in the atlas's pixels (y up).
struct GlyphInfo {
    int x = 0, y = 0, width = 0, height = 0;  // texture pixels, bottom row first
    float left = 0, bottom = 0;               // box offset from the pen on the baseline
    bool empty = true;                        // nothing to draw (a space)
};

/// The glyphs of one font at one pixel size, packed in rows into an RGBA texture whose alpha is coverage.
class FontAtlas {
public:
    FontAtlas(const class Font& font, int pixelSize);
    int pixelSize() const { return pixelSize_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    /// Counts repacks (growth or a reset): glyph boxes cached before a change are stale.
    uint32_t generation() const { return generation_; }
    /// The glyph, rasterised and packed on first use.
    const GlyphInfo& Glyph(int glyphIndex);

private:
    bool Pack(int w, int h, int& x, int& y);
    void Grow();

    const Font& font_;
    int pixelSize_;
    float scale_;
    std::shared_ptr<Texture2D> texture_;
    std::unordered_map<int, GlyphInfo> glyphs_;
    std::vector<uint8_t> scratch_;
    int rowX_ = 1, rowY_ = 1, rowHeight_ = 0;
    uint32_t generation_ = 0;
};

/// A loaded TrueType font. Sizes are em sizes in any unit (canvas units for layout, pixels for atlases).
class Font {
public:
    /// Loads (once per path) a TrueType file; null, with a warning, when it is missing or unreadable.
    static std::shared_ptr<Font> Load(const std::string& path);
    /// DejaVu Sans and DejaVu Sans Bold from the system font folder.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultBold();

    ~Font();
    const std::string& path() const { return path_; }

    /// Distance from the baseline up to the top of tall glyphs, for an em size.
    float Ascent(float size) const;
    /// Distance from the baseline down to the bottom of descenders, negative.
    float Descent(float size) const;
    /// Baseline to baseline.
    float LineHeight(float size) const;
    /// Glyph for a code point (0, the missing-glyph box, when the font lacks it).
    int GlyphIndex(uint32_t codepoint) const;
    float Advance(int glyph, float size) const;
    float Kerning(int left, int right, float size) const;
    /// Width of one line of UTF-8 text (no wrapping).
    float MeasureWidth(std::string_view utf8, float size) const;

    /// The atlas for a pixel size (made on first use).
    FontAtlas& Atlas(int pixelSize);

private:
    friend class FontAtlas;
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::vector<std::unique_ptr<FontAtlas>> atlases_;
};

namespace Utf8 {
/// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
void Decode(std::string_view text, std::vector<uint32_t>& out);
}  // namespace Utf8
