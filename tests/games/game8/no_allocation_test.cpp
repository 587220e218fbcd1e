// The shape-row game mid-play allocates nothing: presses taken, jumps, landings, rows appearing and the
// step clock run on what the level made when it loaded.
#include "engine/input/InputInjector.h"
#include "games/game8/Game8Scene.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game8/Game8Fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Game8;

namespace {

/// Runs frames until `done` holds (at most ten seconds of them), building nothing itself.
template <class Done>
void RunUntilQuietly(Game8Fixture& f, Done done) {
    for (int i = 0; i < 600 && !done(); ++i)
        f.game.RunFrames(1);
}

}  // namespace

TEST(MatrixFrames, CrossingRowsAllocatesNothing) {
    Game8Fixture f;
    f.LoadLevel();
    f.StartPlay();
    // The first row has been crossed once, so every kind of frame of a step has been seen.
    f.StepSafely();
    AllocationCount::During frames;
    int steps = 0;
    while (f.board()->_nextLine < f.board()->lineCount() - 1) {
        const int row = f.board()->_nextLine;
        MidPlayFrames::Measure(f.game, 0);  // empties the stand-ins' records outside the measure
        const AllocationCount::During wait = AllocationCount::Measure(
            [&] { RunUntilQuietly(f, [&] { return f.board()->IsCanJump; }); });
        ASSERT_TRUE(f.board()->IsCanJump);
        // The finger's press is queued by the test's input stand-in between frames: only the game's
        // frames are measured.
        const std::string button = kShapeButtons[static_cast<int>(f.SafeShape())];
        ASSERT_TRUE(InputInjector::Get().PressButton(button));
        const AllocationCount::During jump = AllocationCount::Measure(
            [&] { RunUntilQuietly(f, [&] { return f.board()->_nextLine == row + 1; }); });
        ASSERT_EQ(f.board()->_nextLine, row + 1);
        frames.heap += wait.heap + jump.heap;
        frames.physics += wait.physics + jump.physics;
        ++steps;
    }
    EXPECT_GE(steps, 5);
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);
}
