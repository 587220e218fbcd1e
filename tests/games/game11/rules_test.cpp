// The climbing game's rules as a player meets them: the swipe's leap, the stab on wall and on stone, the
// ground, the clock, the revive, the checkpoint's roll, the level entries, the labels and the tuning.
#include "core/result/UIButtonRevive.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "games/game11/Game11Maps.h"
#include "games/game11/Level.h"
#include "games/game11/PanelInGame.h"
#include "games/game11/StickTarget.h"
#include "games/game11/TextCounter.h"
#include "tests/games/game11/Game11Fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Game11;

namespace {

// Drives the climb with injected swipes and taps and reads the outcome from the player, the
// control and the loss count. Most tests call Playing, which edits the shared current definition,
// loads the level and starts play, in that order, because the level is built from the definition.
// A test that changes more than stone and clock does so on the same definition before the load.
// Where timing could depend on the drawing rate, the test repeats at each of these rates. The
// formula for a leap, the choice of entry and the shipped tuning are checked without playing.
constexpr int kDrawnRates[] = {30, 60, 120};
constexpr float kTick = 1.0f / 60;

/// The first entry's map with these stone bands (none: wall all the way up), and its clock.
void FirstMap(std::vector<Vector2> stone, float time = 60) {
    // Current() is the shared definition, so the change counts for the next LoadLevel. Only stone
    // and clock are touched: a startDis the test set earlier stays as it is.
    Game11Def& d = Game11Def::Current();
    d.maps.at(0).stone.clear();
    for (const Vector2& b : stone)
        d.maps.at(0).stone.push_back({b});
    d.levels.at(0).time = time;
}

/// Screen pixels of a swipe of `reference` pixels of the 1080 x 1920 design.
float Pixels(float reference) {
    // Scales by height alone: on a screen 960 pixels high, -600 becomes -300. The sign is kept,
    // and negative means down the screen.
    return reference * static_cast<float>(Screen::height) / 1920;
}

/// Loaded and playing on a map of the given stone bands.
void Playing(Game11Fixture& f, std::vector<Vector2> stone, float time = 60) {
    FirstMap(std::move(stone), time);
    f.LoadLevel();
    f.StartPlay();
}

// A player with no panel counts as showing no warning, so this can be asked before the panel
// exists.
bool WarningShown(Game11Fixture& f) {
    return f.player()->_panel && f.player()->_panel->_warning->activeSelf();
}

}  // namespace

TEST(Climb, ALeapIsTheSwipeOverItsTimeCappedAtOneStep) {
    struct Case {
        const char* what;
        float reference;  // pixels of the design, negative down the screen
        float seconds;
        float rise;  // in steps of disPer100m
    };
    const Case cases[] = {
        {"600 px down in 0.2 s: a full step", -600, 0.2f, 1},
        {"300 px down in 0.2 s: about half a step", -300, 0.2f, 0.5f},
        {"1800 px down in 0.1 s: still one step", -1800, 0.1f, 1},
        {"an upward swipe", 600, 0.2f, 0},
    };
    for (int hz : kDrawnRates)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << hz << " drawn frames a second");
            Game11Fixture f({.hz = hz});
            Playing(f, {});
            const float start = f.height();
            f.Swipe(Pixels(c.reference), c.seconds);
            // The extra tenth of a second lets the release reach the game before the leap is
            // looked for.
            f.game.RunFor(c.seconds + 0.1);
            // An upward swipe gives no leap and so no top to wait for. A further second is run
            // instead, in which a late launch would show.
            if (c.rise == 0) {
                f.game.RunFor(1);
                EXPECT_FALSE(f.player()->IsFly());
                EXPECT_FLOAT_EQ(f.height(), start);
                continue;
            }
            f.RunUntilTopOfLeap();
            // The expected rise is given in steps and scaled by the player's own step, so a new
            // step length needs no change to the table.
            EXPECT_NEAR(f.height() - start, c.rise * f.player()->_disPer100m, 0.12f);
        }
}

