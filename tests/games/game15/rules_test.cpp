// The rooms game's rules: the group sizes checked at load, the start room from the stopping angle and the
// planned head counts, the judging of the rooms and the hall (one death a body), the countdown, the doors
// that shut the rooms without a rebuild of the mesh, and the revive.
#include "engine/base/StageJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "games/common/Autopilot.h"
#include "tests/games/game15/Game15Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Game15;

namespace {

// Only the drawing changes between these rates; the tests count their waits in logic frames or
// game time.
constexpr int kDrawnRates[] = {30, 60, 120};

/// The level started and the first round's run under way.
void InFirstRun(Game15Fixture& f) {
    f.LoadLevel();
    f.StartPlay();
    f.RunUntilRunning();
}

/// A room well away from the special rooms: no contestant is planned for it.
int FarRoom(Game15Fixture& f) {
    // Half the ring away from the first special room. With 32 rooms and a first special room 20
    // this is (20 + 16) % 32, room 4; the remainder keeps the index on the ring.
    return (f.rooms()->SpecialRooms().front()->index + kRoomCount / 2) % kRoomCount;
}

/// The contestant stops where it is told to stand, as if it had walked there.
void Park(Bot* b, const Vector3& at) {
    // Not every contestant has a random walk, hence the check. Both kinds of movement are stopped
    // before the position is set, or the contestant would walk off again.
    if (b->botRandomMove) b->botRandomMove->Stop();
    b->characterMovement->StopMove();
    b->transform()->SetPosition(at);
}

/// Standing place `k` of room `room`, in world space.
Vector3 Spot(Game15Fixture& f, int room, int k) {
    const Transform* t = f.room(room)->transform();
    const std::vector<Vector3>& slots = Game15Def::Current().hall.roomSlots;
    // The slots are given relative to the room, so they are turned with it and then moved to it.
    // `k` wraps round: with five slots, place 6 is slot 1 again.
    return t->position() + t->rotation() * slots[static_cast<size_t>(k) % slots.size()];
}

/// Runs until the round is judged (the player dead, or the round counted as survived) and its volley has
/// been fired.
void RunUntilJudged(Game15Fixture& f) {
    // Remembered first, because a survived round shows only as a rise in this number.
    const int wins = f.control()->winCount;
    f.game.RunUntil([&] { return f.player()->IsDied() || f.control()->winCount > wins; }, 20, "the judging");
    // The verdict can be known while shots are still waiting to be fired, so deaths and shot
    // counts are read only when none is left.
    f.game.RunUntil([&] { return f.rooms()->shotsPending() == 0; }, 1, "the volley");
}

}  // namespace

