// The rope game's rules as a player meets them: the meter and its zone, the rope's lines, the clock, the
// revive, the falls off the edge, the end sequences, the boosters and the authored tuning.
#include "core/SceneKit.h"
#include "core/Static.h"
#include "core/result/UIButtonRevive.h"
#include "engine/anim/Humanoid.h"
#include "engine/base/StageJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/game5/Game5Character.h"
#include "games/game5/PanelInGame.h"
#include "games/game5/UIPowerBar2.h"
#include "platform/Haptics.h"
#include "tests/games/game5/Game5Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Game5;

namespace {

/// Drawn frames a second a rule must not depend on: the same input each second gives the same result.
constexpr int kDrawnRates[] = {30, 60, 120};

/// Runs `seconds`, tapping every `gap` seconds (0: never); the share of drawn frames with the power in
/// the zone.
double RunTapping(Game5Fixture& f, double seconds, double gap) {
    int inZone = 0;
    int frames = 0;
    const double start = Time::realtimeSinceStartup;
    double nextTap = start;
    // The small slack here and in the tap check keeps a rounding error from adding a frame or
    // putting a tap off by one.
    while (Time::realtimeSinceStartup - start < seconds - 1e-9) {
        if (gap > 0 && Time::realtimeSinceStartup >= nextTap - 1e-9) {
            f.Tap();
            // The next tap is due one gap after the last due time, not after now, so waiting for a
            // frame does not slow the average. With a gap of 0.25 s at 30 frames a second, taps
            // fall on frames 0, 8 and 15 instead of drifting to 16.
            nextTap += gap;
        }
        f.game.RunFrames(1);
        inZone += f.player()->InZone() ? 1 : 0;
        ++frames;
    }
    // Needs at least one frame, so `seconds` must be above zero; otherwise this divides zero by
    // zero.
    return static_cast<double>(inZone) / frames;
}

/// Freezes the power where the test puts it: no gain from taps, no loss with time.
void HoldPower(Game5Fixture& f, float power) {
    // Both rates stay at 0 after the call, so a test that goes on to measure what a tap gains
    // cannot use this helper.
    f.player()->_speedUpPower = 0;
    f.player()->_speedDownPower = 0;
    f.player()->_currentPower = power;
}

bool OfferShown() {
    // The instance may be null when there is no button, so it is tested before it is asked.
    return UIButtonRevive::I() && UIButtonRevive::I()->isShowing();
}

// Reads the bone rather than the character's transform, because a ragdoll moves the bones while
// the transform stays where it was. The character must have a Humanoid with a pelvis.
float PelvisY(const Game5Character* c) {
    return c->GetComponent<Humanoid>()->Bone(HumanBone::Pelvis)->position().y;
}

}  // namespace