// Calls the static formula directly, with no level loaded. Every case but the first has to give
// exactly 0: a zero time would otherwise divide to infinity, and a NaN slips past a plain "less
// than or equal to zero" check because comparisons with it are false.
TEST(Climb, ASwipeWithNoTimeOrNoFiniteValueDoesNotLaunch) {
    struct Case {
        const char* what;
        float swipeY;
        float seconds;
        float leap;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first case works out as 600 / 60 = 10, times 0.3 = 3, and the two times of 0.2 cancel,
    // so the leap is 3 units.
    const Case cases[] = {
        {"a downward swipe", -600, 0.2f, kTick * 600 * 0.3f * 0.2f / 0.2f},
        {"released in the frame of its press", -600, 0, 0},
        {"a time that went backwards", -600, -0.1f, 0},
        {"an infinite length", -inf, 0.2f, 0},
        {"a length that is not a number", nan, 0.2f, 0},
        {"a time that is not a number", -600, nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // NaN equals nothing, not even itself, so a NaN result fails here too.
        EXPECT_FLOAT_EQ(PlayerControl::Leap(kTick, c.swipeY, c.seconds, 0.3f, 0.2f), c.leap);
    }
}

TEST(Climb, ATapWhileHangingStartsASwipeNotAStab) {
    Game11Fixture f;
    Playing(f, {});
    const float start = f.height();
    f.Tap();
    f.RunLogicFrames(1);
    // Time for both the press and its release to be handled; the flag checked below is clear only
    // after the release.
    f.game.RunFor(0.1);
    EXPECT_FALSE(f.player()->IsFly());
    EXPECT_FLOAT_EQ(f.height(), start);
    EXPECT_FALSE(f.player()->_isStartCheckSwipe) << "the release ended the swipe";
}

TEST(Climb, AStabOverWallStopsTheLeapWhereTheClimberIsAndItHangsThere) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game11Fixture f({.hz = hz});
        Playing(f, {});
        const float start = f.height();
        f.Swipe(Pixels(-600), 0.2f);
        // Waits for one unit of rise so that the tap lands in the air, where it counts as a stab,
        // and not while the climber still hangs.
        f.game.RunUntil([&] { return f.height() > start + 1; }, 3, "the rise");
        f.Tap();
        f.game.RunUntil([&] { return !f.player()->IsFly(); }, 1, "the stab");
        const float stuck = f.height();
        // The full swipe would carry the climber a whole step. Ending at least 0.3 short of that
        // shows that the stab cut the leap, not that the leap ran out.
        EXPECT_LT(stuck, start + f.player()->_disPer100m - 0.3f) << "stopped on the way up";
        // Long enough for a fall to show if the hold were not firm.
        f.game.RunFor(1.5);
        EXPECT_FLOAT_EQ(f.height(), stuck);
        // The x of _posClimbFly is compared with the climber's z: it holds a depth, not a sideways
        // position.
        EXPECT_NEAR(f.player()->transform()->position().z, f.player()->_posClimbFly.x, 1e-3f);
        EXPECT_FALSE(f.player()->_stickTarget->_isActive) << "no marker while hanging";
    }
}

TEST(Climb, AStabInTheWaitBeforeTheRiseKeepsTheClimberWhereItHangs) {
    Game11Fixture f;
    Playing(f, {});
    const float start = f.height();
    f.Swipe(Pixels(-600), 0.2f);
    f.game.RunUntil([&] { return f.player()->_isFlyUp; }, 1, "the leap");
    // Guards the premise: _isFlyUp is already set but the height has not changed yet. If the rise
    // had begun, this would only repeat the test above.
    ASSERT_FLOAT_EQ(f.height(), start) << "still in the wait";
    f.Tap();
    f.game.RunFor(1.5);
    EXPECT_FALSE(f.player()->IsFly());
    EXPECT_FLOAT_EQ(f.height(), start);
}

