// The smash game's rules as a player meets them: the stage the wins choose, the holes' timing, the taps,
// the goal, the clock with its freeze and revive, and the authored stage table.
#include "core/SceneKit.h"
#include "core/Static.h"
#include "engine/base/Log.h"
#include "engine/base/StageJson.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/game7/HammerControl.h"
#include "games/game7/PanelInGame.h"
#include "tests/games/game7/Game7Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Game7;

namespace {

/// Drawn frames a second a rule must not depend on: game logic runs at 60 whatever the display does.
constexpr int kDrawnRates[] = {30, 60, 120};
/// One logic frame, the precision of every timed rule.
constexpr float kFrame = 1.0f / 60;
/// Holes on the shipped board.
constexpr size_t kHoles = 9;
/// An interval that keeps a hole shut for the whole of a test.
constexpr float kShut = 50;

/// The stage table of the level: each stage's time, goal and intervals.
void UseStages(std::vector<StageDef> stages) {
    // Writes to the shared current definition, so it has to run before LoadLevel builds the level
    // from it. The tests here call it right after constructing the fixture.
    Game7Def::Current().stages = std::move(stages);
}

/// A stage whose hole 0 opens at once and whose other holes stay shut.
StageDef OneHole(float time, int goal, float interval = kShut) {
    // The list gets one entry per hole, so no hole falls back to its own interval. A hole first
    // opens at its interval less the stage's shortest one: with 0.3 passed in, hole 0 is due at 0
    // s and the others at 50 - 0.3 = 49.7 s, beyond the end of a test.
    StageDef s{time, goal, std::vector<float>(kHoles, kShut)};
    s.intervals[0] = interval;
    return s;
}

PanelInGame* Panel(Game7Fixture& f) {
    return f.control()->MyPanelInGame;
}

}  // namespace

// Each case plays a whole level from the stored count to the win, so reading the count and writing
// it back are checked together. Both stages have a goal of 1, which makes a single tap enough to
// win.
TEST(Smash, TheStoredWinsChooseTheStageAndAWinMovesItOnSoTwoStagesAlternate) {
    struct Case {
        int storedWins;
        int stage;
    };
    // With two stages the index is the count modulo 2, so 3 gives stage 1. A negative count has no
    // such index: it falls back to stage 0, and it is the one case that must log a warning.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {-4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored wins " << c.storedWins);
        Game7Fixture f({.storedWins = c.storedWins});
        UseStages({OneHole(20, 1), OneHole(20, 1)});
        LogCapture log;
        f.LoadLevel();
        EXPECT_EQ(f.control()->stageIndex(), c.stage);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "LEVEL_GAME_7"), c.storedWins < 0);
        f.StartPlay();
        ASSERT_TRUE(f.RunUntilOpen(0, 1));
        f.TapHole(0);
        EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::GameWin);
        // The win adds one to the stored number itself and not to the stage index: 2 becomes 3,
        // and even -4 becomes -3.
        EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_GAME_7"), c.storedWins + 1)
            << "the next visit gets the next stage";
    }
}