TEST(TugOfWar, OnlyASteadyFingerHoldsTheNeedleInTheZoneAndPullsTheRopeHome) {
    struct Case {
        const char* what;
        double tapsPerSecond;  // 0: no taps
        bool holds;
    };
    // The rate 60.0 / 14 is a tap every 14 frames at 60 a second, so every 7 at 30 and every 28 at
    // 120. Four a second makes 7.5 frames at 30, so it also covers taps that do not fall evenly on
    // frames.
    const Case cases[] = {
        {"no finger", 0, false},
        {"a slow finger, 2 taps a second", 2, false},
        {"a steady finger, 4 taps a second", 4, true},
        {"a steady finger, 4.3 taps a second", 60.0 / 14, true},
        {"a wild finger, 10 taps a second", 10, false},
    };
    const Vector2 zone = Game5Def::Current().power.zone;
    for (int hz : kDrawnRates)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << hz << " drawn frames a second");
            Game5Fixture f({.hz = hz});
            f.LoadLevel();
            f.StartPlay();
            // The zone the rules use is the one the arrows show on the bar.
            ASSERT_NEAR(f.player()->_minPowerPoint, zone.x, 1e-3f);
            ASSERT_NEAR(f.player()->_maxPowerPoint, zone.y, 1e-3f);
            // Starts in the middle of the zone so that climbing up from 0 does not count against
            // the share. Holding then has to work from the first frame: of the 480 frames that 8 s
            // make at 60 a second, at most 4 may be outside.
            f.player()->_currentPower = (zone.x + zone.y) / 2;
            // Turns a rate into a gap, 4 a second into 0.25 s; a rate of 0 stays 0, which
            // RunTapping takes as no taps, and is never divided by.
            const double share = RunTapping(f, 8, c.tapsPerSecond > 0 ? 1 / c.tapsPerSecond : 0);
            if (c.holds) {
                EXPECT_GE(share, 0.99);
                EXPECT_LT(f.player()->ropeZ(), -1.5f) << "pulled toward the player";
            } else {
                // Too many taps must lose ground just as too few do, since the rope follows the
                // zone and not the amount of power.
                EXPECT_LT(share, 0.6);
                EXPECT_GT(f.player()->ropeZ(), 0.5f) << "lost ground to the opponents";
            }
        }
}

TEST(TugOfWar, OutOfTheZoneTheWarningBuzzesOncePerIntervalAtAnyDrawnRate) {
    const float interval = Game5Def::Current().power.warningHapticInterval;
    std::vector<int> buzzes;
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game5Fixture f({.hz = hz});
        f.LoadLevel();
        f.StartPlay();
        HoldPower(f, 0);  // below the zone
        // Half a second passes before the record is cleared, so buzzes from the start of play are
        // left out of the count.
        f.game.RunFor(0.5);
        RecordingHaptics* haptics = Haptics::Recording();
        ASSERT_NE(haptics, nullptr);
        haptics->played.clear();
        f.game.RunFor(2);
        const auto n = std::count(haptics->played.begin(), haptics->played.end(), HapticTypes::LightImpact);
        // The 2 s window can open at any point within an interval, so one buzz more or less is
        // accepted.
        EXPECT_NEAR(static_cast<double>(n), 2 / interval, 1) << "one buzz per interval, not one a frame";
        buzzes.push_back(static_cast<int>(n));
    }
    // Stricter than the tolerance above, which would let two rates differ by a buzz: here every
    // count must equal the first.
    EXPECT_EQ(std::count(buzzes.begin(), buzzes.end(), buzzes.front()), static_cast<long>(buzzes.size()))
        << "the same buzzes whatever the drawn rate";
}

TEST(TugOfWar, ATapOnTheFadingStartPanelDoesNotStartTheLevelAgain) {
    Game5Fixture f;
    f.LoadLevel();
    f.StartPlay();
    // Well above 0, so that a second start, which would reset the power, cannot pass for a few
    // frames of ordinary drain.
    f.player()->_currentPower = 0.55f;
    // The start panel fades out for a moment after the start; a finger that taps to pull at once may
    // land on its button.
    GameObject* start = GameObject::Find("ButtonStart");
    ASSERT_NE(start, nullptr) << "the start panel is still on screen";
    const Rect r = start->GetComponent<RectTransform>()->screenRect();
    // Aimed at the button's own centre, with a different finger from the one the fixture taps
    // with.
    InputInjector::Get().Tap({r.x + r.width / 2, r.y + r.height / 2}, 6);
    // One frame for the finger down, one for the finger up and one more for what the button does.
    f.game.RunFrames(3);
    // At 60 frames a second the three frames alone make 0.05 s, which is over the 0.04 s limit. A
    // clock put back when the finger lifted would have had too few frames to reach it.
    const float played = f.control()->_clock.elapsed();
    EXPECT_GT(f.player()->_currentPower, 0.45f) << "the power was not put back to 0";
    EXPECT_GT(played, 0.04f) << "the clock was not put back";
}

