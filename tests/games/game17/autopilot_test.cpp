// The platform game played by its autopilot on the stick alone, to the result screen.
#include "core/Static.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/game17/Game17Autopilot.h"
#include "tests/games/game17/Game17Fixture.h"

#include <gtest/gtest.h>

using namespace Game17;

namespace {

// Plays whole levels with the autopilot in good or bad mode and checks how they end.
// `PlayToResult` waits for play, runs to the level's end, gathers the outcome and only then goes
// on to the result screen; the tests compare that outcome and the global result with what the mode
// should bring.
struct Outcome {
    TypeStateGame end = TypeStateGame::None;
    int revives = 0;
    int goals = 0;
    bool tutorialDone = false;
};

Outcome PlayToResult(Game17Fixture& f) {
    Outcome out;
    f.game.RunUntil([&] { return f.player() && f.player()->isActive; }, 15, "play to start");
    out.end = f.RunUntilLevelEnds(600);
    out.revives = f.control()->revivesGranted();
    // Revives, the tutorial key and the goals are read before the result screen, while the level's
    // objects are still at hand.
    out.tutorialDone = PlayerPrefs::GetInt("TutorialGame17") == 1;
    // With no autopilot in the scene `goals` stays 0, which fails the good run's check for more
    // than 3.
    if (auto* pilot = FindObjectOfType<Game17Autopilot>()) out.goals = pilot->goals();
    f.RunUntilResultScreen();
    return out;
}

}  // namespace

TEST(PartyMatchAutopilot, RunningToTheCalledPictureOutlastsTheContestantsWhateverTheSeed) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game17Fixture f({.seed = seed, .autopilot = AutopilotMode::Good});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameWin);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
        EXPECT_EQ(o.revives, 0);
        EXPECT_TRUE(o.tutorialDone) << "it stepped on the tutorial's mark";
        EXPECT_GT(o.goals, 3) << "it ran to the called platforms";
    }
}

TEST(PartyMatchAutopilot, RunningToAWrongPictureFallsAndDeclinesTheRevive) {
    for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game17Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameOver);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        EXPECT_EQ(o.revives, 0);
        EXPECT_TRUE(o.tutorialDone) << "it stepped on the tutorial's mark too";
        // The player may be gone once the result screen is up, so null is accepted and `died()` is
        // asked only of one that still exists.
        EXPECT_TRUE(f.player() == nullptr || f.player()->died());
    }
}