// The shortest interval here is 0.5 s, so hole 4 with 3.0 is due at 2.5 s, while holes 1 and 5
// share the shortest and are both due at 0 s.
TEST(Smash, EachHoleFirstOpensItsIntervalLessTheShortestAfterPlayStartsAndShowsItsFigureAndBar) {
    const std::vector<float> intervals = {1.5f, 0.5f, 2.0f, 1.0f, 3.0f, 0.5f, 2.5f, 1.25f, 1.75f};
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game7Fixture f({{.hz = hz}});
        UseStages({{30, 99, intervals}});
        Game7Def::Current().hole.timeHide = 5;  // no hole closes within the test
        f.LoadLevel();
        f.StartPlay();
        std::vector<float> opened(kHoles, -1);
        // Looks at the holes before advancing one logic frame, so an opening at time 0 is seen as
        // well. Only the first sighting of each hole is kept. The last one is due at 2.5 s, which
        // leaves 0.7 s to spare before the loop ends.
        while (f.control()->timePlay() < 3.2f) {
            for (size_t k = 0; k < kHoles; ++k)
                if (opened[k] < 0 && f.hole(k)->IsOpen()) opened[k] = f.control()->timePlay();
            f.RunLogicFrames(1);
        }
        for (size_t k = 0; k < kHoles; ++k) {
            SCOPED_TRACE(testing::Message() << "hole " << k);
            // A hole that never opened still holds -1 and fails here, since no expected time is
            // below 0. Two frames of tolerance cover the frame on which the opening is noticed.
            EXPECT_NEAR(opened[k], intervals[k] - 0.5f, 2 * kFrame);
        }
        // Hole 1 opened first: its doors and its figure have slid (0.5 s), its bar has shrunk evenly.
        const Hole* h = f.hole(1);
        EXPECT_FLOAT_EQ(h->_leftDoor->localPosition().x, -Hole::kDoorOpenX);
        EXPECT_FLOAT_EQ(h->_rightDoor->localPosition().x, Hole::kDoorOpenX);
        EXPECT_FLOAT_EQ(h->_character->localPosition().y, Hole::kFigureUpY);
        // Hole 1 opened at about 0 s, so the play time is also its time open: after 3.2 s of 5 the
        // bar stands near 1 - 0.64 = 0.36. The scale falls by a fifth per second, hence the frame
        // tolerance is divided by 5 too.
        EXPECT_NEAR(h->_fill->localScale().x, 1 - f.control()->timePlay() / 5, 2 * kFrame / 5);
    }
}

TEST(Smash, AStageWithFewerIntervalsThanHolesLeavesTheRestAtTheirOwnInterval) {
    Game7Fixture f;
    // Two intervals for nine holes: holes 0 and 1 take theirs from the stage, and holes 2 to 8
    // must keep the 2.5 s set as the hole's own default below.
    UseStages({{30, 99, {0.4f, 0.8f}}});
    Game7Def::Current().hole.timeInterval = 2.5f;
    f.LoadLevel();
    EXPECT_FLOAT_EQ(f.hole(0)->_timeInterval, 0.4f);
    EXPECT_FLOAT_EQ(f.hole(1)->_timeInterval, 0.8f);
    for (size_t k = 2; k < kHoles; ++k)
        EXPECT_FLOAT_EQ(f.hole(k)->_timeInterval, 2.5f) << "hole " << k;
    f.StartPlay();
    // Hole 5 is due at 2.5 - 0.4 = 2.1 s. The checks at 2.0 s and 2.3 s lie on either side of that
    // moment.
    f.game.RunFor(2.0);
    EXPECT_FALSE(f.hole(5)->IsOpen());
    f.game.RunFor(0.3);
    EXPECT_TRUE(f.hole(5)->IsOpen()) << "its own 2.5 s less the stage's shortest 0.4 s";
}

