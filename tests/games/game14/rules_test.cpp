// Hide and seek's rules as a player meets them: the count at half speed, sight and cover, cages and
// freeing, the round clock, the revive's shield, the boosters, and the time scale on leaving.
#include "core/Static.h"
#include "core/result/UIButtonRevive.h"
#include "core/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "games/common/FieldOfView.h"
#include "games/game14/CameraController.h"
#include "games/game14/Layers.h"
#include "tests/games/game14/Game14Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Game14;

namespace {

/// Drawn frames a second a rule must not depend on.
constexpr int kDrawnRates[] = {30, 60, 120};

/// Within its view radius but behind the block at z = 4.
const Vector3 kBehindBlock{0, 0, 6};
/// Far from it.
const Vector3 kFarAway{-14, 0, -14};

/// Keeps the free player two and a half units in front of the seeker for `seconds`, frame by frame.
void StandInView(Game14Fixture& f, PlayerAIController* seeker, double seconds) {
    // The deadline is in game time, so the stand lasts `seconds` of play whatever the drawn rate.
    const double until = Time::time + seconds;
    while (Time::time < until) {
        // The place is worked out again before each frame because the seeker may have moved or
        // turned. A caught player is left where its cage stands, and the loop just runs out the
        // remaining time.
        if (f.player()->IsAction)
            Game14Fixture::Place(f.player(), seeker->transform()->position() + seeker->transform()->forward() * 2.5f);
        f.RunLogicFrames(1);
    }
}

// Height is left out, so a difference in y never counts: (3, 5, 4) is 5 from the origin.
float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace

TEST(HideAndSeek, TheCountShowsThreeToZeroAtHalfSpeedAndSeekingStartsSixSecondsOfGameTimeLater) {
    // The whole level is loaded and played again for each drawn rate, against the same expected
    // game times and texts.
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game14Fixture f({.hz = hz});
        f.LoadLevel();
        f.StartPlay();
        // Read straight after the start, since the six seconds below are measured from here.
        const double start = Time::time;
        PlayerAIController* seeker = f.seekers().at(0);
        EXPECT_FLOAT_EQ(Time::timeScale, 0.5f) << "everybody hides at half speed";
        EXPECT_EQ(seeker->gameObject()->layer, Layers::kBot);
        EXPECT_FLOAT_EQ(seeker->transform()->localScale().x, 1.5f);
        EXPECT_TRUE(seeker->_point->activeSelf());
        EXPECT_FALSE(seeker->IsAction) << "a counting seeker stands still";
        EXPECT_TRUE(f.player()->IsAction) << "the player runs while the seeker counts";
        std::vector<std::string> shown;
        f.game.RunUntil(
            [&] {
                // The text is noted before the end of the count is tested, so the frame that ends
                // it is sampled too. Were the order turned round, the closing 0 would be missed.
                const std::string& t = seeker->_timeActionTxt->text;
                // Only changes are kept: frames that read 3, 3, 2, 2 leave "3", "2". The
                // comparison below therefore checks the order and that no digit is skipped or
                // comes back.
                if (shown.empty() || shown.back() != t) shown.push_back(t);
                return seeker->IsAction;
            },
            20, "the count to end");
        // The 0 is written on the count's last frame, which hides it.
        EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
        // The allowance of 0.05 s is a little more than one drawn frame at the slowest rate, 1/30
        // s or about 0.033 s.
        EXPECT_NEAR(Time::time - start, 6.0, 0.05);
        EXPECT_FALSE(seeker->_timeActionBox->activeSelf());
        EXPECT_TRUE(seeker->_fieldOfView->enabled());
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f) << "seeking runs at full speed";
        // One finished count has started one clock; with two seekers the panel is expected to
        // report 2.
        EXPECT_EQ(f.panel()->clocks(), 1);
    }
}

TEST(HideAndSeek, TheStickMovesThePlayerAtFullSpeedForAnyDeflection) {
    struct Case {
        Vector2 axes;
        float metres;  // in one second of game time at 5.5 m/s
    };
    // The stick gives a direction only. (0.3, 0.3) is a deflection of about 0.42 and still has to
    // cover the full 5.5 m, as does a quarter push to the side; a stick at rest covers nothing.
    const Case cases[] = {{{1, 0}, 5.5f}, {{0.25f, 0}, 5.5f}, {{0.3f, 0.3f}, 5.5f}, {{0, 0}, 0}};
    for (int hz : kDrawnRates)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.axes.x << "," << c.axes.y << " at " << hz << " Hz");
            Game14Fixture f({.hz = hz});
            f.LoadLevel();
            f.StartPlay();
            // The count runs at half speed, so the walk is measured only after it, when a second
            // of game time is a full second.
            f.RunUntilSeeking();
            const Vector3 before = f.player()->transform()->position();
            f.Hold(c.axes);
            f.game.RunFor(1.0);
            f.Release();
            // A frame at 30 Hz is worth 5.5 / 30, about 0.18 m, so the allowance of 0.4 m covers
            // two frames of starting and stopping.
            EXPECT_NEAR(FlatDistance(f.player()->transform()->position(), before), c.metres, 0.4f);
        }
}

