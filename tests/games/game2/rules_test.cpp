// The glass bridge's rules as a player meets them: the clock running out, the revive, jumps cut short by a
// loss, magic steps, taps that must do nothing, the stage counter, the hint and the clock's text.
#include "core/result/UIButtonRevive.h"
#include "engine/base/StageJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "games/game2/AIPlayer.h"
#include "games/game2/EffectBreak.h"
#include "tests/games/game2/Game2Fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

using namespace Game2;

namespace {

/// Drawn frames a second a rule must not depend on: the same input each second gives the same result.
constexpr int kDrawnRates[] = {30, 60, 120};

// `lanes` gives the number of panes in each row, starting with row 0, so {2, 3, 2} is three rows
// and seven panes. `seconds` is the clock's total before anything is added to it.
LayoutDef Layout(std::vector<int> lanes, int seconds) {
    LayoutDef d;
    d.name = "Test";
    d.lanes = std::move(lanes);
    d.totalTime = seconds;
    return d;
}

/// A short bridge without contestants, started and lit.
struct Crossing : Game2Fixture {
    /// `lit`: run through the preview until row 0 is lit; else only load the level.
    /// `hz`: drawn frames a second.
    explicit Crossing(std::vector<int> lanes = {2, 2, 2}, int seconds = 12, bool lit = true, int hz = 60)
        : Game2Fixture({.layouts = {Layout(std::move(lanes), seconds)}, .contestants = false, .hz = hz}) {
        LoadLevel();
        // With `lit` false the start button has not been tapped yet, so a test can enter the
        // preview itself.
        if (!lit) return;
        StartPlay();
        RunUntilCrossing();
    }