TEST(TugOfWar, PowerExactlyOnAnArrowCountsAsInsideTheZone) {
    struct Case {
        const char* what;
        float offset;  // from the arrow's value
        bool leftArrow;
        bool inside;
    };
    const Case cases[] = {
        {"on the left arrow", 0, true, true},
        {"just below the left arrow", -0.001f, true, false},
        {"on the right arrow", 0, false, true},
        {"just above the right arrow", 0.001f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game5Fixture f;
        f.LoadLevel();
        f.StartPlay();
        PlayerControl* p = f.player();
        // The power has to be held: with the usual drain it would leave the arrow's exact value on
        // the first frame.
        HoldPower(f, (c.leftArrow ? p->_minPowerPoint : p->_maxPowerPoint) + c.offset);
        f.game.RunFrames(10);
        // Inside the zone the rope goes to negative z, the player's side, and outside it to
        // positive z. The warning must be the exact opposite of inside, so rope and panel have to
        // treat the borders alike.
        EXPECT_EQ(p->ropeZ() < 0, c.inside);
        EXPECT_EQ(f.control()->MyPanelInGame->_warningObject->activeSelf(), !c.inside);
    }
}

TEST(TugOfWar, WhenTheClockRunsOutOnlyARopeOnThePlayersHalfWins) {
    struct Case {
        float ropeZ;
        bool wins;
    };
    // A rope exactly in the middle is a loss, so the comparison with 0 has to stay strict.
    const Case cases[] = {{-0.01f, true}, {0.0f, false}, {0.01f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("rope at " + std::to_string(c.ropeZ));
        Game5Fixture f;
        f.LoadLevel();
        f.StartPlay();
        // Without this the drift over the next frames could exceed the hundredth that separates
        // the cases.
        f.player()->_speedMoveDrag = 0;
        f.SetRopeZ(c.ropeZ);
        // Leaves a few frames on the clock, so it runs out through the normal update instead of
        // being found at zero.
        f.control()->_clock.Reset(0.05f);
        f.game.RunFor(0.3);
        EXPECT_EQ(f.master()->TypeStateGame == TypeStateGame::GameWin, c.wins);
        EXPECT_EQ(OfferShown(), !c.wins);
        // The clock may end a little below zero on its last frame, and the text must not show
        // that.
        EXPECT_EQ(f.control()->MyPanelInGame->_tmpTimeCounter->text, "00:00");
    }
}

TEST(TugOfWar, ALossAtTheLineIsReportedOnceAndTheReviveResumesTheClockWhereItStopped) {
    Game5Fixture f;
    f.LoadLevel();
    f.StartPlay();
    int losses = 0;
    // Counts the reports themselves, because the first loss only opens the offer and leaves the
    // state at Playing.
    f.master()->OnGameOver.Connect([&] { ++losses; });
    const float loseZ = Game5Def::Current().rope.loseZ;
    // Two seconds of play put the clock clearly below its full time, so a reset at the revive
    // would show in the check of the remaining time.
    f.game.RunFor(2);
    f.SetRopeZ(loseZ - 0.01f);  // no taps: the power is at 0 and the rope drifts over the line
    f.RunUntilReviveOffer(1);
    const float frozen = f.control()->remaining();
    f.game.RunFor(1.5);
    EXPECT_EQ(losses, 1);
    EXPECT_FLOAT_EQ(f.control()->remaining(), frozen) << "the clock holds while the offer is open";
    EXPECT_FALSE(f.player()->_isActive);
    EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::Playing);

    // Read before the revive, which multiplies the value in place.
    const float tapPower = f.player()->_speedUpPower;
    const float ropeAtRevive = f.player()->ropeZ();
    f.GrantRevive();
    EXPECT_FLOAT_EQ(f.player()->_speedUpPower, tapPower * 1.3f);
    // This check falls inside the pull and the next one, at 0.25 + 0.35 = 0.6 s, after it. The
    // clock runs through both, which is why 0.6 is taken from the frozen time below.
    f.game.RunFor(0.25);
    EXPECT_FALSE(f.player()->_isActive) << "the meter is off while the rope is pulled back";
    f.game.RunFor(0.35);
    EXPECT_TRUE(f.player()->_isActive);
    const RopeDef& r = Game5Def::Current().rope;
    // Distance is speed times time: the normal drag speed, scaled by the revive's factor, over the
    // length of the pull.
    const float pulled = r.revivePullFactor * r.speedMoveDrag * r.revivePullSeconds;
    // The pull, then a few frames of drift with the meter back on and the power still at 0.
    EXPECT_NEAR(f.player()->ropeZ(), ropeAtRevive - pulled, 0.05f);
    EXPECT_NEAR(f.control()->remaining(), frozen - 0.6f, 0.05f) << "not reset, and no extra time";

    // The revive was the one offer: the next loss is final.
    f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::GameOver; }, 10,
                    "the final loss");
    // One report for the loss that opened the offer and one for the final loss.
    EXPECT_EQ(losses, 2);
    EXPECT_FALSE(OfferShown());
}