TEST(MingleRounds, AListOfGroupSizesThatCannotBePlayedIsRefusedAtLoadForTheBuiltInOne) {
    struct Case {
        const char* what;
        const char* json;
        std::vector<int> plays;
    };
    // Taken from a default definition rather than written out, so the cases follow the built-in
    // list if it changes.
    const std::vector<int> builtIn = RoundsDef{}.mingles;
    // A single bad entry refuses the whole list: [4, 0, 2] plays the built-in rounds, not [4, 2].
    // A missing list ends up the same way.
    const Case cases[] = {
        {"no round", R"({"rounds": {"mingles": []}})", builtIn},
        {"a size of 0", R"({"rounds": {"mingles": [4, 0, 2]}})", builtIn},
        {"a negative size", R"({"rounds": {"mingles": [-3]}})", builtIn},
        {"a size that is no number", R"({"rounds": {"mingles": [4, "three"]}})", builtIn},
        {"a fair list", R"({"rounds": {"mingles": [5, 1]}})", {5, 1}},
        {"no list at all", R"({})", builtIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Game15Def d = Game15Def::Read(StageJson(Json::parse(c.json), "test.json"));
        EXPECT_EQ(d.rounds.mingles, c.plays);
    }
    EXPECT_EQ(Game15Def::Load().rounds.mingles, (std::vector<int>{4, 3, 2})) << "the shipped rounds";
}

TEST(MingleRounds, TheStoppingAngleGivesTheStartRoomAndItsNeighboursTheirPlannedCounts) {
    struct Angle {
        float yaw;
        int room;
    };
    // With 32 rooms each takes 11.25 degrees, and the angle divided by that is rounded. 16.875
    // gives 1.5 and 28.125 gives 2.5, both rounded to the even 2; 100 gives about 8.9, room 9.
    // 354.375 gives 31.5 and is held at 31, and -11.25 is read as 348.75, also 31.
    const Angle angles[] = {
        {0, 0},
        {5.6f, 0},
        {5.625f, 0} /* a half rounds to even */,
        {16.875f, 2},
        {28.125f, 2},
        {100, 9},
        {354.375f, 31} /* clamped before rounding, not wrapped to 0 */,
        {359.99f, 31},
        {360, 0},
        {-11.25f, 31} /* read in [0, 360) */,
    };
    for (const Angle& a : angles)
        EXPECT_EQ(RoomManager::StartRoomIndex(a.yaw), a.room) << a.yaw << " degrees";

    std::vector<int> rooms;
    // The start room comes first, then half the number asked for going down, then the rest going
    // up, wrapping at the ends. Eight from room 0 are four below (31 to 28) and three above (1 to
    // 3).
    RoomManager::GetRooms(0, 8, kRoomCount, rooms);
    EXPECT_EQ(rooms, (std::vector<int>{0, 31, 30, 29, 28, 1, 2, 3}));
    // The same vector is passed again and must come back with three entries: the old contents are
    // replaced, not added to.
    RoomManager::GetRooms(31, 3, kRoomCount, rooms);
    EXPECT_EQ(rooms, (std::vector<int>{31, 30, 0}));

    struct Plan {
        int rooms;
        int call;
        std::vector<int> counts;
    };
    // The rooms fall into three groups, the earlier ones taking what does not divide evenly: 8
    // gives 3, 3 and 2, and 5 gives 2, 2 and 1. The groups get one less than the call, the call
    // itself and two less. For a call of 1 the last would be -1 and is held at 0.
    const Plan plans[] = {
        {8, 4, {3, 3, 3, 4, 4, 4, 2, 2}},
        {8, 1, {0, 0, 0, 1, 1, 1, 0, 0}},
        {5, 3, {2, 2, 3, 3, 1}},
        {0, 4, {}},
    };
    Game15Fixture f;
    f.LoadLevel();
    for (const Plan& p : plans) {
        // The plan is stored in the room manager and read back on the next line, so each call must
        // replace the plan before it.
        f.rooms()->GetBotCountInSpecialRooms(p.rooms, p.call);
        EXPECT_EQ(f.rooms()->BotCountInSpecialRooms(), p.counts) << p.rooms << " rooms, call " << p.call;
    }
}

TEST(MingleJudging, ARoomKillsEverybodyInsideUnlessItsHeadCountIsTheCall) {
    struct Case {
        const char* what;
        /// Contestants with the player in a room nobody was sent to, against the call.
        int besideCall;
        bool survives;
    };
    const Case cases[] = {
        {"the call exactly", -1, true},
        {"one too many", 0, false},
        {"one too few", -2, false},
        {"the player alone", -100, false},
    };
    for (int hz : kDrawnRates)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << hz << " drawn frames a second");
            Game15Fixture f({.hz = hz});
            InFirstRun(f);
            const int call = RoomManager::targetMingle;
            const int room = FarRoom(f);
            // The player makes up the last head. For a call of 4, -1 puts 3 contestants beside the
            // player and the count is right; 0 makes five and -2 makes three. -100 is held at 0,
            // which leaves the player alone.
            const int extra = std::max(0, call + c.besideCall);
            // A copy of the pointers, taken before the judging, since the list of the living may
            // lose those who are shot.
            std::vector<Bot*> parked(f.bots()->aliveBots.begin(), f.bots()->aliveBots.begin() + extra);
            for (int k = 0; k < extra; ++k)
                Park(parked[static_cast<size_t>(k)], Spot(f, room, k));
            f.PlacePlayerIn(room);
            // The room takes notice of those set down in it as frames run, so the count is read
            // two frames later.
            f.RunLogicFrames(2);
            EXPECT_EQ(f.room(room)->numberOfPeople, extra + 1);
            EXPECT_EQ(f.room(room)->amountText->text, std::to_string(extra + 1) + "/" + std::to_string(call));
            RunUntilJudged(f);
            EXPECT_EQ(!f.player()->IsDied(), c.survives);
            for (Bot* b : parked)
                EXPECT_EQ(!b->IsDied(), c.survives) << "a contestant shares the room's fate";
        }
}