    /// Runs until the clock's last second has `left` seconds or fewer to go.
    void RunUntilLastSecondShows(float left) {
        // currentTime() is still 1 throughout the last second, so it selects that second and
        // secondsShown() supplies the fraction. With `left` at 0.4 the wait ends on the first
        // frame that has 0.4 s or less to go.
        game.RunUntil([&] { return control()->currentTime() == 1 && control()->secondsShown() <= left; }, 30,
                      "the clock's last second");
    }
    /// Runs until the loss from the clock (or a fall) has opened the revive offer.
    void RunUntilOffer() {
        // The 30-second limit must outlast the layout's clock; the callers use clocks of 3 to 6
        // seconds.
        game.RunUntil([&] { return ReviveShown(); }, 30, "the revive offer");
    }
};

// Breaking a pane deactivates its game object, so the panes that are still active are the ones
// standing.
int Standing(const std::vector<StepObject*>& panes) {
    int n = 0;
    for (const StepObject* p : panes)
        n += p->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

}  // namespace

// Both the clock and a fall can report a loss, and at zero they coincide when the panes vanish
// under the player. The three places check that the pair still counts as one loss, and that a
// player on the platform loses without falling.
TEST(GlassBridge, TheClockRunningOutReportsTheLossOnceWhereverThePlayerIs) {
    struct Case {
        const char* where;
        int rowsCrossed;
        bool inTheAir;
        bool falls;
    };
    // `falls` is false only on the start platform, which does not shatter with the panes.
    const Case cases[] = {
        {"still on the start platform", 0, false, false},
        {"standing on the second row", 2, false, true},
        {"in the air towards the first row", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Crossing f({2, 2, 2, 2}, 6);
        for (int r = 0; r < c.rowsCrossed; ++r)
            f.JumpOnto(f.SafePane(r));
        // The tap comes with 0.4 s left and a jump takes 0.7 s, so the clock ends before this one
        // can land.
        if (c.inTheAir) {
            f.RunUntilLastSecondShows(0.4f);
            f.TapPane(f.SafePane(0));
            f.game.RunUntil([&] { return f.player()->isJumping(); }, 1, "the jump");
        }
        f.RunUntilOffer();
        // The extra three seconds give a late second report, or a state change that would close
        // the offer, time to show up.
        f.game.RunFor(3);
        EXPECT_EQ(f.losses(), 1) << "the fall and the clock report one loss";
        EXPECT_TRUE(f.ReviveShown()) << "the revive is still on offer";
        // The state stays Playing while the offer is open, because the player can still take the
        // revive and go on.
        EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::Playing);
        EXPECT_TRUE(f.control()->timedOut());
        EXPECT_EQ(f.player()->isFallen(), c.falls);
        EXPECT_EQ(Standing(f.Panes()), 0) << "every pane shattered";
    }
}

// A cancelled jump must not finish later: a landing would light the next row, and reaching the
// goal would turn a reported loss into a win. Each case runs at every drawn rate, since the tap
// and the end of the clock fall on different frames at each.
TEST(GlassBridge, AJumpInTheAirWhenTheClockRunsOutNeverLandsNorWins) {
    struct Case {
        const char* jump;
        std::vector<int> lanes;
        float tapWhenLeft;  // seconds left in the last second when the finger goes down
    };
    // A jump takes 0.7 s from the tap: the first case is in the air as the clock ends; in the second the
    // player lands on the last row just before it and is on the way to the goal.
    const Case cases[] = {
        {"onto a row", {2, 2, 2}, 0.4f},
        {"to the goal", {2}, 0.85f},
    };
    for (int hz : kDrawnRates)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.jump << " at " << hz << " drawn frames a second");
            Crossing f(c.lanes, 4, true, hz);
            // At 0.85 s left the player lands after 0.7 s and has about 0.15 s of clock for the
            // next leg. No second tap is sent; the jump to the goal follows the last row's landing
            // by itself.
            f.RunUntilLastSecondShows(c.tapWhenLeft);
            f.TapPane(f.SafePane(0));
            f.game.RunUntil([&] { return f.control()->timedOut(); }, 2, "the clock to run out");
            // Without this check an ignored tap would also leave the player short of the goal, and
            // the case would prove nothing.
            ASSERT_EQ(f.player()->jumpStepCount(), 1) << "the tap was taken";
            // Only a landing moves currentStep() on. With one row it has reached 1, equal to the
            // row count, so the goal jump is under way; with three rows it is still 0.
            const bool goalJump = f.control()->currentStep() >= f.level()->rowCount();
            EXPECT_EQ(goalJump, c.lanes.size() == 1) << "the clock ran out during the jump meant";
            EXPECT_TRUE(f.player()->isFallen());
            EXPECT_FALSE(f.player()->isJumping()) << "the jump was cancelled";
            const int stepAtLoss = f.control()->currentStep();
            // Three seconds is far longer than a jump, so a landing that was still pending would
            // have happened by the end.
            f.game.RunFor(3);
            EXPECT_EQ(f.control()->currentStep(), stepAtLoss) << "no landing moved the lit row on";
            EXPECT_NE(f.master()->TypeStateGame, TypeStateGame::GameWin);
            EXPECT_EQ(f.losses(), 1);
            EXPECT_GT(Vec3::Distance(f.player()->transform()->position(), f.control()->_pointWin->position()),
                      0.5f)
                << "the body did not travel on to the goal";
        }
}