TEST(Smash, OnlyATapOnAnOpenHoleHitsItSwingsTheHammerAndCounts) {
    struct Case {
        const char* what;
        bool open;
        bool onHole;
        bool hits;
    };
    const Case cases[] = {
        {"an open hole", true, true, true},
        {"a closed hole", false, true, false},
        {"the board between the holes", true, false, false},
    };
    // Every pairing of case and drawn rate gets a fixture of its own, so no hit, open hole or
    // visible hammer carries over from the run before.
    for (const Case& c : cases)
        for (int hz : kDrawnRates) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << hz << " drawn frames a second");
            Game7Fixture f({{.hz = hz}});
            // Hole 0 opens at once, hole 1 a while later.
            StageDef s = OneHole(30, 5, 0.5f);
            // Hole 1 is due at 3 - 0.5 = 2.5 s, so it is still closed when hole 0 opens and can
            // serve as the closed target.
            s.intervals[1] = 3;
            UseStages({s});
            f.LoadLevel();
            f.StartPlay();
            ASSERT_TRUE(f.RunUntilOpen(0, 1));
            if (c.onHole) {
                f.TapHole(c.open ? 0 : 1);
            } else {
                // Halfway between holes 0 and 1: the board's top, no hole's volume.
                const Vector3 between =
                    (f.hole(0)->transform()->position() + f.hole(1)->transform()->position()) * 0.5f;
                // The tap goes in as a screen position and has to pass through the camera like a
                // real finger. The logic frames after it give the game time to handle the tap
                // before the counts are read.
                const Vector3 p = Camera::main()->WorldToScreenPoint(between);
                InputInjector::Get().Tap({p.x, p.y}, 5);
                f.RunLogicFrames(3);
            }
            EXPECT_EQ(f.hits(), c.hits ? 1 : 0);
            // Hole 0 is open in all three cases when the tap comes, so this also proves that a
            // miss leaves an open hole open.
            EXPECT_EQ(f.hole(0)->IsOpen(), !c.hits) << "a hit closes the hole";
            HammerControl* hammer = f.player()->_hammerControl;
            EXPECT_EQ(hammer->showing(), c.hits);
            EXPECT_EQ(f.hole(0)->_circle->gameObject()->activeSelf(), c.hits) << "the hit ring";
            EXPECT_EQ(Panel(f)->_tmpProgressValue->text, c.hits ? "1/5" : "0/5");
            if (c.hits) {
                // The hammer is placed relative to the hole that was hit, not to the finger's
                // position, so the expected point needs only the hole and the player's offset.
                const Vector3 expected = f.hole(0)->transform()->position() + f.player()->_hammerOffset;
                EXPECT_NEAR(glm::length(hammer->transform()->position() - expected), 0, 1e-4f);
                f.game.RunFor(0.6);
                EXPECT_FALSE(hammer->showing()) << "hidden again after its time";
                EXPECT_FALSE(f.hole(0)->_circle->gameObject()->activeSelf());
            }
        }
}

// Measured from the first opening, the hit comes at 0.2 s and the hole reopens at 0.5 s. A fresh
// close would come at 0.5 + 1.2 = 1.7 s, but the one scheduled by the first opening still fires at
// 1.2 s.
TEST(Smash, AHitLeavesTheOpeningsCloseScheduledSoAQuickReopeningClosesEarly) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game7Fixture f({{.hz = hz}});
        UseStages({OneHole(30, 99, 0.3f)});
        Game7Def::Current().hole.timeHide = 1.2f;
        f.LoadLevel();
        f.StartPlay();
        ASSERT_TRUE(f.RunUntilOpen(0, 1));
        const float opened = f.control()->timePlay();
        // Advances whole logic frames until the play clock is the given time past the observed
        // opening. It can overshoot by up to a frame, which the 0.05 s margins below, three frames
        // wide, absorb.
        auto runTo = [&](float since) {
            while (f.control()->timePlay() < opened + since)
                f.RunLogicFrames(1);
        };
        runTo(0.2f);
        f.TapHole(0);
        ASSERT_EQ(f.hits(), 1);
        EXPECT_FALSE(f.hole(0)->IsOpen());
        runTo(0.3f + 0.2f + 0.1f);  // reopened 0.3 s after the hit
        EXPECT_TRUE(f.hole(0)->IsOpen());
        // The checks at 1.15 s and 1.25 s enclose the expected close at 1.2 s. The hole being open
        // at the first one shows that it had not closed for some other reason.
        runTo(1.2f - 0.05f);
        EXPECT_TRUE(f.hole(0)->IsOpen());
        runTo(1.2f + 0.05f);
        EXPECT_FALSE(f.hole(0)->IsOpen()) << "the first opening's close, 1.2 s after it";
    }
}