TEST(MingleJudging, EveryBodyDiesOnceEvenAWandererJudgedByAWrongRoomAndAgainInTheHall) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game15Fixture f({.hz = hz});
        InFirstRun(f);
        // The test takes the first wanderer from this list, which has to hold one.
        ASSERT_FALSE(f.bots()->botOutRooms.empty()) << "the first round leaves wanderers";
        Bot* wanderer = f.bots()->botOutRooms.front();
        const int room = FarRoom(f);
        Park(wanderer, Spot(f, room, 0));
        // The player stands in the same wrong room (two inside, the call is more).
        f.PlacePlayerIn(room);
        // A contestant sent to a room that never gets there is judged by no one.
        Bot* late = f.bots()->botInRooms.front();
        // Taken back to the middle of the hall, it stands among those who are judged there, yet
        // must live.
        Park(late, {0, 0, 0});
        RunUntilJudged(f);
        EXPECT_TRUE(wanderer->IsDied());
        // The wanderer can be condemned by the room and again with the hall's wanderers, and still
        // may be shot only once.
        EXPECT_EQ(wanderer->shots(), 1) << "one push, one shot";
        EXPECT_TRUE(f.player()->IsDied());
        EXPECT_EQ(f.player()->shots(), 1);
        EXPECT_FALSE(late->IsDied()) << "a contestant sent to a room is judged by its room only";
        for (Bot* b : f.bots()->botOutRooms)
            EXPECT_TRUE(b->IsDied()) << "no wanderer outlives the round";
        // Covers all contestants, those sent to rooms as well: no body may take a second shot.
        for (Bot* b : f.bots()->bots)
            EXPECT_LE(b->shots(), 1);
    }
}

TEST(MingleRooms, AnEntryAndAnExitChangeTheCountBothWays) {
    Game15Fixture f;
    InFirstRun(f);
    const int room = FarRoom(f);
    Room* r = f.room(room);
    f.PlacePlayerIn(room);
    f.RunLogicFrames(2);
    EXPECT_EQ(r->numberOfPeople, 1);
    EXPECT_TRUE(f.player()->inRoom);
    // The player is lifted out to the middle of the hall, not walked there; the room must notice
    // the exit all the same.
    f.player()->transform()->SetPosition({0, 0, 0});
    f.RunLogicFrames(2);
    EXPECT_EQ(r->numberOfPeople, 0);
    EXPECT_FALSE(f.player()->inRoom);
    EXPECT_TRUE(r->characters.empty());
}

TEST(MingleCountdown, ElevenSecondsReadTenAtOnceBeepEachSecondAndEndOnZero) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game15Fixture f({.hz = hz});
        InFirstRun(f);
        // Started again on the round's own countdown, on the play screen.
        CountdownView* view = f.control()->countdownView;
        // The view may have beeped before this restart, so only the difference is checked at the
        // end.
        const int beeps = view->beeps();
        view->Show(11);
        EXPECT_EQ(view->timeText->text, "00:10");
        // Sixty logic frames are one second at every drawn rate. The text shows one less than the
        // seconds left: 00:10 at the start, 00:09 after one second and 00:00 after ten.
        f.RunLogicFrames(60);
        EXPECT_EQ(view->timeText->text, "00:09");
        f.RunLogicFrames(9 * 60);
        EXPECT_EQ(view->timeText->text, "00:00");
        // The eleventh second, with two frames to spare: the text stays at zero instead of going
        // below it, and the countdown stops.
        f.RunLogicFrames(60 + 2);
        EXPECT_EQ(view->timeText->text, "00:00");
        EXPECT_FALSE(view->running());
        EXPECT_EQ(view->beeps() - beeps, 11);
    }
    char buf[16];
    // 75 is one minute and 15 seconds; the text takes five characters and its terminator, which
    // the buffer has to hold.
    CountdownView::ConvertTime(75, buf);
    EXPECT_STREQ(buf, "01:15");
}

TEST(MingleDoors, ShutDoorsCloseEveryRoomToAgentsWithoutRebuildingTheMesh) {
    Game15Fixture f;
    InFirstRun(f);
    // Noted while the doors are open, so that any rebuild caused by shutting them would show as a
    // higher count.
    const int bakes = NavMesh::bakeCount();
    const Vector3 hall{0, 0, 0};
    const Vector3 inside = f.room(FarRoom(f))->transform()->position();
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath(hall, inside, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete) << "open while the round runs";
    f.game.RunUntil([&] { return f.room(0)->door->shut(); }, 15, "the doors to shut");
    // One frame after the door reports itself shut, so that the mesh is asked about the new state.
    f.RunLogicFrames(1);
    // The result is judged by its status alone, since a path that stops short of the room is also
    // acceptable here.
    NavMesh::CalculatePath(hall, inside, path);
    EXPECT_NE(path.status, NavMeshPathStatus::Complete) << "shut at the round's end";
    EXPECT_EQ(NavMesh::bakeCount(), bakes) << "no rebuild";
}

