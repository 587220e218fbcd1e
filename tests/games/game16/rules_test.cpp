// The team race's rules as a player meets them: the checkpoints, the challenge countdown, the time-out
// and the revive, the more-time booster, and stone throwing.
#include "core/boosters/BoosterIngame.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "games/game16/Game16Def.h"
#include "tests/games/game16/Game16Fixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Game16;

namespace {

constexpr int kDrawnRates[] = {30, 60, 120};

/// Logic frames in `seconds` at the fixed 60 Hz tick.
int64_t Frames(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, where plain truncation could lose
    // one when the product falls just short of a whole number. Frames(1.5) is 90 and Frames(3.2)
    // is 192. This holds for non-negative times only.
    return static_cast<int64_t>(seconds * 60 + 0.5);
}

// The open challenge as stone throwing, or null when none is open or it is of another kind.
StoneThrowingChallenge* Stone(Game16Fixture& f) {
    return dynamic_cast<StoneThrowingChallenge*>(f.openChallenge());
}

}  // namespace

// Samples the countdown in the middle of each one-second step, at 0.5, 1.5, 2.5 and 3.5 s, so a
// frame of drift at any drawn rate can't land on a change of text. The last check falls at 4.5 s,
// half a second after the groups should have started.
TEST(SixLegsCountdown, TheStartCountsThreeTwoOneThenStartAndTheGroupsRunAtFourSeconds) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE("hz " + std::to_string(hz));
        Game16Fixture f({.hz = hz});
        f.LoadLevel();
        CountdownPlay* count = f.control()->countdownPlay;
        f.StartPlay([&] { return count->gameObject()->activeInHierarchy(); }, "the start countdown");
        EXPECT_NEAR(count->audioSource->time(), 0.3f, 0.05f) << "the jingle from its first beat";
        const char* expected[] = {"3", "2", "1", "Start"};
        // Half a second moves the samples off the step edges; the loop then advances by whole
        // seconds.
        f.game.RunFor(0.5);
        for (const char* shown : expected) {
            EXPECT_EQ(count->text->text, shown);
            EXPECT_FALSE(f.group()->isMoving);
            f.game.RunFor(1);
        }
        EXPECT_FALSE(count->gameObject()->activeInHierarchy());
        EXPECT_TRUE(f.group()->isMoving);
        EXPECT_TRUE(f.control()->botSixLegs->splineFollower->follow);
    }
}

// The checks fall at 0, 1.5, 2.5, 15.5 and 16.5 s after the opening. The clock holds 00:15 through
// the first two, so it reads 00:14 at 2.5 s, and the loss at 16 s is bracketed by the last two.
TEST(SixLegsCountdown, ShowsTheFullTimeForTwoSecondsThenTimesOutSixteenSecondsAfterOpening) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE("hz " + std::to_string(hz));
        Game16Fixture f({.hz = hz});
        f.StartRun();
        f.RunToChallenge(1);
        EXPECT_STREQ(f.clock()->shown(), "00:15");
        f.RunLogicFrames(Frames(1.5));
        EXPECT_STREQ(f.clock()->shown(), "00:15");
        f.RunLogicFrames(Frames(1.0));
        EXPECT_STREQ(f.clock()->shown(), "00:14");
        // 1.5 + 1 + 13 brings the total to 15.5 s, half a second before the time-out.
        f.RunLogicFrames(Frames(13.0));
        EXPECT_FALSE(f.ReviveShown()) << "not yet at 15.5 s";
        EXPECT_EQ(f.losses(), 0);
        f.RunLogicFrames(Frames(1.0));
        EXPECT_STREQ(f.clock()->shown(), "00:00");
        EXPECT_EQ(f.losses(), 1) << "the time-out is a loss at 16 s";
        EXPECT_FALSE(f.group()->isMoving);
    }
}

TEST(SixLegsCountdown, ConvertTimeWritesMinutesAndSecondsWithTwoDigits) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {15, "00:15"}, {75, "01:15"}, {600, "10:00"}, {-3, "00:00"}};
    // 75 splits into 1 minute and 15 seconds, 600 fills both minute digits, and a negative time is
    // written as zero.
    for (const Case& c : cases) {
        std::array<char, 16> out{};
        CountdownView::ConvertTime(c.seconds, out);
        EXPECT_STREQ(out.data(), c.text) << c.seconds;
    }
}