TEST(Smash, ReachingTheGoalWinsShowsTheFullBarAndTapsAfterTheEndDoNothing) {
    Game7Fixture f;
    UseStages({OneHole(30, 3, 0.2f)});
    f.LoadLevel();
    EXPECT_EQ(Panel(f)->_tmpProgressValue->text, "0/3");
    f.StartPlay();
    // A hit closes the hole, so each round waits for the next opening before tapping. The bar is
    // checked after the first hit, where a goal of 3 puts its right anchor at one third.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(f.RunUntilOpen(0, 2));
        f.TapHole(0);
        if (i == 0) {
            EXPECT_EQ(Panel(f)->_tmpProgressValue->text, "1/3");
            EXPECT_NEAR(Panel(f)->_fillProgress->anchorMax.x, 1.0f / 3, 1e-5f);
        }
    }
    EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::GameWin);
    EXPECT_EQ(Panel(f)->_tmpProgressValue->text, "3/3");
    EXPECT_FLOAT_EQ(Panel(f)->_fillProgress->anchorMax.x, 1);
    EXPECT_FALSE(f.player()->_isActive);
    Transform* cam = Camera::main()->transform();
    // Stops the test when the camera has no child, because the next line takes child 0 without a
    // check.
    ASSERT_GT(cam->childCount(), 0);
    EXPECT_TRUE(cam->GetChild(0)->gameObject()->activeSelf()) << "the win effect";
    // Whatever the holes still do, a tap now counts nothing.
    const float clockAtWin = f.control()->remaining();
    // Tapping four times over at least 0.4 s spans the hole's 0.2 s interval, so the taps are not
    // all aimed at a hole the last hit has just closed. Neither the hit count nor the clock may
    // move.
    for (int i = 0; i < 4; ++i) {
        f.TapHole(0);
        f.game.RunFor(0.1);
    }
    EXPECT_EQ(f.hits(), 3);
    EXPECT_FLOAT_EQ(f.control()->remaining(), clockAtWin);
    f.game.RunUntil([&] { return f.activeScene() == SceneKit::kResultScene; }, 3, "the result screen");
    EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
}

TEST(Smash, TheTimeOutReportsOneLossAndFreezesTheBoardUntilTheReviveGivesTenSecondsAndFreshHoles) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game7Fixture f({{.hz = hz}});
        // Hole 0 is due at 0 s and the others at 0.7 - 0.2 = 0.5 s. With 0.9 s open, those others
        // would close at 1.4 s, so the clock runs out at 1.0 s while they are still up.
        StageDef s{1.0f, 2, std::vector<float>(kHoles, 0.7f)};
        s.intervals[0] = 0.2f;
        UseStages({s});
        Game7Def::Current().hole.timeHide = 0.9f;
        f.LoadLevel();
        f.StartPlay();
        f.RunUntilReviveOffer(3);
        EXPECT_EQ(Panel(f)->_tmpTimeCounter->text, "00:00");
        EXPECT_EQ(f.losses(), 1);
        EXPECT_TRUE(f.control()->clockStopped());
        EXPECT_FALSE(f.player()->_isActive);
        // Long enough for every hole to have closed and, were the board running, reopened.
        f.game.RunFor(2.5);
        EXPECT_EQ(f.losses(), 1) << "the loss is reported once";
        for (size_t k = 0; k < kHoles; ++k) {
            EXPECT_FALSE(f.hole(k)->IsActive()) << "hole " << k;
            EXPECT_FALSE(f.hole(k)->IsOpen()) << "hole " << k;
        }
        EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::Playing) << "the offer is still open";

        f.GrantRevive();
        // The time left is exactly the tuned extra, as the clock had reached zero. The text below
        // also requires that tuned value to be 10 s.
        EXPECT_FLOAT_EQ(f.control()->remaining(), Game7Def::Current().reviveExtraSeconds);
        EXPECT_EQ(Panel(f)->_tmpTimeCounter->text, "10:00");
        EXPECT_TRUE(f.player()->_isActive);
        // The holes start over: the one with the shortest interval at once, the others at their offsets.
        f.RunLogicFrames(2);
        // After the restart, hole 0 is due at once and hole 3 after 0.5 s, the same offsets as at
        // the start of play. Openings left over from before the time-out would break this pattern.
        EXPECT_TRUE(f.hole(0)->IsOpen());
        EXPECT_FALSE(f.hole(3)->IsOpen());
        f.TapHole(0);
        // No hole was hit before the time-out, so the goal of 2 takes both taps: hole 0 first,
        // then hole 3 once it has opened.
        ASSERT_TRUE(f.RunUntilOpen(3, 1));
        f.TapHole(3);
        EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::GameWin) << "the revived level can be won";
        EXPECT_EQ(f.losses(), 1);
    }
}