TEST(Climb, AStabOverStoneWarnsAndTheClimberFallsOn) {
    Game11Fixture f;
    // A band from 0 to 100 puts stone behind the whole stretch used here, so the stab meets stone
    // at whatever height it comes.
    Playing(f, {{0, 100}});
    f.HangAt(3);
    const float start = f.height();
    f.Swipe(Pixels(-600), 0.2f);
    f.RunUntilTopOfLeap();
    ASSERT_FALSE(f.player()->_stickTarget->IsCanStick());
    EXPECT_TRUE(f.player()->_stickTarget->_xObject->activeInHierarchy());
    f.Tap();
    f.RunLogicFrames(2);
    EXPECT_TRUE(WarningShown(f));
    EXPECT_TRUE(f.player()->_isStopFly);
    // Taken once the pull back has begun. Half a second later the height must be within 0.05 of
    // it; after 1.1 seconds in all the pull back is over and the climber is more than 0.5 lower.
    const float held = f.height();
    f.game.RunFor(0.5);
    EXPECT_NEAR(f.height(), held, 0.05f) << "the fall waits while the climber pulls back";
    f.game.RunFor(0.6);
    EXPECT_FALSE(f.player()->_isStopFly);
    EXPECT_LT(f.height(), held - 0.5f);
    f.game.RunUntil([&] { return f.losses() > 0; }, 10, "the ground");
    EXPECT_LT(start, 100);
}

TEST(Climb, AStabThatCutsThePullBackFromStoneLeavesTheNextLeapFalling) {
    Game11Fixture f;
    // Set after the fixture is made and before Playing loads the level. FirstMap leaves startDis
    // alone, so the value lasts.
    Game11Def::Current().maps.at(0).startDis = 700;  // room for two leaps below the checkpoint
    Playing(f, {{0, 100}});
    f.HangAt(3);
    f.Swipe(Pixels(-600), 0.2f);
    f.RunUntilTopOfLeap();
    f.Tap();
    f.RunLogicFrames(3);
    // The second stab has to come in the middle of the pull back, or the test would show nothing.
    ASSERT_TRUE(f.player()->_isStopFly);
    // The stone turns out to take the blade after all: the second stab holds, mid pull back.
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Stone"))
        g->SetTag("Wall");
    // Gives the game a frame to meet the new tag before the next stab.
    f.RunLogicFrames(1);
    f.Tap();
    f.game.RunUntil([&] { return !f.player()->IsFly(); }, 1, "the hold");
    f.Swipe(Pixels(-600), 0.2f);
    f.RunUntilTopOfLeap();
    const float top = f.height();
    // A stop flag left over from the interrupted pull back would hold the climber at the top. A
    // drop of more than one unit in half a second shows that the fall runs.
    f.game.RunFor(0.5);
    EXPECT_LT(f.height(), top - 1) << "the climber hangs in the air at the top of its leap";
}

TEST(Climb, TheGroundIsOneLossAndTheClockWaitsOnTheOffer) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game11Fixture f({.hz = hz});
        Playing(f, {{0, 100}});
        f.Swipe(Pixels(-300), 0.2f);
        f.RunUntilReviveOffer(10);
        // Read once the offer is up. Three seconds later the clock must show the same value and
        // the climber on the ground must not have been counted as a second loss.
        const float left = f.control()->remaining();
        f.game.RunFor(3);
        EXPECT_EQ(f.losses(), 1);
        EXPECT_FLOAT_EQ(f.control()->remaining(), left);
        EXPECT_FALSE(f.player()->_stickTarget->_isActive);
    }
}

TEST(Climb, AReviveHangsTheClimberWhereItLastHeldWithNothingOfTheFallLeft) {
    Game11Fixture f;
    Playing(f, {{0, 100}});
    // Read before the leap, as this is the place the revive has to bring the climber back to.
    const Vector3 hang = f.player()->lastHang();
    f.Swipe(Pixels(-600), 0.2f);
    f.RunUntilTopOfLeap();
    f.Tap();  // over stone: a pull back under way when the ground comes
    f.RunUntilReviveOffer(10);
    f.GrantRevive();
    f.RunLogicFrames(2);
    const PlayerControl* p = f.player();
    EXPECT_TRUE(p->_isActive);
    // Any one of these flags left set would carry on part of the old fall or swipe, so all five
    // are checked together.
    EXPECT_FALSE(p->_isFlyUp || p->_isFlyDown || p->_isStopFly || p->_isFall || p->_isStartCheckSwipe);
    // Compares the whole position, so the depth at the wall has to be restored as well as the
    // height.
    EXPECT_NEAR(glm::length(p->transform()->position() - hang), 0, 1e-3f);
    f.game.RunFor(2);
    EXPECT_NEAR(glm::length(p->transform()->position() - hang), 0, 1e-3f) << "still hanging";
    EXPECT_EQ(f.losses(), 1);
    // It climbs again.
    f.Swipe(Pixels(-600), 0.2f);
    f.game.RunUntil([&] { return f.player()->_isFlyUp; }, 1, "a leap after the revive");
}

