// Font loading, metrics and the glyph atlases (stb_truetype is compiled here, private to this file).
#include "engine/ui/Font.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Atlases start at this size and double in height up to the limit, then start over.
constexpr int kAtlasWidth = 512;
constexpr int kAtlasStartHeight = 256;
constexpr int kAtlasMaxHeight = 2048;
// Empty texels around each glyph so that linear filtering does not bleed between neighbours.
constexpr int kPadding = 1;
/// What an atlas packs when it is made: printable ASCII up to a size, where the set takes at most half
/// the starting texture's height again; the glyphs of numbers (clocks, scores, counts) up to a larger
/// one. Pixels.
constexpr uint32_t kFirstPrintable = 0x20;
constexpr uint32_t kLastPrintable = 0x7E;
constexpr int kLargestPrintableSize = 48;
constexpr std::string_view kNumberGlyphs = "0123456789:.,%+-/x ";
constexpr int kLargestNumberSize = 128;
/// Glyphs an atlas's table has room for before it rehashes.
constexpr size_t kGlyphRoom = 256;

// A null entry marks a path that failed to load. Clearing the map drops only the cache's share, so
// a Font held elsewhere lives on.
struct FontCache {
    std::map<std::string, std::shared_ptr<Font>> byPath;
    FontCache() {
        // Atlases carry renderer slots of one engine run; a new engine gets fresh ones.
        ProcessState::Register([this] { byPath.clear(); });
    }
};

// Built on first use, so the reset hook is registered once, at the first font load.
FontCache& Cache() {
    static FontCache cache;
    return cache;
}

}  // namespace

struct Font::Impl {
    // The stb font info points into these bytes without copying them, so they must stay unchanged
    // for as long as info is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Spares the character map search for the most common text; filled once in Load.
    std::array<int, 256> latin{};  // glyph indices of the first 256 code points
};

// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    FontCache& cache = Cache();
    // Also returns a cached null: a failed path is neither read nor warned about again before the
    // cache is cleared.
    if (auto it = cache.byPath.find(path); it != cache.byPath.end()) return it->second;
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Font> font(new Font());
    font->path_ = path;
    font->impl_ = std::make_unique<Impl>();
    Impl& impl = *font->impl_;
    std::ifstream in(path, std::ios::binary);
    if (in) impl.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An unreadable or empty file gets -1 here, so stb never parses an empty buffer and both
    // failures share the branch below.
    const int offset = impl.bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl.bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl.info, impl.bytes.data(), offset)) {
        Debug::LogWarning("Font '{}' is missing or not a TrueType font; text in it will not show", path);
        cache.byPath[path] = nullptr;
        return nullptr;
    }
    // These stay in font units; the accessors scale them for each requested size.
    stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
    for (int c = 0; c < 256; ++c)
        impl.latin[static_cast<size_t>(c)] = stbtt_FindGlyphIndex(&impl.info, c);
    cache.byPath[path] = font;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static const std::string path = kRegularPath;
    return Load(path);
}

std::shared_ptr<Font> Font::DefaultBold() {
    static const std::string path = kBoldPath;
    return Load(path);
}

