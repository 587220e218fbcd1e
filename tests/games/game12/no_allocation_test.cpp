// The escape mid-play allocates nothing: the guards patrol and redraw their cones, the group recruits,
// follows and gives up a recruit to a guard's fight, the countdown ticks, all on what the level made when
// it loaded.
#include "engine/audio/AudioClipLibrary.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game12/Game12Fixture.h"

#include <gtest/gtest.h>

TEST(EscapeFrames, PatrollingRecruitingAndFightingAllocateNothing) {
    Game12Fixture f({.seed = 7, .shipped = true});
    // Patrols that turn and walk, staff along the way and a guard in the group's path.
    f.def().guards.push_back(Game12Fixture::StandingGuard({0, 0, 9}, 180));
    // The app loads every sound before the first level; a headless run does it here.
    AudioClipLibrary::Preload();
    f.LoadLevel();
    f.StartPlay();
    // Every digit of the countdown has been drawn once.
    f.game.RunFor(0.5);
    f.Hold({0.1f, 1});
    f.game.RunFor(0.3);
    const size_t guardsBefore = f.guards().size();
    const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 150);
    f.Release();
    int dead = 0;
    for (Game12::EnemyStateMachine* g : f.guards())
        dead += g->dead() ? 1 : 0;
    EXPECT_EQ(f.guards().size(), guardsBefore);
    EXPECT_GE(f.manager()->AllStaffsInScene().size(), 3u);
    EXPECT_GT(dead, 0) << "no fight in the measured frames";
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);
}
