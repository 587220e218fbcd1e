// The team race played by its autopilot through taps alone, to the result screen.
#include "core/Static.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/game16/Game16Autopilot.h"
#include "tests/games/game16/Game16Fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Game16;

namespace {

// What one autopilot run came to; the defaults stand for a run that never ended and was never
// tapped.
struct Outcome {
    TypeStateGame end = TypeStateGame::None;
    int revives = 0;
    int taps = 0;
};

Outcome PlayToResult(Game16Fixture& f) {
    Outcome out;
    // The group is looked up again on each poll and checked for null before its flag is read.
    f.game.RunUntil([&] { return f.group() && f.group()->isMoving; }, 15, "the run to start");
    out.end = f.RunUntilLevelEnds();
    out.revives = f.control()->revivesGranted();
    // With no autopilot in the scene taps stays 0, which fails the tap checks of both tests below
    // rather than crashing here.
    if (auto* pilot = FindObjectOfType<Game16Autopilot>()) out.taps = pilot->taps();
    f.RunUntilResultScreen();
    return out;
}

}  // namespace

TEST(SixLegsAutopilot, ThrowingOnTheArrowWinsWhateverTheSeedOnAFirstPlayAndAfterAWin) {
    // The draws after a win bring every kind of challenge: the autopilot is seen winning each.
    std::set<std::string> kinds;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        for (bool passed : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (passed ? " after a win" : " first play"));
            // A new fixture for each seed and flag, so every run loads its own level.
            Game16Fixture f({.seed = seed, .autopilot = AutopilotMode::Good});
            // The flag has to be set before LoadLevel, because the three challenges are already
            // chosen when it returns, as the loop over them below relies on.
            if (passed) Game16Control::SetPassFirstPlay(true);
            f.LoadLevel();
            for (const ChallengeBase* c : f.group()->challenges) kinds.insert(c->Kind());
            const Outcome o = PlayToResult(f);
            EXPECT_EQ(o.end, TypeStateGame::GameWin);
            EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
            EXPECT_EQ(o.revives, 0);
            EXPECT_GE(o.taps, 8) << "a throw for each stone challenge, six cards at least";
        }
    }
    // Ten runs of three challenges give thirty entries, and the set must match exactly: a kind
    // that was never drawn fails the test, and so does one not listed here.
    EXPECT_EQ(kinds, (std::set<std::string>{"Ddakji", "FlipCard", "Gonggi", "SpinningTop", "StoneThrowing"}));
}

TEST(SixLegsAutopilot, ThrowingHighLosesAndDeclinesTheRevive) {
    for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game16Fixture f({.seed = seed, .autopilot = AutopilotMode::Bad});
        f.LoadLevel();
        const Outcome o = PlayToResult(f);
        EXPECT_EQ(o.end, TypeStateGame::GameOver);
        EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
        EXPECT_EQ(o.revives, 0);
        // At least one tap shows that the run was lost by playing badly and not by standing idle.
        EXPECT_GT(o.taps, 0);
    }
}