// The timeout shatters every pane, yet the revive must restore only those that stood before it.
// The safe lanes must also stay as they were, or what the player remembers from the preview would
// be worthless.
TEST(GlassBridge, AReviveAfterTheClockRanOutGivesBackTheSameCrossableBridge) {
    Crossing f({2, 3, 2}, 5);
    // The safe flags are recorded by pane before anything breaks, to compare with the same objects
    // after the revive.
    std::map<const StepObject*, bool> safe;
    for (StepObject* p : f.Panes())
        safe[p] = p->IsTrueMove();
    // A wrong pane broken under a jumper before the clock ran out stays broken.
    StepObject* brokenEarlier = f.WrongPane(1);
    brokenEarlier->Break(true, false);
    f.JumpOnto(f.SafePane(0));
    f.RunUntilOffer();
    ASSERT_EQ(Standing(f.Panes()), 0);

    f.GrantRevive();
    EXPECT_EQ(f.control()->currentTime(), 5 + 10) << "the clock restarts from its total plus ten";
    EXPECT_EQ(f.player()->jumpStepCount(), 0);
    EXPECT_TRUE(Vec3::Equal(f.player()->transform()->position(), f.player()->beginPosition()));
    // The layout has 2 + 3 + 2 = 7 panes and one was broken before the timeout, so six stand
    // again.
    EXPECT_EQ(Standing(f.Panes()), static_cast<int>(f.Panes().size()) - 1);
    EXPECT_FALSE(brokenEarlier->gameObject()->activeSelf());
    for (StepObject* p : f.Panes())
        EXPECT_EQ(p->IsTrueMove(), safe[p])
            << p->gameObject()->name << ": the safe panes are not drawn again";

    f.RunUntilCrossing();
    // Walking the whole bridge shows that the restored panes really carry the player. The last
    // landing leads on to the goal, which is why the win is waited for separately.
    for (int r = 0; r < f.level()->rowCount(); ++r)
        f.JumpOnto(f.SafePane(r));
    f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::GameWin; }, 3, "the win");
    // The one loss is the one that opened the offer; the win after the revive adds none.
    EXPECT_EQ(f.losses(), 1);
}

// Here the loss comes from a wrong pane while the clock still has time, so the other panes never
// shatter. The revive has to restart the clock and repeat the preview without mending the pane
// that broke.
TEST(GlassBridge, AReviveAfterAFallReplaysTheSamePanesAndKeepsBrokenOnesBroken) {
    Crossing f({2, 2, 2}, 12);
    f.JumpOnto(f.SafePane(0));
    StepObject* fellThrough = f.WrongPane(1);
    f.JumpOnto(fellThrough);
    ASSERT_TRUE(f.player()->isFallen());
    ASSERT_TRUE(f.ReviveShown());
    EXPECT_FALSE(f.control()->isCountingDown()) << "the fall stopped the clock";
    EXPECT_FALSE(f.control()->timedOut());
    // The text is copied and compared after 1.5 s. A clock still running would have passed at
    // least one whole second by then and changed it.
    const std::string stoppedAt = f.control()->MyPanelInGame()->_tmpCountDown->text;
    f.game.RunFor(1.5);
    EXPECT_EQ(f.control()->MyPanelInGame()->_tmpCountDown->text, stoppedAt);

    f.GrantRevive();
    // The revive has to undo each part of the loss: the report flag, the clock (now 22), the fall
    // and the jump count. A flag left set would still mark this run as lost.
    EXPECT_FALSE(f.control()->lossReported());
    EXPECT_EQ(f.control()->currentTime(), 12 + 10);
    EXPECT_FALSE(f.player()->isFallen());
    EXPECT_EQ(f.player()->jumpStepCount(), 0);
    // The replay lights each row's safe pane in turn, and only that one.
    std::vector<bool> shown(3, false);
    bool wrongShown = false;
    // The panes are lit only for a moment, so the condition itself samples their materials each
    // time the wait checks it and remembers what it saw. The clock counting down again marks the
    // end of the replay.
    f.game.RunUntil(
        [&] {
            for (int r = 0; r < 3; ++r)
                for (StepObject* p : f.level()->StepAt(r)->_stepObjects)
                    if (p->_meshRenderer->materials.front() == f.control()->TrueMat()) {
                        if (p->IsTrueMove())
                            shown[static_cast<size_t>(r)] = true;
                        else
                            wrongShown = true;
                    }
            return f.control()->isCountingDown();
        },
        5, "the replay to end");
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(wrongShown);
    EXPECT_FALSE(fellThrough->gameObject()->activeSelf()) << "the pane the player fell through stays broken";
    // The crossing starts over from row 0, although the player had already passed it before the
    // fall.
    f.JumpOnto(f.SafePane(0));
    EXPECT_EQ(f.player()->jumpStepCount(), 1);
    EXPECT_FALSE(f.player()->isFallen());
}