/// Seeking in the test yard with one computer hider standing still behind the block, in the seeker's reach
/// for half a second.
struct HiderBehindBlock {
    // The level lives as long as this member; the two pointers below point into it and are valid
    // only until it goes or its scene is left.
    Game14Fixture f;
    PlayerAIController* seeker = nullptr;
    PlayerAIController* hider = nullptr;
    HiderBehindBlock() {
        // The list is replaced before LoadLevel because the level's characters are made from it at
        // load.
        f.def().hiders = {kBehindBlock};
        f.LoadLevel();
        f.StartPlay();
        f.RunUntilSeeking();
        seeker = f.seekers().at(0);
        hider = f.hiders().at(0);
        // The agent is switched off before the hider is put back. It may have wandered during the
        // count, and a running agent would walk it out from behind the block again.
        hider->_agent->SetEnabled(false);
        Game14Fixture::Place(hider, kBehindBlock);
        // Gives the seeker time to search its surroundings and take the hider into its target
        // list.
        f.game.RunFor(0.5);
    }
};

TEST(HideAndSeek, AHiderBehindCoverIsChasedButCaughtOnlyOnceSeen) {
    HiderBehindBlock level;
    Game14Fixture& f = level.f;
    PlayerAIController* seeker = level.seeker;
    PlayerAIController* hider = level.hider;
    // Being on the target list takes only nearness, while being caught takes sight. The two are
    // checked apart here: one target listed, yet the hider still free.
    ASSERT_EQ(seeker->_charsTarget.size(), 1u) << "within the radius: chased";
    EXPECT_TRUE(hider->IsAction) << "behind the block: not seen, not caught";
    // This looks at where the seeker is heading, not at where it is, so it holds before the seeker
    // has got there.
    EXPECT_LT(FlatDistance(seeker->_agent->destination(), kBehindBlock), 2.1f);
    // Going round the block the seeker sees it.
    f.game.RunUntil([&] { return !hider->IsAction; }, 10, "the hider to be caught");
    EXPECT_TRUE(hider->_cage->activeSelf());
    // As a trigger the collider no longer blocks others, so a free hider can run into the cage to
    // open it.
    EXPECT_TRUE(hider->_col->isTrigger());
}

TEST(HideAndSeek, ASeekerWhoseTargetLeftItsRadiusWandersAgain) {
    HiderBehindBlock level;
    Game14Fixture& f = level.f;
    PlayerAIController* seeker = level.seeker;
    PlayerAIController* hider = level.hider;
    // Without a target to begin with, the empty list further down would prove nothing.
    ASSERT_FALSE(seeker->_charsTarget.empty());
    // About 16 m from its place behind the block: 14 across and 8 further along z.
    Game14Fixture::Place(hider, {14, 0, 14});
    f.game.RunFor(0.5);
    EXPECT_TRUE(seeker->_charsTarget.empty()) << "the list is rebuilt to empty as well";
    EXPECT_FALSE(seeker->_isFoundTarget);
    // Taken once the target is lost, so the distance below comes from wandering and not from the
    // end of the chase.
    const Vector3 p = seeker->transform()->position();
    f.game.RunFor(2.0);
    EXPECT_GT(FlatDistance(seeker->transform()->position(), p), 0.5f) << "it walks on";
}

TEST(HideAndSeek, SeekersNeitherFindNorCageEachOther) {
    Game14Fixture f;
    // The two stand 3 m apart and are turned half a circle from each other, with equal counts so
    // that both begin to seek together.
    f.def().seekers = {SeekerDef{{0, 0, 0}, 0, 3, 1.5f}, SeekerDef{{0, 0, 3}, 180, 3, 1.5f}};
    f.LoadLevel();
    f.StartPlay();
    f.RunUntilSeeking();
    f.game.RunFor(1.0);
    for (PlayerAIController* s : f.seekers()) {
        EXPECT_TRUE(s->IsAction);
        EXPECT_TRUE(s->_charsTarget.empty());
        // Tests the single bit of the layer that seekers are put on. With that bit clear the view
        // never reports another seeker as a target.
        EXPECT_EQ(s->_fieldOfView->_targetMask & (1u << Layers::kBot), 0u);
    }
}

