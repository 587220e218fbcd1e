// The climbing game played by its autopilot through swipes and taps alone, to the result screen.
#include "core/Static.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/game11/Game11Autopilot.h"
#include "tests/games/game11/Game11Fixture.h"

#include <gtest/gtest.h>

using namespace Game11;

namespace {

// Each test builds a fixture, loads a level and hands it to PlayToResult, which waits for play to
// begin, lets the level end and fills an Outcome before it moves on to the result screen. The good
// pilot runs over five seeds and three entries, the bad one over two seeds. The checks then set
// the Outcome beside the result that Static holds once the result screen is up.
struct Outcome {
    TypeStateGame end = TypeStateGame::None;
    int revives = 0;
    int swipes = 0;
    int stabs = 0;
    float secondsLeft = 0;
};

Outcome PlayToResult(Game11Fixture& f) {
    Outcome out;
    f.game.RunUntil([&] { return f.player() && f.player()->_isActive; }, 15, "play to start");
    out.end = f.RunUntilLevelEnds();
    out.revives = f.control()->revivesGranted();
    out.secondsLeft = f.control()->remaining();
    // With no pilot in the scene both counts keep their starting 0.
    if (auto* pilot = FindObjectOfType<Game11Autopilot>()) {
        out.swipes = pilot->swipes();
        out.stabs = pilot->stabs();
    }
    f.RunUntilResultScreen();
    return out;
}

}  // namespace

TEST(ClimbAutopilot, LeapingAndStabbingOnWallReachesTheTopOfEveryEntryWhateverTheSeed) {
    for (uint64_t seed = 1; seed <= 5; ++seed)
        for (int entry = 0; entry < 3; ++entry) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", entry " << entry);
            Game11Fixture f({.seed = seed, .autopilot = AutopilotMode::Good});
            // Written before LoadLevel, which chooses the entry from this key.
            PlayerPrefs::SetInt(Game11Control::kLevelKey, entry);
            f.LoadLevel();
            const Outcome o = PlayToResult(f);
            EXPECT_EQ(o.end, TypeStateGame::GameWin);
            EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
            EXPECT_EQ(o.revives, 0);
            EXPECT_GT(o.secondsLeft, 3.0f) << "won with time to spare";
            EXPECT_GE(o.stabs, 2);
        }
}

TEST(ClimbAutopilot, LeapingWithoutStabbingFallsAndDeclinesTheRevive) {
    for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game11Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameOver);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        EXPECT_EQ(o.revives, 0);
        // Rules out a pilot that did nothing: its stab count would be 0 as well, and the next
        // check would pass for the wrong reason.
        EXPECT_GT(o.swipes, 0) << "it played";
        EXPECT_EQ(o.stabs, 0);
    }
}