TEST(SixLegsCheckPoints, ACheckPointMetWhileAChallengeIsOpenOrAfterTheLastIsIgnored) {
    Game16Fixture f;
    f.StartRun();
    f.RunToChallenge(1);
    ChallengeBase* first = f.openChallenge();
    ASSERT_NE(first, nullptr);
    // A second trigger while the first challenge is open: no second opening, no count.
    f.group()->EnterCheckPoint();
    // The refused trigger leaves checkPoint alone and is tallied in ignoredCheckPoints instead.
    EXPECT_EQ(f.group()->checkPoint, 1);
    EXPECT_EQ(f.group()->ignoredCheckPoints(), 1);
    EXPECT_EQ(f.openChallenge(), first);
    // Past the last challenge: nothing reads beyond the three.
    f.group()->playChallenge = false;
    // With playChallenge already cleared, only the count of 3 can cause the refusal, so this
    // covers the upper bound apart from the open-challenge case above.
    f.group()->checkPoint = 3;
    f.group()->EnterCheckPoint();
    EXPECT_EQ(f.group()->checkPoint, 3);
    EXPECT_EQ(f.group()->ignoredCheckPoints(), 2);
}

TEST(SixLegsCheckPoints, MoveDuringAChallengeDoesNothingAndTheRivalPausesFiveToFifteenSeconds) {
    Game16Fixture f;
    f.StartRun();
    f.RunToChallenge(1);
    // Move must leave both the flag and the spline follower off, or the group would slide away
    // from the open challenge.
    f.group()->Move();
    EXPECT_FALSE(f.group()->isMoving);
    EXPECT_FALSE(f.group()->characterMovement->splineFollower->follow);
    BotSixLegs* rival = f.control()->botSixLegs;
    // lastPause is read only after a first pause has been counted, as it has no drawn value before
    // that. Both ends of the range are accepted.
    f.game.RunUntil([&] { return rival->pauses() > 0; }, 20, "the rival's first pause");
    EXPECT_GE(rival->lastPause(), 5.0f);
    EXPECT_LE(rival->lastPause(), 15.0f);
    EXPECT_FALSE(rival->splineFollower->follow);
}

// Clears the first challenge, lets the second time out and takes the revive. The group must go
// back to the stored place ahead of the second checkpoint and trigger it again with a longer
// clock, while the rival stays halted throughout.
TEST(SixLegsRevive, ARevivedSecondChallengeReopensFromTheStoredPlaceWithThirtyOneSeconds) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE("hz " + std::to_string(hz));
        Game16Fixture f({.ads = true, .hz = hz});
        f.StartRun();
        // The first challenge cleared by its own success path.
        f.RunToChallenge(1);
        f.RunLogicFrames(Frames(1.5));
        Stone(f)->TargetFall();
        f.RunToChallenge(2);
        BotSixLegs* rival = f.control()->botSixLegs;
        f.TimeOutAndRevive();
        EXPECT_FALSE(rival->splineFollower->follow) << "the rival is not restarted";
        // The count steps back from 2 to 1, so meeting the checkpoint again makes it 2 and opens
        // the same challenge rather than the third.
        EXPECT_EQ(f.group()->checkPoint, 1);
        // The y component is the stored spline fraction for the second challenge; 0.02 allows for
        // a little movement.
        EXPECT_NEAR(f.group()->characterMovement->splineFollower->percent(),
                    Game16Def::Current().run.distanceForChallenges.y, 0.02f);
        f.RunToChallenge(2);
        EXPECT_STREQ(f.clock()->shown(), "00:30");
        // The clock starts one second above timePlay, 31 against 30, while the text shows no more
        // than 30.
        EXPECT_FLOAT_EQ(f.clock()->currentTime, 31);
        // The longer time goes to every challenge of the run, not just the one that timed out.
        for (ChallengeBase* c : f.group()->challenges) EXPECT_EQ(c->timePlay, 30);
        EXPECT_FALSE(rival->splineFollower->follow);
    }
}

TEST(SixLegsRevive, ASuccessLandingAfterTheTimeOutNeverRestartsTheRun) {
    Game16Fixture f({.ads = true});
    f.StartRun();
    f.RunToChallenge(1);
    StoneThrowingChallenge* stone = Stone(f);
    ASSERT_NE(stone, nullptr);
    f.RunUntilReviveOffer(20);
    // The target topples under the offer (a stone still in flight): frozen, nothing clears.
    stone->TargetFall();
    // Three seconds is ample for a clear to take effect if the frozen challenge had wrongly
    // accepted the fall.
    f.RunLogicFrames(Frames(3));
    EXPECT_TRUE(stone->inChallenge);
    EXPECT_FALSE(f.group()->isMoving);
    EXPECT_TRUE(f.ReviveShown());
    // The revive resets the pieces and the same challenge opens afresh and can be cleared.
    f.GrantRevive();
    f.RunToChallenge(1);
    // Reopening must lift the freeze, otherwise the TargetFall below would be ignored like the one
    // under the offer.
    EXPECT_FALSE(stone->frozen());
    f.RunLogicFrames(Frames(1.5));
    stone->TargetFall();
    f.game.RunUntil([&] { return f.group()->isMoving; }, 5, "the run to go on");
}

