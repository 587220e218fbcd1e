// Hide and seek mid-round allocates nothing: the seekers search with their cones, chase and cage, the
// hiders wander and are freed, the player runs and the clock counts, all on what the level made when it
// loaded.
#include "engine/core/GameObject.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game14/Game14Fixture.h"

#include <gtest/gtest.h>

namespace {

int Caught(const Game14Fixture& f) {
    int n = 0;
    for (Game14::PlayerAIController* h : f.hiders())
        n += h->IsAction ? 0 : 1;
    return n;
}

}  // namespace

TEST(HideAndSeekFrames, SeekingAndCatchingAllocateNothing) {
    Game14Fixture f({.seed = 7, .shippedYard = true});
    f.LoadLevel();
    f.StartPlay();
    f.RunUntilSeeking();
    // The player runs along the near fence, away from the seekers.
    Game14Fixture::Place(f.player(), {-16, 0, -16});
    f.Hold({1, 0});
    // Every digit of the clock has been drawn once (the first ten seconds show them all).
    f.game.RunFor(11);
    const int caughtBefore = Caught(f);
    const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 900);
    EXPECT_GT(Caught(f), caughtBefore) << "no hider was caught in the measured frames";
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);
}
