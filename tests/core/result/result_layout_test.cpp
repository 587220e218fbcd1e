// The authored layout of the end-of-level screens: colour text, bad files and bad values, amounts.
#include "core/boosters/BoosterKit.h"
#include "core/result/ResultLayout.h"
#include "core/result/ResultWidgets.h"
#include "engine/base/Assets.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

namespace {

/// Points the assets folder at a scratch folder holding one file, for the life of the object.
class ScratchAssets {
public:
    // The current root is remembered before it is replaced. The parent folder is created first
    // because an output stream does not create folders, and the temporary stream closes at the end
    // of its statement, so the file is complete before anything loads it.
    ScratchAssets(const std::string& relative, const std::string& text) : previous_(Assets::Root()) {
        std::filesystem::create_directories((dir_.path() / relative).parent_path());
        std::ofstream(dir_.path() / relative) << text;
        Assets::SetRoot(dir_.path().string());
    }
    // Runs before the members are destroyed, so the assets root no longer points at the scratch
    // folder when that goes away.
    ~ScratchAssets() { Assets::SetRoot(previous_); }

private:
    TempDir dir_;
    std::string previous_;
};

// The tolerance is smaller than one step of an 8-bit channel, 1/255 or about 0.0039, so a colour
// that is off by a single step in one channel does not pass.
bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.003f && std::abs(a.g - b.g) < 0.003f && std::abs(a.b - b.b) < 0.003f &&
           std::abs(a.a - b.a) < 0.003f;
}

}  // namespace

TEST(ResultLayout, ColoursAreReadFromHexTextOnly) {
    struct Case {
        const char* text;
        bool ok;
        Color expected;
    };
    // Six digits give full alpha and eight digits carry their own: 80 in hex is 128, so alpha is
    // 128/255. In the third colour 3B, 2E and 8F are 59, 46 and 143. A missing hash, a wrong
    // length or a digit outside the hex range is refused.
    const Case cases[] = {
        {"#FF0000", true, {1, 0, 0, 1}},
        {"#00ff0080", true, {0, 1, 0, 128 / 255.0f}},
        {"#3B2E8F", true, {59 / 255.0f, 46 / 255.0f, 143 / 255.0f, 1}},
        {"FF0000", false, {}},
        {"#FFF", false, {}},
        {"#FF00000", false, {}},
        {"#GG0000", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        Color out{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(ParseHexColor(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_TRUE(Near(out, c.expected)) << c.text;
        }
    }
}

TEST(ResultLayout, TheShippedLayoutMatchesTheBuiltInDefaults) {
    HeadlessEngine game;
    const ResultLayoutDef loaded = ResultLayoutDef::Load();
    const ResultLayoutDef builtIn;
    // Without this check the test could pass for the wrong reason: a file that fails to load also
    // yields the defaults, but it logs a layout warning.
    EXPECT_FALSE(game.log().Contains(LogLevel::Warning, "layout"));
    EXPECT_TRUE(Near(loaded.primary, builtIn.primary));
    EXPECT_TRUE(Near(loaded.backgroundLose, builtIn.backgroundLose));
    EXPECT_FLOAT_EQ(loaded.primaryButton.y, builtIn.primaryButton.y);
    EXPECT_EQ(loaded.reviveCardSize, builtIn.reviveCardSize);
}

TEST(ResultLayout, ABrokenFileOrBadValuesKeepTheDefaultsAndSayWhich) {
    // A null json stands for a missing file. Each text in warnings must appear in the log, and
    // check then compares the loaded layout with the defaults.
    struct Case {
        const char* name;
        const char* json;
        std::vector<const char*> warnings;
        std::function<void(const ResultLayoutDef&)> check;
    };
    const ResultLayoutDef d;
    const Case cases[] = {
        {"missing file",
         nullptr,
         {"could not be read"},
         [&](const ResultLayoutDef& l) { EXPECT_TRUE(Near(l.primary, d.primary)); }},
        {"not JSON",
         "{ colors: ",
         {"could not be read"},
         [&](const ResultLayoutDef& l) { EXPECT_FLOAT_EQ(l.titleFontSize, d.titleFontSize); }},
        {"not an object",
         "[1, 2]",
         {"is not an object"},
         [&](const ResultLayoutDef& l) { EXPECT_FLOAT_EQ(l.titleY, d.titleY); }},
        {"bad values next to good ones",
         R"({"colors": {"primary": "green", "secondary": "#000000"},
             "screen": {"titleFontSize": "huge", "coinBarSize": [1], "titleY": 0.5,
                        "primaryButton": {"y": 0.3, "size": "wide"}},
             "revive": 7})",
         {"'colors.primary' is not a colour", "'screen.titleFontSize' is not a number",
          "'screen.coinBarSize' is not [x, y]", "'screen.primaryButton.size' is not [x, y]",
          "'revive' is not an object"},
         [&](const ResultLayoutDef& l) {
             // A bad value costs only itself. The green text leaves primary at its default while
             // secondary beside it turns black, and the button takes its y of 0.3 although its
             // size is refused.
             EXPECT_TRUE(Near(l.primary, d.primary));
             EXPECT_TRUE(Near(l.secondary, Color{0, 0, 0, 1}));
             EXPECT_FLOAT_EQ(l.titleFontSize, d.titleFontSize);
             EXPECT_FLOAT_EQ(l.titleY, 0.5f);
             EXPECT_EQ(l.coinBarSize, d.coinBarSize);
             EXPECT_FLOAT_EQ(l.primaryButton.y, 0.3f);
             EXPECT_EQ(l.primaryButton.size, d.primaryButton.size);
             EXPECT_EQ(l.reviveCardSize, d.reviveCardSize);
         }},
    };
    for (const Case& c : cases) {
        HeadlessEngine game;
        // For the missing file case something is still written, but under another name, so the
        // root exists and only the layout file is absent.
        ScratchAssets assets(c.json ? "result/layout.json" : "other.json", c.json ? c.json : "{}");
        const ResultLayoutDef layout = ResultLayoutDef::Load();
        for (const char* w : c.warnings)
            EXPECT_TRUE(game.log().Contains(LogLevel::Warning, w)) << c.name << ": " << w;
        c.check(layout);
    }
}

TEST(ResultLayout, ABadBoosterLookKeepsItsDefaults) {
    HeadlessEngine game;
    // The size has three entries where two are expected, so it alone falls back. The face is read
    // as 16, 32, 48 from hex 10, 20, 30, and the font size of 90 is taken as given.
    ScratchAssets assets("boosters/layout.json",
                         R"({"face": "#102030", "size": [1, 2, 3], "glyphFontSize": 90})");
    const BoosterButtonDef look = BoosterButtonDef::Load();
    EXPECT_TRUE(Near(look.face, Color{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}));
    EXPECT_EQ(look.size, BoosterButtonDef{}.size);
    EXPECT_FLOAT_EQ(look.glyphFontSize, 90);
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "'size' is not [width, height]"));
}