// The booster acts in two places: the running clock jumps by 15, and timePlay goes from 15 to 30
// on all three challenges, so those still to come open with the longer time as well.
TEST(SixLegsBoosters, TheInGameMoreTimeRaisesAnOpenCountdownAtOnce) {
    Game16Fixture f;
    f.StartRun();
    f.RunToChallenge(1);
    // 3.2 s is past the two seconds in which the full time is held, so the booster meets a clock
    // that is visibly falling.
    f.RunLogicFrames(Frames(3.2));
    const float before = f.clock()->currentTime;
    f.control()->AddTime(Game16Def::Current().boosterIncrease);
    EXPECT_FLOAT_EQ(f.clock()->currentTime, before + 15);
    for (ChallengeBase* c : f.group()->challenges) EXPECT_EQ(c->timePlay, 30);
}

TEST(SixLegsChoice, FirstPlaysTakeEntryZeroAndTheFirstWinStoresTheFlag) {
    Game16Fixture f;
    EXPECT_FALSE(Game16Control::IsPassFirstPlay());
    f.StartRun();
    ASSERT_EQ(f.group()->challenges.size(), 3u);
    // Pointers are compared, so the run must hold the very objects from the control's lists. The
    // first two come from lists, while challenge3 is a single challenge.
    EXPECT_EQ(f.group()->challenges[0], f.control()->challenge1[0]);
    EXPECT_EQ(f.group()->challenges[1], f.control()->challenge2[0]);
    EXPECT_EQ(f.group()->challenges[2], f.control()->challenge3);
    // Win is called directly, so the stored flag is tested without playing the three challenges.
    f.group()->Win();
    f.RunLogicFrames(Frames(1));
    EXPECT_EQ(PlayerPrefs::GetInt(Game16Control::kPassFirstPlayKey), 1);
}

TEST(SixLegsStone, ATapWhileTheArrowPointsBelowLevelThrowsNothing) {
    Game16Fixture f;
    f.StartRun();
    f.RunToChallenge(1);
    StoneThrowingChallenge* stone = Stone(f);
    f.game.RunUntil([&] { return stone->inputThrowBall->gameObject()->activeInHierarchy(); }, 5, "the arrow");
    // Waiting for less than -5 degrees puts the arrow clearly below level, not on the edge of the
    // rule.
    f.game.RunUntil([&] { return stone->inputThrowBall->AngleNow() < -5; }, 5, "the arrow below level");
    stone->inputThrowBall->OnThrow();
    EXPECT_EQ(stone->ball->throws(), 0);
    // The arrow stays up after the refused tap, so the player can still throw on a later swing.
    EXPECT_TRUE(stone->inputThrowBall->gameObject()->activeInHierarchy());
}

TEST(SixLegsStone, AGoodThrowTopplesTheTargetAndAHighOneRearmsAfterTheStoneRests) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE("hz " + std::to_string(hz));
        Game16Fixture f({.hz = hz});
        f.StartRun();
        f.RunToChallenge(1);
        StoneThrowingChallenge* stone = Stone(f);
        InputThrowBall* arrow = stone->inputThrowBall;
        f.game.RunUntil([&] { return arrow->gameObject()->activeInHierarchy(); }, 5, "the arrow");
        // High: over the target; the input comes back once the stone has settled and the wait is over.
        f.game.RunUntil([&] { return arrow->AngleNow() > 40; }, 5, "the arrow high");
        arrow->OnThrow();
        EXPECT_EQ(stone->ball->throws(), 1);
        EXPECT_FALSE(arrow->gameObject()->activeInHierarchy());
        // The limit has to cover the flight, the stone coming to rest and the wait after it.
        f.game.RunUntil([&] { return arrow->gameObject()->activeInHierarchy(); }, 8, "the input to return");
        EXPECT_FALSE(stone->isFell);
        // Level: the target topples, the challenge closes and the run goes on.
        f.game.RunUntil([&] { return std::abs(arrow->AngleNow() - 2) < 1; }, 5, "the arrow level");
        arrow->OnThrow();
        // The angle is still judged correct after the throw, so OnThrow must leave the arrow's
        // reading in place.
        EXPECT_TRUE(arrow->IsCorrectAngle());
        f.game.RunUntil([&] { return stone->isFell; }, 4, "the target to fall");
        f.game.RunUntil([&] { return f.group()->isMoving; }, 5, "the run to go on");
        EXPECT_FALSE(stone->inChallenge);
    }
}