TEST(Climb, TheClockRunsOutToALossAndAReviveGivesTenSecondsMore) {
    Game11Fixture f;
    Playing(f, {}, 2);
    ASSERT_NE(f.control()->MyPanelInGame, nullptr);
    f.RunUntilReviveOffer(5);
    EXPECT_EQ(f.control()->MyPanelInGame->_tmpTimeCounter->text, "00:00");
    EXPECT_EQ(f.losses(), 1);
    f.GrantRevive();
    f.RunLogicFrames(1);
    // The tolerance of 0.05 covers the one frame already played, about 0.017 s.
    EXPECT_NEAR(f.control()->remaining(), Game11Def::Current().sequence.reviveExtraSeconds, 0.05f);
    f.game.RunFor(1);
    // Ten seconds less that frame and the second just run leaves about 8.98, so the label starts
    // with 08. What follows the colon changes too fast to compare.
    EXPECT_EQ(f.control()->MyPanelInGame->_tmpTimeCounter->text.substr(0, 3), "08:");
    EXPECT_EQ(f.losses(), 1);
}

TEST(Climb, TheCheckpointRollsOntoTheTopAndWinsEvenAsTheClockRunsOut) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game11Fixture f({.hz = hz});
        // Less time than the roll takes.
        Playing(f, {}, 0.6f);
        const Game11Def& d = Game11Def::Current();
        // Hanging one unit below the top is enough to set off the roll, with no swipe needed.
        f.HangAt(TopHeight(d, d.maps[0]) - 1);
        f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::GameWin; }, 3, "the win");
        // The clock of 0.6 s runs out during the roll. No loss may be counted once the roll has
        // begun.
        EXPECT_EQ(f.losses(), 0);
        const Vector3 landing = f.control()->level()->PosRoll()->position();
        EXPECT_NEAR(glm::length(f.player()->transform()->position() - landing), 0, 0.05f);
        EXPECT_FALSE(f.player()->_stickRender->activeSelf());
    }
}

TEST(Climb, AMapWithoutItsLevelObjectRollsWhereTheClimberIs) {
    Game11Fixture f;
    Playing(f, {});
    Object::Destroy(GameObject::Find("Level"));
    // Lets the destruction take effect; the assertion below confirms that the control no longer
    // has a level.
    f.RunLogicFrames(2);
    ASSERT_EQ(f.control()->level(), nullptr);
    const Game11Def& d = Game11Def::Current();
    // Has to exist before the climber reaches the checkpoint, so that the roll's warning falls
    // into it.
    LogCapture log;
    f.HangAt(TopHeight(d, d.maps[0]) - 1);
    const Vector3 at = f.player()->transform()->position();
    f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::GameWin; }, 3, "the win");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no Level object"));
    EXPECT_NEAR(glm::length(f.player()->transform()->position() - at), 0, 0.05f);
}

TEST(Climb, TheEntryFollowsTheGameOwnWinCounter) {
    struct Case {
        int counter;
        int entry;
    };
    // The counter wraps round the three entries: 7 gives 1. In C++ -1 % 3 is -1, which is no valid
    // index, so a negative counter has to be brought back into range and gives 2.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {7, 1}, {-1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "counter " << c.counter);
        EXPECT_EQ(Game11Control::LevelIndex(c.counter, 3), c.entry);
    }
    Game11Fixture f;
    // 4 wraps to entry 1 of three, which is why levels[1] is expected below.
    PlayerPrefs::SetInt(Game11Control::kLevelKey, 4);
    f.LoadLevel();
    const Game11Def& d = Game11Def::Current();
    EXPECT_EQ(f.control()->gameLevel().Map, d.levels[1].map);
    EXPECT_FLOAT_EQ(f.control()->remaining(), d.levels[1].time);
    ASSERT_NE(f.control()->_textCounter, nullptr);
    // One label per full hundred plus one for zero: a startDis of 300 gives 300 / 100 + 1 = 4.
    EXPECT_EQ(f.control()->_textCounter->labelCount(), d.Map(d.levels[1].map)->startDis / 100 + 1);
    // A win moves the counter on.
    f.StartPlay();
    f.HangAt(TopHeight(d, *d.Map(d.levels[1].map)) - 1);
    f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::GameWin; }, 3, "the win");
    // The stored counter goes from 4 to 5. It is the raw count that is kept, not the wrapped
    // entry.
    EXPECT_EQ(PlayerPrefs::GetInt(Game11Control::kLevelKey, 0), 5);
}