TEST(HideAndSeek, OnlyAFreeHiderOpensACageAndTheFreedWalksOnFromWhereItWasCaught) {
    Game14Fixture f;
    f.def().hiders = {{10, 0, -10}, {12, 0, -10}};
    f.LoadLevel();
    f.StartPlay();
    f.RunUntilSeeking();
    std::vector<PlayerAIController*> h = f.hiders();
    ASSERT_EQ(h.size(), 2u);
    PlayerAIController* caged = h[0];
    PlayerAIController* rescuer = h[1];
    // Both hiders are set down by hand before they are caught, since they may have wandered during
    // the count.
    Game14Fixture::Place(caged, {10, 0, -10});
    // The catch is made directly, without a seeker, so its moment and its place are known exactly.
    caged->FoundIt();
    const Vector3 caughtAt = caged->transform()->position();
    EXPECT_FALSE(caged->_agent->enabled()) << "a caged hider's agent stops where it stands";

    // A caged hider walked into another cage frees nobody.
    Game14Fixture::Place(rescuer, {12, 0, -10});
    // The rescuer has to be caught before it is moved onto the other cage. Arriving free, it would
    // open that cage and the check would test the wrong rule.
    rescuer->FoundIt();
    Game14Fixture::Place(rescuer, caughtAt);
    f.RunLogicFrames(10);
    EXPECT_FALSE(caged->IsAction);

    // The player, free, runs into the cage.
    Game14Fixture::Place(f.player(), caughtAt + Vector3{-3, 0, 0});
    // From 3 m to the side, running towards the cage at 5.5 m/s, the player needs a little over
    // half a second, well within the limit of 3.
    f.Hold({1, 0});
    f.game.RunUntil([&] { return caged->IsAction; }, 3, "the cage to open");
    f.Release();
    EXPECT_FALSE(caged->_cage->activeSelf());
    EXPECT_FALSE(caged->_col->isTrigger());
    EXPECT_TRUE(caged->_agent->enabled());
    EXPECT_LT(FlatDistance(caged->transform()->position(), caughtAt), 0.5f) << "from where it was caught";
    Game14Fixture::Place(f.player(), kFarAway);
    // Measured again from here, so that the walk counted is the one after the release.
    const Vector3 p = caged->transform()->position();
    f.game.RunFor(3.0);
    EXPECT_GT(FlatDistance(caged->transform()->position(), p), 0.5f) << "it wanders again";
}

TEST(HideAndSeek, ThePlayersCageStaysShutWhileTheOfferIsOpenAndTheReviveGivesAShield) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game14Fixture f({.hz = hz});
        f.def().hiders = {{10, 0, -10}};
        f.LoadLevel();
        f.StartPlay();
        f.RunUntilSeeking();
        PlayerAIController* seeker = f.seekers().at(0);
        seeker->_agent->SetEnabled(false);  // it keeps looking the same way
        // If the player is caught before the second is over, StandInView stops moving it, so the
        // cage is still where the catch was made when the offer comes.
        StandInView(f, seeker, 1.0);
        f.RunUntilReviveOffer(3);
        EXPECT_FALSE(f.player()->IsAction);
        EXPECT_FALSE(f.control()->IsPlay) << "the clock pauses";
        // Kept to be compared after the 60 frames below: a paused clock must show exactly the same
        // time left.
        const float left = f.panel()->remaining();

        // A free hider runs into the caught player: the cage stays shut. (Its shield keeps the seeker
        // looking at the player from caging it too.)
        PlayerAIController* hider = f.hiders().at(0);
        hider->HaveShield = true;
        Game14Fixture::Place(hider, f.player()->transform()->position() + Vector3{0.2f, 0, 0});
        // Gathered frame by frame, because a player freed and caught again within the loop would
        // look caged the whole time to a single check at the end.
        bool walkedFree = false;
        for (int frame = 0; frame < 60; ++frame) {
            f.RunLogicFrames(1);
            walkedFree = walkedFree || f.player()->IsAction;
        }
        EXPECT_FALSE(walkedFree) << "nobody walks free while the offer is open";
        EXPECT_TRUE(f.player()->_cage->activeSelf());
        EXPECT_EQ(f.losses(), 1) << "one loss reported: no second catch, no final loss";
        EXPECT_FLOAT_EQ(f.panel()->remaining(), left);
        // The hider leaves before the revive, so that nothing but the revive can open the cage.
        Game14Fixture::Place(hider, {10, 0, -10});

        // Read before the revive, which adds 15 %: a speed of 5.5 would become 6.325.
        const float speed = f.player()->_moveSpeed;
        f.GrantRevive();
        f.RunLogicFrames(2);
        EXPECT_TRUE(f.player()->IsAction);
        EXPECT_FALSE(f.player()->_cage->activeSelf());
        EXPECT_TRUE(f.control()->IsPlay);
        EXPECT_FLOAT_EQ(f.player()->_moveSpeed, speed * 1.15f);
        // Shielded in full view for its protected seconds, then caught at once.
        StandInView(f, seeker, f.player()->_timeProtected - 0.3);
        EXPECT_TRUE(f.player()->IsAction) << "the shield holds";
        // The first stand stops 0.3 s before the shield runs out and this one lasts 0.7 s, so it
        // ends about 0.4 s after the shield. That leaves the seeker time to catch the player
        // again.
        StandInView(f, seeker, 0.7);
        EXPECT_FALSE(f.player()->IsAction) << "caught once the shield ends";
    }
}