TEST(TugOfWar, AReviveAfterTheClockRanOutGivesTenMoreSecondsOfPlay) {
    Game5Fixture f;
    f.LoadLevel();
    f.StartPlay();
    // Positive z is the opponents' half, so running out of time here is a loss and brings the
    // offer.
    f.SetRopeZ(1);
    f.control()->_clock.Reset(0.05f);
    f.RunUntilReviveOffer(1);
    EXPECT_LE(f.control()->remaining(), 0.0f);
    f.GrantRevive();
    EXPECT_FLOAT_EQ(f.control()->remaining(), Game5Def::Current().reviveExtraSeconds);
    // The counter shows whole seconds before the colon, so 10:00 is ten seconds and not ten
    // minutes.
    EXPECT_EQ(f.control()->MyPanelInGame->_tmpTimeCounter->text, "10:00");
    f.game.RunFor(2);
    EXPECT_TRUE(f.player()->_isActive);
    EXPECT_FALSE(f.control()->lossReported()) << "the old clock must not end the revived game";
    EXPECT_FALSE(OfferShown());
    // No taps: the rope stays on the opponents' half without reaching their line, so the new clock ends it.
    f.game.RunFor(7);
    // By now 9 of the 10 seconds have gone; the next run takes the total to 10.5, just past the
    // end.
    EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::Playing);
    f.game.RunFor(1.5);
    EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::GameOver);
    // The rope is still short of the line, so it was the clock that ended the game.
    EXPECT_LT(f.player()->ropeZ(), Game5Def::Current().rope.loseZ);
}

TEST(TugOfWar, TheLineAndTheClockInOneFrameMakeOneLoss) {
    Game5Fixture f;
    f.LoadLevel();
    f.StartPlay();
    int losses = 0;
    f.master()->OnGameOver.Connect([&] { ++losses; });
    f.game.RunFor(1);
    f.SetRopeZ(Game5Def::Current().rope.loseZ - 0.001f);
    // One millisecond is less than a frame, so the clock runs out in the same frame in which the
    // rope is found over the line.
    f.control()->_clock.Reset(0.001f);
    // Two seconds leave time for a second report to arrive if the other cause were still being
    // checked.
    f.game.RunFor(2);
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(OfferShown());
    // A second loss would have been taken as final, since only the first one gets the offer.
    EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::Playing) << "the one revive offer is not burnt";
}