// A wrong pane met with a magic step counts as a normal landing: the row moves on and no loss is
// reported. The single step is spent on it, so the next wrong pane is fatal.
TEST(GlassBridge, AMagicStepSavesTheFirstWrongPaneOnly) {
    Crossing f({2, 2, 2, 2}, 20);
    f.player()->amountMagicStep = 1;
    StepObject* first = f.WrongPane(0);
    f.JumpOnto(first);
    EXPECT_FALSE(f.player()->isFallen());
    EXPECT_TRUE(first->gameObject()->activeSelf()) << "the pane is back under the player";
    EXPECT_EQ(first->_meshRenderer->materials.front(), f.control()->MagicMat());
    // The saved landing on row 0 lights row 1, just as a safe pane would have done.
    EXPECT_EQ(f.control()->currentStep(), 1);
    EXPECT_TRUE(f.level()->StepAt(1)->IsCanJump());
    EXPECT_EQ(f.losses(), 0);
    EXPECT_EQ(FindObjectsOfType<EffectBreak>().size(), 1u) << "it still shattered";

    f.JumpOnto(f.WrongPane(1));
    EXPECT_TRUE(f.player()->isFallen());
    EXPECT_EQ(f.losses(), 1);
}

// Scripted advertisements grant the reward, so pressing a booster is enough to receive its magic
// step. The start button is not tapped here; the pre-game booster has to begin play by itself.
TEST(GlassBridge, TheMagicStepBoostersSetTheCountAndThePreGameOneStartsPlay) {
    Game2Fixture f({.layouts = {Layout({2, 2}, 10)}, .contestants = false, .ads = true});
    f.LoadLevel();
    f.game.RunUntil([] { return Autopilot::IsShown("Booster_AddMagicStep"); }, 5, "the pre-game booster");
    ASSERT_TRUE(f.Press("Booster_AddMagicStep"));
    f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::Playing; }, 5,
                    "the booster to start play");
    EXPECT_EQ(f.player()->amountMagicStep, 1);

    // The in-game twin sets the count rather than adding to it.
    f.RunUntilCrossing();
    f.game.RunFor(1.5);  // the next rewarded advertisement loads
    f.game.RunUntil([] { return Autopilot::IsShown("BoosterIngame_AddMagicStep"); }, 5,
                    "the in-game booster");
    ASSERT_TRUE(f.Press("BoosterIngame_AddMagicStep"));
    // The button disappears once the booster has been used, so the count is read only after that.
    f.game.RunUntil([] { return !Autopilot::IsShown("BoosterIngame_AddMagicStep"); }, 5,
                    "the booster to be used");
    // No magic step was spent in between, so a booster that added to the count would give 2.
    EXPECT_EQ(f.player()->amountMagicStep, 1);
}