// The scale is size divided by the font's units per em. With 2048 units, size 16 scales by 1/128,
// so an ascent of 1920 becomes 15.
float Font::Ascent(float size) const {
    return static_cast<float>(impl_->ascent) * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

float Font::Descent(float size) const {
    return static_cast<float>(impl_->descent) * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

// Descent is normally negative, so subtracting it adds its depth: ascent 1920, descent -480 and no
// gap make 2400 units, or 18.75 at size 16 with 2048 units per em.
float Font::LineHeight(float size) const {
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) *
           stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

int Font::GlyphIndex(uint32_t codepoint) const {
    if (codepoint < 256) return impl_->latin[codepoint];
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

float Font::Advance(int glyph, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

float Font::Kerning(int left, int right, float size) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, left, right)) *
           stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

// Stops at the first newline. "AV" measures as the advance of A, the kerning of the pair and the
// advance of V, without rounding.
float Font::MeasureWidth(std::string_view utf8, float size) const {
    float width = 0;
    int previous = -1;
    std::vector<uint32_t> cps;
    Utf8::Decode(utf8, cps);
    for (uint32_t cp : cps) {
        if (cp == '\n') break;
        const int g = GlyphIndex(cp);
        // Zero is a real glyph index (the missing-glyph box), so -1 stands for no previous glyph.
        if (previous >= 0) width += Kerning(previous, g, size);
        width += Advance(g, size);
        previous = g;
    }
    return width;
}

// The atlases sit behind unique_ptr, so a returned reference survives later growth of the vector.
FontAtlas& Font::Atlas(int pixelSize) {
    for (auto& a : atlases_)
        if (a->pixelSize() == pixelSize) return *a;
    atlases_.push_back(std::make_unique<FontAtlas>(*this, pixelSize));
    return *atlases_.back();
}

FontAtlas::FontAtlas(const Font& font, int pixelSize)
    : font_(font),
      pixelSize_(pixelSize),
      scale_(stbtt_ScaleForMappingEmToPixels(&font.impl_->info, static_cast<float>(pixelSize))),
      texture_(std::make_shared<Texture2D>(kAtlasWidth, kAtlasStartHeight)) {
    texture_->name = "glyphs " + std::to_string(pixelSize) + "px";
    texture_->filterLinear = true;
    // White texels with zero coverage: the renderer reads coverage from alpha.
    auto& px = texture_->pixels();
    for (size_t i = 3; i < px.size(); i += 4)
        px[i] = 0;
    texture_->Apply();
    // Glyphs text is likely to change to mid-play are packed now, with the atlas: a score, a clock or a
    // message then finds its glyphs made, and drawing it neither rasterises nor allocates.
    glyphs_.reserve(kGlyphRoom);
    if (pixelSize <= kLargestPrintableSize) {
        for (uint32_t cp = kFirstPrintable; cp <= kLastPrintable; ++cp)
            Glyph(font.GlyphIndex(cp));
    } else if (pixelSize <= kLargestNumberSize) {
        for (const char c : kNumberGlyphs)
            Glyph(font.GlyphIndex(static_cast<unsigned char>(c)));
    }
}

// Fills rows left to right and opens a new one when the current row is full. In a 512 wide texture
// with rowX_ at 500, a glyph 12 wide needs 513, so it moves down; from rowY_ 1 and row height 14
// the next row starts at 16.
bool FontAtlas::Pack(int w, int h, int& x, int& y) {
    if (w + kPadding > texture_->width()) return false;
    if (rowX_ + w + kPadding > texture_->width()) {
        rowY_ += rowHeight_ + kPadding;
        rowX_ = kPadding;
        rowHeight_ = 0;
    }
    // On failure x and y are untouched, and the row position stays usable for a retry after Grow.
    if (rowY_ + h + kPadding > texture_->height()) return false;
    x = rowX_;
    y = rowY_;
    rowX_ += w + kPadding;
    // The tallest glyph so far decides where the next row begins.
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

void FontAtlas::Grow() {
    // Raised for growth as well: texel positions survive it, but v coordinates computed from the
    // old height do not.
    ++generation_;
    const int w = texture_->width(), h = texture_->height();
    if (h >= kAtlasMaxHeight) {
        // Full at the largest size: start over; texts lay themselves out again on the new generation.
        glyphs_.clear();
        rowX_ = rowY_ = kPadding;
        rowHeight_ = 0;
        auto& px = texture_->pixels();
        for (size_t i = 0; i < px.size(); i += 4)
            px[i] = px[i + 1] = px[i + 2] = 255, px[i + 3] = 0;
        texture_->Apply();
        return;
    }
    // Rows are kept bottom-first, so the old texels stay where they were in a taller texture.
    std::vector<uint8_t> old = std::move(texture_->pixels());
    // The width must not change, since the flat copy below relies on each row starting at the same
    // offset as before.
    texture_->Resize(w, h * 2);
    auto& px = texture_->pixels();
    std::copy(old.begin(), old.end(), px.begin());
    for (size_t i = old.size() + 3; i < px.size(); i += 4)
        px[i] = 0;
    texture_->Apply();
}

// The reference survives later insertions, but not a Grow that clears the map.
const GlyphInfo& FontAtlas::Glyph(int glyphIndex) {
    if (auto it = glyphs_.find(glyphIndex); it != glyphs_.end()) return it->second;
    const stbtt_fontinfo* info = &font_.impl_->info;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info, glyphIndex, scale_, scale_, &x0, &y0, &x1, &y1);
    GlyphInfo g;
    const int w = x1 - x0, h = y1 - y0;
    // A space has an empty box; it is stored with empty still true and takes no atlas room.
    if (w > 0 && h > 0) {
        int ax = 0, ay = 0;
        int attempts = 0;
        // Three Grow calls double the height from 256 to 2048 and the fourth empties the atlas, so
        // eight are ample. The counter reaches 9 only when the last Pack failed too.
        while (!Pack(w, h, ax, ay) && attempts++ < 8)
            Grow();
        if (attempts <= 8) {
            scratch_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
            stbtt_MakeGlyphBitmap(info, scratch_.data(), w, h, w, scale_, scale_, glyphIndex);
            // Fetched after the packing loop because Grow replaces the pixel storage.
            auto& px = texture_->pixels();
            const size_t tw = static_cast<size_t>(texture_->width());
            // With ay 10 and h 15, source row 0 lands in texture row 24 and source row 14 in row
            // 10.
            for (int r = 0; r < h; ++r) {
                // stb writes the top row first; the texture keeps the bottom row first.
                const size_t row = static_cast<size_t>(ay + h - 1 - r);
                for (int c = 0; c < w; ++c) {
                    uint8_t* p = &px[(row * tw + static_cast<size_t>(ax + c)) * 4];
                    p[0] = p[1] = p[2] = 255;
                    p[3] = scratch_[static_cast<size_t>(r * w + c)];
                }
            }
            texture_->Apply();
            // The stb box has y pointing down, so its lower edge y1 is negated: a descender
            // reaching 3 pixels below the baseline gives bottom -3.
            g = {ax, ay, w, h, static_cast<float>(x0), static_cast<float>(-y1), false};
        } else {
            Debug::LogWarning("Glyph {} at {} px does not fit a glyph atlas; it is left out", glyphIndex,
                              pixelSize_);
        }
    }
    // A glyph that did not fit is stored as empty, so its warning is not repeated until the atlas
    // is reset.
    return glyphs_.emplace(glyphIndex, g).first->second;
}

void Utf8::Decode(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = 0;
        // The lead byte gives the sequence length and the top bits. E2 82 AC starts with 2,
        // becomes 0x82 after the second byte and 0x20AC after the third.
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F, extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F, extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07, extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // This also keeps the continuation loop inside the string. One replacement stands for all
        // the bytes that are left.
        if (i + static_cast<size_t>(extra) >= s.size()) {  // cut off in the middle of a sequence
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so the byte that broke the sequence is decoded by itself:
            // C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}
