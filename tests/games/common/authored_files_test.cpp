// Every shipped definition file against its field list: no key that nothing reads, and defaults that lie
// within their own ranges.
#include "core/boosters/BoosterPop.h"
#include "core/result/ResultLayout.h"
#include "engine/base/Log.h"
#include "engine/base/StageJson.h"
#include "engine/particles/ParticlePresets.h"
#include "games/common/PlayerMarker.h"
#include "games/common/UiKit.h"
#include "games/game1/Game1Def.h"
#include "games/game10/Game10Def.h"
#include "games/game11/Game11Def.h"
#include "games/game15/Game15Def.h"
#include "games/game17/Game17Def.h"
#include "games/game18/Game18Def.h"
#include "games/game19/Game19Def.h"
#include "games/game2/Game2Def.h"
#include "games/game3/Game3Def.h"
#include "games/game4/Game4Def.h"
#include "games/game5/Game5Def.h"
#include "games/game6/Game6Def.h"
#include "games/game7/Game7Def.h"
#include "games/game8/Game8Def.h"
#include "games/game9/Game9Def.h"
#include "ui/home/HomeLayout.h"
#include "ui/shop/ShopLayout.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks definition files and the defaults of their C++ types against the same field lists. Of<T>
// hides each type behind a Definition of three functions, so both tests can loop over the one
// table that Shipped() builds. The first test goes from file to definition and watches for unknown
// keys and warnings; the second dumps the defaults to JSON, reads them back and compares.
// Game3Shapes wraps a bare vector of shapes so that this file fits the same template as the
// others.
struct Game3Shapes {
    std::vector<Game3::ShapeDef> shapes;
};

// Stands in the same namespace as Game3Shapes, so an unqualified Fields call inside a template
// finds it through its argument.
void Fields(Game3Shapes& d, FieldVisitor& v) {
    Game3::ShapeFields(d.shapes, v);
}

/// One definition file and its field list, reached through the definition's default value.
struct Definition {
    std::string file;
    std::function<std::vector<std::string>(const StageJson&)> unknownKeys;
    std::function<Json()> defaults;
    /// Reads a default definition from the file and dumps what it holds.
    std::function<Json(const StageJson&)> readBack;
};

// T appears only inside the function bodies, which is what lets definitions of unrelated types
// share one vector. T must be default-constructible.
template <class T>
Definition Of(std::string file) {
    return {std::move(file), [](const StageJson& j) { return UnknownKeys(j, T{}); },
            [] { return DumpFields(T{}); },
            [](const StageJson& j) {
                // Starts from the defaults, so a field that ReadFields leaves alone shows its
                // default value in the dump.
                T d{};
                ReadFields(j, d);
                return DumpFields(d);
            }};
}

// A file is covered by both tests only once it has a row here. Game 3 has two rows, one for its
// stage file and one for its shapes file.
std::vector<Definition> Shipped() {
    return {
        Of<Game1::Game1Def>(Game1::Game1Def::kFile),      Of<Game2::Game2Def>(Game2::Game2Def::kFile),
        Of<Game3::Game3Def>(Game3::Game3Def::kStageFile), Of<Game3Shapes>(Game3::Game3Def::kShapesFile),
        Of<Game4::Game4Def>(Game4::Game4Def::kFile),
        Of<Game5::Game5Def>(Game5::Game5Def::kFile),
        Of<Game6::Game6Def>(Game6::Game6Def::kFile),
        Of<Game7::Game7Def>(Game7::Game7Def::kFile),
        Of<Game8::Game8Def>(Game8::Game8Def::kFile),
        Of<Game9::Game9Def>(Game9::Game9Def::kFile),
        Of<Game15::Game15Def>(Game15::Game15Def::kFile),
        Of<Game17::Game17Def>(Game17::Game17Def::kFile),
        Of<Game10::Game10Def>(Game10::Game10Def::kFile),  Of<Game11::Game11Def>(Game11::Game11Def::kFile),
        Of<Game18::Game18Def>(Game18::Game18Def::kFile),
        Of<Game19::Game19Def>(Game19::Game19Def::kFile),
        Of<ResultLayoutDef>("result/layout.json"),
        Of<HomeLayout>("ui/home.json"),
        Of<ShopLayout>("ui/shop.json"),
        Of<PlayerMarkerDef>(PlayerMarkerDef::kFile),
        Of<HudDef>(HudDef::kFile),
        Of<BoosterPopDef>(BoosterPopDef::kFile),
    };
}

TEST(AuthoredFiles, EveryShippedFileHoldsOnlyKeysItsFieldListReads) {
    for (const Definition& d : Shipped()) {
        SCOPED_TRACE(d.file);
        // A new capture for each definition starts the warning count at zero, and it must exist
        // before Load so that warnings from loading are counted.
        LogCapture log;
        const StageJson j = StageJson::Load(d.file);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the file reads";
        EXPECT_EQ(d.unknownKeys(j), std::vector<std::string>{});
        // The dump is dropped; the call is made for the warnings it may log. The count is checked
        // before and after, so a failure tells a file that did not load from a value that was
        // refused.
        d.readBack(j);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "every value is of its type and within its range";
    }
}

TEST(AuthoredFiles, TheDefaultsReadBackUnchanged) {
    for (const Definition& d : Shipped()) {
        SCOPED_TRACE(d.file);
        const Json defaults = d.defaults();
        LogCapture log;
        // The comparison is between two JSON dumps, so a field that is lost, clamped or altered on
        // the way through ReadFields shows up as a difference.
        EXPECT_EQ(d.readBack(StageJson(defaults, "defaults of " + d.file)), defaults);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "every default lies within its own range";
    }
}

}  // namespace