TEST(HideAndSeek, ACatchInTheClocksLastFrameBringsTheOfferNotAWin) {
    Game14Fixture f;
    f.def().playTime = 1;
    f.LoadLevel();
    f.StartPlay();
    f.RunUntilSeeking();
    int wins = 0;
    // Counted through the signal rather than read from a state, so a win reported twice would show
    // up as 2.
    f.master()->OnGameWin.Connect([&] { ++wins; });
    // Stops on the frame where the time left reaches zero, before the win has been reported. The
    // catch on the next line falls exactly into that gap.
    f.game.RunUntil([&] { return f.panel()->remaining() <= 0; }, 3, "the clock's last frame");
    f.player()->FoundIt();  // what a seeker's look does to a seen player
    // Half a second in which a win still under way would have come through.
    f.RunLogicFrames(30);
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(f.ReviveShown());
    f.GrantRevive();
    f.game.RunUntil([&] { return wins > 0; }, 2, "the win once the revived player is free");
    // One more second, in which a second report of the same win would be counted.
    f.game.RunFor(1);
    EXPECT_EQ(wins, 1);
}

TEST(HideAndSeek, WithTwoSeekersTwoClocksStartAndTheEarlierEndsTheRoundOnce) {
    Game14Fixture f;
    f.def().playTime = 4;
    // The counts are 2 and 3, so the first seeker is ready earlier and its clock starts first.
    f.def().seekers = {SeekerDef{{-10, 0, 10}, 0, 2, 1.5f}, SeekerDef{{10, 0, 10}, 0, 3, 1.5f}};
    f.LoadLevel();
    f.StartPlay();
    const double start = Time::time;
    int wins = 0;
    f.master()->OnGameWin.Connect([&] { ++wins; });
    f.RunUntilSeeking();
    EXPECT_EQ(f.panel()->clocks(), 2);
    f.game.RunUntil([&] { return wins > 0; }, 10, "the win");
    // The first count ends 4 s in, its clock 4 s later.
    EXPECT_NEAR(Time::time - start, 8.0, 0.1);
    // Runs on to about 10.5 s. A count of three takes 6 s, and with 4 s of play its clock would
    // run out at about 10 s, so the later clock has had its chance to report a second win.
    f.game.RunFor(2.5);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("WIN_GAME_14"), 1);
}

TEST(HideAndSeek, TheRoundClockReadsMinutesAndSecondsAndPausesWhileTheOfferIsOpen) {
    Game14Fixture f;
    f.def().playTime = 75.5f;
    f.LoadLevel();
    f.StartPlay();
    const Text* clock = FindObjectOfType<Game14::PanelInGame>()->_timeTxt;
    // 75.5 s is one minute and 15.5 s; the half second is dropped, not rounded up to 01:16.
    EXPECT_EQ(clock->text, "01:15");
    f.RunUntilSeeking();
    f.game.RunFor(1.6);
    // 75.5 - 1.6 leaves 73.9 s, which reads 13 seconds past the minute, again rounded down.
    EXPECT_EQ(clock->text, "01:13");
}