TEST(Climb, TheLabelsCountTheMetresLeftDownToTheTop) {
    struct Case {
        int startDis;
        std::vector<std::string> texts;
    };
    // Integer division drops the fraction towards zero: -99 / 100 is 0, which leaves one label,
    // while -100 / 100 is -1, which leaves none. The first label shows the start value itself,
    // hence "-99-".
    const Case cases[] = {
        {300, {"300-", "200-", "100-", "0-"}},
        {0, {"0-"}},
        {-99, {"-99-"}},
        {-100, {}},
    };
    Game11Fixture f;
    f.LoadLevel();
    TextCounter* counter = f.control()->_textCounter;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.startDis);
        counter->_startDis = c.startDis;
        counter->Create();
        // Create is called again and again on one counter, so the labels of the case before need a
        // frame to go.
        f.RunLogicFrames(1);
        ASSERT_EQ(counter->labelCount(), static_cast<int>(c.texts.size()));
        for (int i = 0; i < counter->labelCount(); ++i)
            EXPECT_EQ(counter->label(i)->text, c.texts[static_cast<size_t>(i)]);
        // The 1 stands for the child that is not a label and stays through each Create.
        EXPECT_EQ(counter->transform()->childCount(), 1 + counter->labelCount()) << "old labels stay";
    }
}

TEST(Climb, TheShippedEntriesAreFair) {
    // Loads the definition afresh instead of using Current(), which other tests write to.
    const Game11Def d = Game11Def::Load();
    const PlayerDef& p = d.player;
    // A full swipe (600 design pixels in 0.2 s) is a full leap at the 60 Hz tick, and a finger a frame
    // slower still makes one; half of it is no full leap.
    EXPECT_GE(PlayerControl::Leap(kTick, -600, 0.2f + kTick, p.speedSwipePos, p.speedSwipeTime),
              p.disPer100m);
    // Keeps a full swipe near one step: the formula may overshoot, but by less than a fifth.
    EXPECT_LT(PlayerControl::Leap(kTick, -600, 0.2f, p.speedSwipePos, p.speedSwipeTime), 1.2f * p.disPer100m);
    EXPECT_LT(PlayerControl::Leap(kTick, -300, 0.2f, p.speedSwipePos, p.speedSwipeTime), p.disPer100m);
    ASSERT_EQ(d.levels.size(), 3u);
    float lastTop = 0;
    // Each entry must top the one before it, so lastTop is carried along in list order. The clock
    // check at the end asks for more than 1.8 s a leap: a climb of ten leaps needs over 18 s.
    for (const LevelDef& l : d.levels) {
        SCOPED_TRACE(l.map);
        const MapDef* m = d.Map(l.map);
        ASSERT_NE(m, nullptr);
        const float top = TopHeight(d, *m);
        EXPECT_GT(top, lastTop) << "the entries rise";
        lastTop = top;
        for (const BandDef& b : m->stone) {
            // A band shorter than a leap can be cleared from the wall below it to the wall above.
            EXPECT_LT(b.y.y - b.y.x, p.disPer100m) << "a stone band as tall as a leap";
            // The marker's offset is added because the marker, not the climber's own position,
            // decides what a stab meets.
            EXPECT_GT(b.y.x, p.startHeight + p.markerOffset.y) << "stone where the climber starts";
            EXPECT_LT(b.y.y, top);
        }
        // About a second a leap for a clean climb; the clock gives room for misses.
        EXPECT_GT(l.time, 1.8f * (top - p.startHeight) / p.disPer100m);
    }
}