TEST(TugOfWar, MembersDraggedOverTheEdgeFallAndStayWhileTheStandingOnesAreThrownAtTheLoss) {
    Game5Fixture f;
    f.LoadLevel();
    f.StartPlay();
    // Ordered from the front: index 0 stands nearest the gap and goes first, back() goes last.
    std::vector<Game5Character*> team = f.control()->_playerTeams;
    ASSERT_GE(team.size(), 4u);
    // No taps: the rope drifts toward the opponents and drags the front members over the gap.
    f.game.RunUntil([&] { return team[1]->_isOut; }, 20, "the second member to fall");
    EXPECT_TRUE(team[0]->_isOut);
    EXPECT_FALSE(team.back()->_isOut);
    // The fallen member moves from the rope to the control in the hierarchy, so the sliding rope
    // no longer carries it.
    EXPECT_EQ(team[0]->transform()->parent(), f.control()->transform()) << "off the rope";
    const Vector3 fellAt = team[0]->transform()->position();
    const float ropeThen = f.player()->ropeZ();
    f.game.RunFor(1);
    // The rope has to have moved in that second, or the unchanged position checked next would
    // prove nothing.
    EXPECT_GT(f.player()->ropeZ(), ropeThen + 0.2f);
    EXPECT_TRUE(Vec3::Equal(team[0]->transform()->position(), fellAt)) << "the fallen do not slide on";
    EXPECT_LT(PelvisY(team[0]), -1.0f) << "down in the pit";

    f.RunUntilReviveOffer(20);
    ASSERT_TRUE(f.Press("PanelRevive_Nothanks"));
    f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::GameOver; }, 3,
                    "the final loss");
    // Heights are taken just before the rope breaks, so each member is compared with its own last
    // place, in the pit or on the platform.
    std::vector<float> before;
    for (Game5Character* c : team)
        before.push_back(PelvisY(c));
    // The extra 0.3 s after the break gives the thrown members time to rise, and is short enough
    // to catch them before they are down again.
    f.game.RunFor(Game5Def::Current().sequence.loseBreakDelay + 0.3);
    // The whole rope and the broken one are two objects, and the break swaps which of them is
    // active.
    EXPECT_FALSE(f.control()->_mainRope->activeSelf());
    EXPECT_TRUE(f.control()->_breakRope->activeSelf());
    for (size_t i = 0; i < team.size(); ++i) {
        SCOPED_TRACE(team[i]->gameObject()->name);
        ASSERT_NE(team[i]->_ragdollControl, nullptr);
        EXPECT_TRUE(team[i]->_ragdollControl->isRagdoll());
        // The two ranges do not overlap: a fallen member may shift by less than 0.3, while a
        // standing one must rise by more than 0.5.
        if (team[i]->_isOut)
            EXPECT_NEAR(PelvisY(team[i]), before[i], 0.3f) << "lying where it fell";
        else
            EXPECT_GT(PelvisY(team[i]), before[i] + 0.5f) << "thrown up off its feet";
    }
}

TEST(TugOfWar, PullingTheRibbonOverTheLineWinsBreaksTheRopeAndDropsTheOpponents) {
    Game5Fixture f;
    f.LoadLevel();
    f.StartPlay();
    f.game.RunFor(1);
    HoldPower(f, 0.55f);
    // Placed a hundredth short of the line, so the held power has to pull the rope across and the
    // win comes from play.
    f.SetRopeZ(Game5Def::Current().rope.winZ + 0.01f);
    f.game.RunFrames(3);
    EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::GameWin);
    f.game.RunFor(Game5Def::Current().sequence.winBreakDelay + 0.1);
    EXPECT_TRUE(f.control()->_breakRope->activeSelf());
    EXPECT_FALSE(f.player()->_isActive);
    for (Game5Character* c : f.control()->_enemyTeams)
        EXPECT_TRUE(c->_ragdollControl && c->_ragdollControl->isRagdoll()) << c->gameObject()->name;
    f.game.RunUntil([&] { return f.activeScene() == SceneKit::kResultScene; }, 4, "the result screen");
    EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
    int completed = 0;
    // Counts every matching event instead of stopping at the first, so a win reported twice fails.
    for (const auto& e : f.services.analytics->events())
        completed += e.name == "Game_Completed" && e.Param("GameName") == "5_TugOfWar" ? 1 : 0;
    EXPECT_EQ(completed, 1);
}