TEST(HideAndSeek, TheTimeScaleIsBackAtOneWheneverTheSceneIsLeft) {
    enum class Leave { Win, FinalLoss, Reload };
    struct Case {
        const char* what;
        Leave leave;
    };
    const Case cases[] = {{"won", Leave::Win}, {"lost for good", Leave::FinalLoss}, {"reloaded while hiding", Leave::Reload}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game14Fixture f;
        f.def().playTime = 1;
        f.LoadLevel();
        f.StartPlay();
        // Each way out has to begin at half speed, or finding the scale at one afterwards would
        // say nothing.
        ASSERT_FLOAT_EQ(Time::timeScale, 0.5f);
        switch (c.leave) {
        case Leave::Win:
            // The win before the count's end: the second half of the hiding is never played.
            f.master()->GameWin();
            break;
        case Leave::FinalLoss:
            // The player is caught while everybody is still hiding, so the scale has not been put
            // back by the end of the count.
            f.player()->FoundIt();
            f.RunUntilReviveOffer(3);
            ASSERT_TRUE(f.Press(UIButtonRevive::kPlacementNothanks)) << "no way to decline the offer";
            break;
        case Leave::Reload:
            f.master()->Reload();
            break;
        }
        // By its id: the reloaded scene's controller may be made at the freed one's address.
        const int left = f.control()->GetInstanceID();
        f.game.RunUntil(
            [&] {
                // Three signs that the scene was left: no controller, a different controller after
                // a reload, or the result screen. The empty case is tested first because the id
                // can be read only from a controller that exists.
                return !f.control() || f.control()->GetInstanceID() != left ||
                       f.activeScene() == SceneKit::kResultScene;
            },
            10, "the scene to be left");
        f.RunLogicFrames(5);
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    }
}

TEST(HideAndSeek, ThePreGameBoosterAddsSpeedAndLeavesTheStartToTheStartButton) {
    // The boosters are paid for with rewarded advertisements, so this level runs with them
    // switched on.
    Game14Fixture f({.ads = true});
    f.LoadLevel();
    const float speed = f.player()->_moveSpeed;
    f.game.RunUntil([] { return Autopilot::IsShown("Booster_IncreaseSpeed"); }, 5, "the booster");
    ASSERT_TRUE(f.Press("Booster_IncreaseSpeed"));
    f.game.RunFor(1.5);
    EXPECT_NEAR(f.player()->_moveSpeed, speed * 1.15f, 1e-4f);
    EXPECT_FALSE(f.control()->IsPlay) << "the booster does not start the round";
    f.StartPlay();
    EXPECT_TRUE(f.control()->IsPlay);
    f.RunUntilSeeking();
    f.game.RunFor(1.5);  // the next rewarded advertisement loads
    f.game.RunUntil([] { return Autopilot::IsShown("BoosterIngame_IncreaseSpeed"); }, 5, "the in-game booster");
    ASSERT_TRUE(f.Press("BoosterIngame_IncreaseSpeed"));
    // The button going away is the sign that the booster was used, so the speed is read only after
    // that.
    f.game.RunUntil([] { return !Autopilot::IsShown("BoosterIngame_IncreaseSpeed"); }, 5, "the booster to be used");
    // The two boosts multiply: 1.15 times 1.15 is 1.3225, not 1.30.
    EXPECT_NEAR(f.player()->_moveSpeed, speed * 1.15f * 1.15f, 1e-4f);
}

TEST(HideAndSeek, TheCameraFollowsThePlayerLookingTheSameWayWhereverItRuns) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game14Fixture f({.hz = hz});
        f.LoadLevel();
        f.StartPlay();
        // The player turns away at once (along the near fence, out of the seeker's reach), while the camera
        // moves to its play pose.
        f.Hold({1, -1});
        f.RunUntilSeeking();
        const CameraController* cam = FindObjectOfType<CameraController>();
        ASSERT_TRUE(cam->_isFollow);
        EXPECT_NEAR(cam->transform()->forward().x, 0.0f, 1e-3f) << "the play pose looks up the yard";
        // The expected offset comes from the level's own definition, so the test holds when that
        // pose is changed there.
        const Vector3 offset = f.def().camera.followOffset;
        // Taken in the play pose, before the player runs to one side and back, and compared at the
        // end.
        const Vector3 forward = cam->transform()->forward();
        f.Hold({1, 0});
        f.game.RunFor(1.5);
        f.Hold({-1, 0.1f});
        f.game.RunFor(1.5);
        f.Release();
        // With the stick released the player stands still, which lets a camera that trails behind
        // close up before its place is measured.
        f.game.RunFor(2);
        EXPECT_LT(glm::length(cam->transform()->position() - f.player()->transform()->position() - offset), 0.2f);
        // A product above 0.999 allows the view to turn by about 2.5 degrees at most.
        EXPECT_GT(glm::dot(cam->transform()->forward(), forward), 0.999f) << "the camera never turns with the player";
    }
}
