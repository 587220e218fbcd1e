// The rooms game mid-play allocates nothing: the contestants walking to their rooms and wandering, the
// counts, the countdown and the pulsing light, the doors shutting, the judging with its volley of shots,
// ragdolls and blood, the black flash that clears the dead away and the next round's turn and call, all
// run on what the level made at load.
#include "engine/core/Transform.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game15/Game15Fixture.h"

#include <gtest/gtest.h>

using namespace Game15;

TEST(MingleFrames, ARoundItsJudgingAndTheNextRoundsStartAllocateNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Game15Fixture f;
    f.LoadLevel();
    f.StartPlay();
    f.RunUntilRunning();
    const int alive = f.bots()->AliveCount();
    // The player makes the call in a room nobody was sent to, with contestants standing there already.
    const int room = (f.rooms()->SpecialRooms().front()->index + kRoomCount / 2) % kRoomCount;
    const Transform* t = f.room(room)->transform();
    const std::vector<Vector3>& slots = Game15Def::Current().hall.roomSlots;
    for (int k = 0; k < RoomManager::targetMingle - 1; ++k) {
        Bot* b = f.bots()->aliveBots[static_cast<size_t>(k)];
        b->characterMovement->StopMove();
        b->transform()->SetPosition(t->position() + t->rotation() * slots[static_cast<size_t>(k)]);
    }
    f.PlacePlayerIn(room);
    const int rounds = f.control()->roundsStarted();

    const AllocationCount::During run = MidPlayFrames::Measure(f.game, 9 * 60);
    EXPECT_EQ(run.heap, 0u) << "the run";
    // The doors, the judging, the pass, the flash and the next round up to its call.
    const AllocationCount::During judging = MidPlayFrames::Measure(f.game, 14 * 60);
    EXPECT_EQ(judging.heap, 0u) << "the judging and the next round's start";
    EXPECT_FALSE(f.player()->IsDied());
    EXPECT_LT(f.bots()->AliveCount(), alive) << "the judging shot";
    EXPECT_EQ(f.control()->roundsStarted(), rounds + 1) << "the next round began";
}