TEST(Smash, TheClockShowsSecondsAndHundredthsInTwoDigitsEach) {
    Game7Fixture f;
    f.LoadLevel();
    struct Case {
        float remaining;
        const char* shown;
    };
    // Hundredths are cut off, not rounded: 19.999 stays 19:99 and does not become 20:00, and 0.004
    // shows zero. A negative time is shown as zero, so no minus sign can widen the text.
    for (const Case& c :
         {Case{5.07f, "05:07"}, Case{19.999f, "19:99"}, Case{0.004f, "00:00"}, Case{-1, "00:00"}}) {
        Panel(f)->ShowTime(c.remaining);
        EXPECT_EQ(Panel(f)->_tmpTimeCounter->text, c.shown) << c.remaining;
    }
    EXPECT_EQ(Panel(f)->_tmpTimeCounter->text.size(), 5u);
}

TEST(SmashStages, IntervalsThatAreNoSecondsAreLeftOutWithAWarningAndAnEmptyTableKeepsOneStage) {
    struct Case {
        const char* what;
        const char* json;
        size_t stages;
        std::vector<float> firstIntervals;
        bool warns;
    };
    const Case cases[] = {
        {"a clean stage",
         R"({"stages": [{"time": 9, "goal": 3, "intervals": [1, 2.5]}]})",
         1,
         {1, 2.5f},
         false},
        {"a text and a negative interval",
         R"({"stages": [{"time": 9, "goal": 3, "intervals": [1, "x", -2, 3]}]})",
         1,
         {1, 3},
         true},
        {"intervals that are no list",
         R"({"stages": [{"time": 9, "goal": 3, "intervals": 4}]})",
         1,
         {},
         true},
        {"no stage at all", R"({"stages": []})", 1, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const Game7Def d = Game7Def::Read(StageJson(Json::parse(c.json), "smash test"));
        // An assertion that stops the case, since the next line reads stage 0. The last case lists
        // no stage, yet one must still be there, with an empty interval list.
        ASSERT_EQ(d.stages.size(), c.stages);
        EXPECT_EQ(d.stages[0].intervals, c.firstIntervals);
        // Compares in both directions: bad input must warn, and the well-formed stage must not.
        EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.warns);
    }
}

TEST(SmashStages, EveryShippedStageIsFairForItsBoard) {
    const Game7Def d = Game7Def::Load();
    // Counted from the loaded board rather than taken from kHoles, so a change of the shipped
    // columns or rows is measured against the new board.
    const size_t holes = static_cast<size_t>(d.board.columns * d.board.rows);
    ASSERT_FALSE(d.stages.empty());
    EXPECT_GE(d.hole.timeHide, 0.8f) << "a figure stays up long enough to be tapped";
    for (size_t i = 0; i < d.stages.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "stage " << i);
        // A shorter list would still load, with the remaining holes running on their own interval,
        // so a missing entry would go unnoticed without this check.
        EXPECT_EQ(d.stages[i].intervals.size(), holes) << "one interval per hole";
        EXPECT_GE(d.stages[i].goal, 1);
    }
}