// Each case puts the level into a state where a tap must be refused and returns the pane to tap.
// The shared part then taps it and checks that no jump began.
TEST(GlassBridge, TapsThatMustDoNothing) {
    struct Case {
        const char* when;
        bool lit;                                           // the preview is over
        std::function<const StepObject*(Crossing&)> setUp;  // returns the pane to tap
    };
    const Case cases[] = {
        {"during the preview", false,
         [](Crossing& f) {
             f.StartPlay();
             // After 0.3 s play has begun but the preview is still running, so row 0 is not open
             // yet.
             f.game.RunFor(0.3);
             return f.SafePane(0);
         }},
        {"on a row that is not lit", true, [](Crossing& f) { return f.SafePane(1); }},
        {"on a broken pane", true,
         [](Crossing& f) {
             StepObject* p = f.WrongPane(0);
             // Row 0 is lit and its other pane would accept a jump, so only the pane's own broken
             // state can refuse the tap.
             p->Break(false, false);
             return p;
         }},
        {"while in the air", true,
         [](Crossing& f) {
             f.TapPane(f.SafePane(0));
             f.game.RunUntil([&] { return f.player()->isJumping(); }, 1, "the first jump");
             return f.SafePane(0);
         }},
        {"during the revive replay", true,
         [](Crossing& f) {
             f.JumpOnto(f.WrongPane(0));
             // The revive clears the fall, so the final isFallen() check still holds for this
             // case.
             f.GrantRevive();
             f.game.RunFor(0.3);
             return f.SafePane(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Crossing f({2, 2, 2}, 12, c.lit);
        const StepObject* pane = c.setUp(f);
        // The count is read after the set-up, so the jump already begun in the mid-air case is not
        // mistaken for a new one.
        const int jumps = f.player()->jumpStepCount();
        f.TapPane(pane);
        // Four frames let the tap be handled, yet are far too few for a 0.7 s jump to land.
        f.game.RunFrames(4);
        EXPECT_EQ(f.player()->jumpStepCount(), jumps);
        EXPECT_FALSE(f.player()->isFallen());
    }
}

// Counters past the last layout wrap by remainder: with three layouts, 3 gives 0 and 7 gives 1. A
// negative counter is not wrapped; -5 gives layout 0 and a warning that names the key.
TEST(GlassBridge, TheStoredStageCounterPicksTheLayoutAndWrapsAround) {
    struct Case {
        int stored;
        int layout;
        bool warns;
    };
    const Case cases[] = {{0, 0, false}, {2, 2, false}, {3, 0, false}, {7, 1, false}, {-5, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        Game2Fixture f({.stage = c.stored,
                        .layouts = {Layout({2}, 5), Layout({3, 3}, 6), Layout({2, 2, 2}, 7)},
                        .contestants = false});
        f.LoadLevel();
        EXPECT_EQ(f.control()->levelIndex(), c.layout);
        // Exactly one level object may be active, or panes of another layout would be on screen as
        // well.
        for (size_t i = 0; i < f.control()->_allLevels.size(); ++i)
            EXPECT_EQ(f.control()->_allLevels[i]->gameObject()->activeSelf(),
                      static_cast<int>(i) == c.layout);
        // The layouts have clocks of 5, 6 and 7 seconds, so the time shown also proves which one
        // was loaded.
        EXPECT_EQ(f.control()->currentTime(), 5 + c.layout);
        EXPECT_EQ(f.game.log().Contains(LogLevel::Warning, "LEVEL_GAME_2"), c.warns);
    }
}

// Only the first row's lane count varies, and it decides whether the middle hand is used. The
// fixture has already run to the lit row, so the hint as a whole must be gone.
TEST(GlassBridge, TheHintShowsTheMiddleHandOnlyForThreeLanesAndGoesAsTheClockStarts) {
    for (int lanes : {2, 3}) {
        SCOPED_TRACE(std::to_string(lanes) + " lanes");
        Crossing f({lanes, 2}, 9);
        PanelInGame* panel = f.control()->MyPanelInGame();
        ASSERT_NE(panel, nullptr);
        // This reads the hand's own flag, which can still be checked after the hint has been
        // hidden.
        EXPECT_EQ(panel->_midHandTut->activeSelf(), lanes == 3);
        EXPECT_FALSE(panel->_tutObject->activeSelf());
        EXPECT_TRUE(f.control()->isCountingDown());
    }
}

// The seconds are rounded up: after 1.25 s of 9 there are 7.75 left and the clock shows 8, and
// after 8.25 s the remaining 0.75 shows as 1. It shows 0 only when the time is really over.
TEST(GlassBridge, TheClockShowsTheWholeSecondsLeft) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Crossing f({2, 2}, 9, true, hz);
        Text* clock = f.control()->MyPanelInGame()->_tmpCountDown;
        EXPECT_EQ(clock->text, "9");
        // The quarter second keeps the checks away from the moment a digit changes, so a frame
        // more or less, even at 30 a second, cannot alter the result.
        f.game.RunFor(1.25);
        EXPECT_EQ(f.control()->currentTime(), 8);
        EXPECT_EQ(clock->text, "8");
        f.game.RunFor(7);
        EXPECT_EQ(clock->text, "1");
        EXPECT_FALSE(f.control()->timedOut());
        f.game.RunFor(1);
        EXPECT_EQ(clock->text, "0");
        EXPECT_TRUE(f.control()->timedOut());
    }
}

// Of the seven panes one is broken beforehand, so six must shatter. A pane that is already gone
// must not shatter a second time.
TEST(GlassBridge, AtZeroEveryStandingPaneShattersInPlainGlass) {
    Crossing f({2, 2, 3}, 3);
    f.WrongPane(2)->Break(false, false);
    // The count is taken before the clock ends, because no pane is left standing once the offer
    // opens.
    const int standing = Standing(f.Panes());
    f.RunUntilOffer();
    const std::vector<EffectBreak*> shards = FindObjectsOfType<EffectBreak>();
    EXPECT_EQ(static_cast<int>(shards.size()), standing);
    for (EffectBreak* e : shards)
        for (MeshRenderer* r : e->_meshRenderers)
            EXPECT_EQ(r->materials.front(), f.control()->InitMat());
}

// The group's list of safe panes is indexed by row, so a row nobody solved needs an empty slot.
// Without it, row 2's pane would move to index 1 and contestants leaving row 0 would be sent a row
// too far.
TEST(GlassBridge, TheContestantsKnownPanesKeepOneSlotPerRow) {
    // Contestants wait until the player has set the scene: safe, saved by a magic step, safe.
    Game2Fixture f({.seed = 5, .layouts = {Layout({2, 2, 2, 2}, 30)}});
    // The definition is changed before the level loads. Four seconds of thinking leave room for
    // the player's three jumps of about 0.7 s each.
    Game2Def::Current().contestants.thinkSeconds = {4, 4};
    f.LoadLevel();
    f.StartPlay();
    f.RunUntilCrossing();
    f.player()->amountMagicStep = 1;
    f.JumpOnto(f.SafePane(0));
    f.JumpOnto(f.WrongPane(1));
    f.JumpOnto(f.SafePane(2));
    const AIPlayerController* group = f.contestants();
    ASSERT_EQ(group->TrueSteps().size(), 4u);
    EXPECT_EQ(group->KnownTrueStep(0), f.SafePane(0));
    EXPECT_EQ(group->KnownTrueStep(1), nullptr) << "nobody found row 1's safe pane";
    EXPECT_EQ(group->KnownTrueStep(2), f.SafePane(2));

    // Every contestant lands in the row it counts as its next one: none is sent a row ahead.
    int landedBeyondRow0 = 0;
    f.game.RunFor(12);
    for (AIPlayer* ai : group->_AIPlayers) {
        // A contestant that has no pane under it has no row to compare.
        if (!ai->currentStep()) continue;
        // Rows count from 0 and jumps from 1, so a contestant that has made two jumps must stand
        // in row 1.
        EXPECT_EQ(ai->currentStep()->step->index, ai->JumpStepCount() - 1) << ai->gameObject()->name;
        landedBeyondRow0 += ai->JumpStepCount() > 1 ? 1 : 0;
    }
    EXPECT_GT(landedBeyondRow0, 0) << "the check needs a contestant past row 0";
}

// The group is told every safe pane at the start, row 0's included. Row 0 must still be a guess,
// so any fall has to happen there and contestants past it can cross.
TEST(GlassBridge, ContestantsUseKnownPanesFromRowOneOnAndGuessRowZero) {
    for (uint64_t seed : {3u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game2Fixture f({.seed = seed, .layouts = {Layout({2, 2, 2, 2, 2}, 40)}});
        f.LoadLevel();
        f.StartPlay();
        f.RunUntilCrossing();
        for (int r = 0; r < f.level()->rowCount(); ++r)
            f.contestants()->AddTrueStep(f.SafePane(r));
        f.game.RunFor(30);
        int finished = 0;
        for (AIPlayer* ai : f.contestants()->_AIPlayers) {
            // A jump count of 1 at the fall means that the contestant's first jump, onto row 0,
            // was the one that failed.
            if (ai->isFallen()) {
                EXPECT_EQ(ai->JumpStepCount(), 1) << "only row 0 is a guess";
            }
            finished += ai->isFinished() ? 1 : 0;
        }
        // If every contestant had fallen on row 0, the check above would say nothing about the
        // later rows.
        EXPECT_GT(finished, 0);
        EXPECT_EQ(f.losses(), 0) << "contestants have no part in the result";
    }
}

// A pane can vanish between a contestant's choice and its jump. It must then choose among the
// panes still standing, or stay where it is when the row has none, and never jump at the missing
// one.
TEST(GlassBridge, AContestantWhosePaneBreaksWhileItAimsDrawsAgainAmongThoseStanding) {
    struct Case {
        const char* broken;
        bool safeToo;
    };
    const Case cases[] = {{"the wrong pane", false}, {"both panes", true}};
    for (const Case& c : cases) {
        for (uint64_t seed : {3u, 4u, 5u}) {
            SCOPED_TRACE(std::string(c.broken) + ", seed " + std::to_string(seed));
            Game2Fixture f({.seed = seed, .layouts = {Layout({2, 2}, 30)}});
            ContestantsDef& one = Game2Def::Current().contestants;
            // With a single contestant nobody else can break a pane or find the safe one during
            // the test.
            one.spots.resize(1);
            one.thinkSeconds = {0.2f, 0.2f};
            one.aimSeconds = {1.5f, 1.5f};
            f.LoadLevel();
            f.StartPlay();
            f.RunUntilCrossing();
            AIPlayer* ai = f.contestants()->_AIPlayers.at(0);
            const Vector3 start = ai->transform()->position();
            // Thinking ends at 0.2 s and aiming at 1.7 s, so 0.6 s falls inside the aim.
            f.game.RunFor(0.6);  // it has picked its pane and aims
            f.WrongPane(0)->Break(false, false);
            if (c.safeToo) f.SafePane(0)->Break(false, false);
            // About 1.1 s of the aim remain, so this leaves time to finish it and make the jump.
            f.game.RunFor(2.5);
            EXPECT_FALSE(ai->isFallen());
            if (c.safeToo) {
                EXPECT_EQ(ai->JumpStepCount(), 0) << "nothing stands: it stays where it is";
                EXPECT_TRUE(Vec3::Equal(ai->transform()->position(), start));
            } else {
                EXPECT_EQ(ai->JumpStepCount(), 1);
                EXPECT_EQ(ai->currentStep(), f.SafePane(0)) << "the only pane left standing";
            }
        }
    }
}

// Bad values are repaired one at a time and a layout is dropped only when it has no rows. If none
// is left, a bridge of eight rows with two panes each takes over, so a level can always be built.
TEST(GlassBridge, BadLayoutDataIsLoggedAndASafeBridgeUsed) {
    HeadlessEngine game;
    struct Case {
        const char* json;
        std::vector<std::vector<int>> lanes;
        const char* warning;
    };
    // In the second case the lane counts are limited to 1 to 4 and a value that is not a number
    // becomes 2, so [0, 7, "x", 3] is read as {1, 4, 2, 3}.
    const Case cases[] = {
        {R"({"layouts": "many"})", {{2, 2, 2, 2, 2, 2, 2, 2}}, "'layouts' is not a list"},
        {R"({"layouts": [{"name": "A", "lanes": [0, 7, "x", 3]}]})", {{1, 4, 2, 3}}, "'layouts[0].lanes[1]'"},
        {R"({"layouts": [{"name": "NoRows"}, {"name": "B", "lanes": [2]}]})", {{2}}, "left out"},
        {R"({"layouts": [{"lanes": []}], "geometry": {"pane": [0, 9, 3]}})",
         {{2, 2, 2, 2, 2, 2, 2, 2}},
         "no usable layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Game2Def d = Game2Def::FromJson(StageJson(JsonUtil::Parse(c.json).value(), "bridge.json"));
        ASSERT_EQ(d.layouts.size(), c.lanes.size());
        for (size_t i = 0; i < c.lanes.size(); ++i)
            EXPECT_EQ(d.layouts[i].lanes, c.lanes[i]);
        EXPECT_TRUE(game.log().Contains(LogLevel::Warning, c.warning));
        // The last case asks for a pane 0 wide and 9 thick, which must be brought inside these
        // limits. The other cases give no geometry, so the defaults are held to the same limits.
        EXPECT_GE(d.geometry.pane.x, 0.2f);
        EXPECT_LE(d.geometry.pane.y, 1.0f);
    }
}