TEST(TugOfWar, ThePowerBoostersAndTheReviveCompoundOnTheTapPower) {
    Game5Fixture f({.ads = true});
    f.LoadLevel();
    const float base = Game5Def::Current().power.speedUpPower;
    // The gain multiplies the current power, so two boosters make gain * gain, which is more than
    // adding the increase twice to the base.
    const float gain = 1 + Game5Def::Current().boosterIncreaseValue;
    f.game.RunUntil([] { return Autopilot::IsShown("Booster_AddMorePower"); }, 5, "the pre-game booster");
    ASSERT_TRUE(f.Press("Booster_AddMorePower"));
    f.game.RunUntil([&] { return f.player()->_isActive; }, 5, "the booster to start play");
    EXPECT_FLOAT_EQ(f.player()->_speedUpPower, base * gain);

    f.game.RunFor(1.5);  // the next rewarded advertisement loads
    f.game.RunUntil([] { return Autopilot::IsShown("BoosterIngame_AddMorePower"); }, 5,
                    "the in-game booster");
    ASSERT_TRUE(f.Press("BoosterIngame_AddMorePower"));
    // The press does not take effect at once. The button going away is the sign that the booster
    // was used, and only then is the power worth reading.
    f.game.RunUntil([] { return !Autopilot::IsShown("BoosterIngame_AddMorePower"); }, 5,
                    "the booster to be used");
    EXPECT_FLOAT_EQ(f.player()->_speedUpPower, base * gain * gain);

    f.SetRopeZ(Game5Def::Current().rope.loseZ - 0.01f);
    f.RunUntilReviveOffer(5);
    f.GrantRevive();
    // The revive's 1.3 multiplies the boosted power and not the base, so no step may start again
    // from the tuning value.
    EXPECT_FLOAT_EQ(f.player()->_speedUpPower, base * gain * gain * 1.3f);
    int boosters = 0;
    for (const auto& e : f.services.analytics->events())
        boosters += e.name == "Booster" && e.Param("Booster") == "5_TugOfWar_AddMorePower" ? 1 : 0;
    // The pre-game and the in-game booster report under the same name, so one event from each
    // makes two.
    EXPECT_EQ(boosters, 2);
}

TEST(TugOfWar, BadTuningValuesWarnAndKeepPlayableOnes) {
    struct Case {
        const char* json;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"power": {"zone": [0.8, 0.2]}})", "zone"},
        {R"({"power": {"speedUpPower": "fast"}})", "speedUpPower"},
        {R"({"teams": {"count": 40}})", "count"},
        {R"({"rope": {"winZ": 3}})", "winZ"},
    };
    // A definition built without any file holds the built-in values that a rejected field falls
    // back to.
    const Game5Def defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        const Game5Def d = Game5Def::Read(StageJson(Json::parse(c.json), "tugofwar.json"));
        // The warning has to name the field, so that whoever edits the tuning can find it.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        // All the limits are checked for every case, so one bad field must not spoil the others.
        // The last case gives winZ as 3, for example, and must still end with winZ below 0 and
        // loseZ above it.
        EXPECT_LT(d.power.zone.x, d.power.zone.y);
        EXPECT_GT(d.power.speedUpPower, 0);
        EXPECT_LE(d.teams.count, 12);
        EXPECT_LT(d.rope.winZ, 0);
        EXPECT_GT(d.rope.loseZ, 0);
    }
    // The order check above would also pass if the two reversed ends were merely swapped, so this
    // pins the lower end to the default.
    EXPECT_FLOAT_EQ(
        Game5Def::Read(StageJson(Json::parse(R"({"power": {"zone": [0.8, 0.2]}})"), "t")).power.zone.x,
        defaults.power.zone.x);
}