TEST(MingleRevive, ARevivedRoundCountsAsSurvivedWithAFasterPlayerAndAfterTheLastItWinsAtOnce) {
    struct Case {
        const char* what;
        std::vector<int> mingles;
        bool winsAtOnce;
    };
    const Case cases[] = {{"the first of three rounds", {4, 3, 2}, false}, {"the last round", {4}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game15Fixture f;
        // The rounds are set before the level loads and starts in InFirstRun.
        Game15Def::Current().rounds.mingles = c.mingles;
        InFirstRun(f);
        const float speed = f.player()->characterMovement->agent->speed;
        // The player stays in the hall and is shot.
        f.RunUntilReviveOffer(20);
        ASSERT_TRUE(f.player()->IsDied());
        // The object is kept because its visibility is checked twice: hidden with the offer, shown
        // again in the next round.
        const GameObject* count = f.room(0)->amountText->gameObject();
        EXPECT_FALSE(count->activeSelf()) << "the room counts leave with the play HUD";
        const int rounds = f.control()->roundsStarted();
        f.GrantRevive();
        f.RunLogicFrames(2);
        // The player was shot, yet the revive counts the round as survived.
        EXPECT_EQ(f.control()->winCount, 1);
        EXPECT_NEAR(f.player()->characterMovement->agent->speed, speed * 1.15f, 1e-3f);
        if (c.winsAtOnce) {
            // With a single round in the list the revive completes the last one, so the level is
            // won without another call.
            EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::GameWin);
            EXPECT_EQ(f.control()->roundsStarted(), rounds) << "no round after the last";
        } else {
            f.RunUntilRunning(15);
            EXPECT_EQ(f.control()->roundsStarted(), rounds + 1);
            EXPECT_FALSE(f.player()->IsDied()) << "up again for the next round";
            EXPECT_TRUE(count->activeSelf()) << "and come back with it";
            // The second entry of the list 4, 3, 2: play goes on to the next size and does not
            // repeat the first.
            EXPECT_EQ(RoomManager::targetMingle, 3);
        }
    }
}

TEST(MingleBoosters, ASpeedBoostTakesTheInGameOfferAwayAndCompoundsWithTheRevives) {
    struct Case {
        const char* what;
        const char* button;
        bool beforePlay;
    };
    const Case cases[] = {{"before the level", "Booster_IncreaseSpeed", true},
                          {"during the level", "BoosterIngame_IncreaseSpeed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game15Fixture f({.ads = true});
        f.LoadLevel();
        // Read before any boost, as the base for both increases checked below.
        const float speed = f.player()->characterMovement->agent->speed;
        if (c.beforePlay) {
            // The button is waited for before it is pressed, as it need not be there as soon as
            // the level has loaded.
            f.game.RunUntil([&] { return Autopilot::IsShown(c.button); }, 15, "the pre-game booster");
            ASSERT_TRUE(f.Press(c.button));
            f.game.RunFor(1.5);
        }
        f.StartPlay();
        f.RunUntilRunning();
        if (!c.beforePlay) {
            f.game.RunUntil([&] { return Autopilot::IsShown(c.button); }, 5, "the in-game booster");
            ASSERT_TRUE(f.Press(c.button));
            f.game.RunFor(1.5);
        }
        EXPECT_NEAR(f.player()->characterMovement->agent->speed, speed * 1.15f, 1e-3f);
        // Set by either booster, also by the one taken during play.
        EXPECT_TRUE(GamePlayControl::IsStartWithBooster);
        EXPECT_FALSE(Autopilot::IsShown("BoosterIngame_IncreaseSpeed")) << "one boost takes the offer away";
        // Shot in the hall and revived: 15 % more on top.
        f.RunUntilReviveOffer(20);
        f.GrantRevive();
        f.RunLogicFrames(2);
        // The revive multiplies the boosted speed: 1.15 times 1.15 gives 1.3225 of the speed at
        // load.
        EXPECT_NEAR(f.player()->characterMovement->agent->speed, speed * 1.15f * 1.15f, 1e-3f);
    }
}
