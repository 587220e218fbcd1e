// The escape's rules as a player meets them: recruiting in chains, the guards' sight and touch, one death
// per life, the revive's immortality, the van, movement and facing, the patrol turns, the countdown, the
// hazards and the boosters.
#include "core/GamePlayControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "games/common/FieldOfView.h"
#include "games/game12/FinishPoint.h"
#include "games/game12/Hazards.h"
#include "games/game12/PanelInGame.h"
#include "tests/games/game12/Game12Fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Game12;

namespace {

// Builds a small compound for each rule, plays it and checks the members, the guards and the loss
// count. Tests fill def() first, then load the level and, where the rule needs play, start it;
// characters are steered by the stick or put in place directly. A few frames are run after each
// change, since detection, death and boarding happen in the game's own updates. The world has
// north along +z, and the player starts at z = 2. Rules that involve time or motion repeat at each
// of these drawn rates.
constexpr int kDrawnRates[] = {30, 60, 120};

/// Yaw in degrees of a transform's forward, in (-180, 180].
float YawOf(const Transform* t) {
    const Vector3 f = t->forward();
    // x comes before z so that north reads 0 and east 90: a forward of (1, 0, 0) gives atan2(1,
    // 0), which is 90 degrees.
    return glm::degrees(std::atan2(f.x, f.z));
}

// The shorter way round the circle: 179 and -179 differ by 358, which becomes 2. Without this,
// headings on either side of south would look far apart.
float AngleGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

int Alive(const std::vector<Staff*>& staffs) {
    int n = 0;
    for (const Staff* s : staffs)
        n += s->dead() ? 0 : 1;
    return n;
}

}  // namespace

TEST(Escape, AStaffMemberNearAnActiveMemberJoinsAndAChainJoinsFrameByFrame) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game12Fixture f({.hz = hz});
        // One within reach of the player, two more each within reach of the one before, one out of reach.
        f.def().staffs = {{1.2f, 0, 2}, {2.5f, 0, 2}, {3.8f, 0, 2}, {-4, 0, 2}};
        f.LoadLevel();
        f.StartPlay();
        const std::vector<Staff*> s = f.staffs();
        ASSERT_EQ(s.size(), 4u);
        // The staff stand 1.2, 1.3 and 1.3 units apart in a row, so each one comes within reach
        // only through the one before. Six frames leave room for the three links.
        f.RunLogicFrames(6);
        // The list keeps the order of joining, which is also what makes "the latest recruit" well
        // defined.
        EXPECT_EQ(f.manager()->StaffsCollected(), (std::vector<Staff*>{s[0], s[1], s[2]}));
        EXPECT_FALSE(s[3]->IsFound) << "out of everybody's reach";
        // The three recruits and the player, who is the first member.
        EXPECT_EQ(f.manager()->Members().size(), 4u);
        EXPECT_TRUE(f.manager()->Members().front()->IsMainPlayer);
    }
}

TEST(Escape, BeingSeenGivesUpTheLatestRecruitWhoeverWasSeen) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game12Fixture f({.hz = hz});
        f.def().staffs = {{1.2f, 0, 2}, {-1.2f, 0, 2}};
        // Looking south from six units north of the player: out of its reach until a recruit steps in.
        f.def().guards = {Game12Fixture::StandingGuard({0, 0, 8}, 180)};
        f.LoadLevel();
        f.StartPlay();
        f.RunLogicFrames(3);
        ASSERT_EQ(f.manager()->StaffsCollected().size(), 2u);
        // Both pointers are taken now, because the latest recruit leaves the list as soon as the
        // guard sees somebody.
        Staff* first = f.manager()->StaffsCollected().front();
        Staff* latest = f.manager()->StaffsCollected().back();
        EnemyStateMachine* guard = f.guards().at(0);
        // The guard at z = 8 sees 4 units far, down to z = 4, and the group stands around z = 2.
        EXPECT_FALSE(guard->foundTarget);
        // Two units in front of the guard and well inside its cone. Only the first recruit is
        // moved, so who was seen and who is given up are two different members.
        Game12Fixture::Place(first, {0, 0, 6});
        f.RunLogicFrames(1);
        EXPECT_TRUE(guard->foundTarget);
        EXPECT_EQ(guard->currentType, StateType::Fight);
        EXPECT_TRUE(latest->isFight) << "the latest recruit runs at the guard";
        EXPECT_FALSE(first->isFight) << "not the one that was seen";
        EXPECT_EQ(f.manager()->StaffsCollected(), std::vector<Staff*>{first});
        // Time for the run to the guard and the struggle to finish.
        f.game.RunFor(5);
        EXPECT_TRUE(latest->dead());
        EXPECT_TRUE(guard->dead()) << "both die in the struggle";
        EXPECT_FALSE(first->dead());
        EXPECT_EQ(f.losses(), 0);
    }
}

TEST(Escape, TouchingAGuardFromOutsideItsConeKillsItWithoutAFight) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game12Fixture f({.hz = hz});
        // Looking north, the player coming from behind.
        f.def().guards = {Game12Fixture::StandingGuard({0, 0, 4}, 0)};
        f.LoadLevel();
        f.StartPlay();
        EnemyStateMachine* guard = f.guards().at(0);
        f.Hold({0, 1});
        // The guard faces north and the player walks north from z = 2 towards it at z = 4, so the
        // touch comes from behind, outside the cone.
        f.game.RunUntil([&] { return guard->WasKilled; }, 3, "the touch");
        f.Release();
        EXPECT_FALSE(guard->foundTarget) << "no fight";
        // The touch sets WasKilled first; the death itself is given two frames to follow.
        f.RunLogicFrames(2);
        EXPECT_TRUE(guard->dead());
        EXPECT_FALSE(guard->visionCone->gameObject()->activeSelf()) << "its cone goes with it";
        EXPECT_FALSE(f.player()->dead());
        // A fight would have taken the steering away from the stick.
        EXPECT_FALSE(f.player()->isAutoMove);
    }
}

TEST(Escape, ThePlayerDiesOncePerLifeWhateverElseHitsTheBody) {
    // A blow or a live strip on the body while the revive offer is up: were the dead to die again, its
    // loss report would land after the revive as a second loss.
    enum class Hit { Blow, Death, Strip };
    struct Case {
        const char* name;
        Hit hit;
    };
    for (const Case& c : {Case{"a second guard's blow", Hit::Blow}, Case{"a second fall", Hit::Death},
                          Case{"a live strip under the body", Hit::Strip}}) {
        for (int hz : kDrawnRates) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << hz << " drawn frames a second");
            Game12Fixture f({.hz = hz});
            // Only 2.5 units north of the player and facing it, so the player is seen at the
            // start. With no recruit to give up, it has to fight by itself.
            f.def().guards = {Game12Fixture::StandingGuard({0, 0, 4.5f}, 180)};
            // Six units square around the player's start, so the body lies on it. It begins
            // switched off, and its button is far away at z = 30 where nobody steps on it.
            f.def().hazards = {HazardDef{.centre = {0, 0, 2}, .size = {6, 0.1f, 6}, .active = false,
                                         .button = {5, 0, 30}}};
            f.LoadLevel();
            f.StartPlay();
            f.game.RunUntil([&] { return f.player()->dead(); }, 8, "the player's death");
            EXPECT_TRUE(f.guards().at(0)->dead());
            // The second hit has to come while the offer is up, so the wait stands before the
            // switch.
            f.RunUntilReviveOffer(5);
            ElectricController* strip = FindObjectOfType<ElectricController>();
            switch (c.hit) {
                case Hit::Blow: f.player()->TakeHit(); break;
                case Hit::Death: f.player()->Die(); break;
                case Hit::Strip:
                    // Switched on for two frames and then off again, so that the strip touches the
                    // body but is no danger to the revived player.
                    strip->Toggle();
                    f.RunLogicFrames(2);
                    strip->Toggle();
                    break;
            }
            f.GrantRevive();
            // A late loss report from the second hit would arrive within these two seconds.
            f.game.RunFor(2);
            EXPECT_EQ(f.losses(), 1) << "one loss for one death";
            EXPECT_FALSE(f.player()->dead());
            EXPECT_TRUE(f.player()->IsActive);
        }
    }
}

TEST(Escape, WhenThePlayerDiesEveryRecruitDiesAndTheRevivedPlayerIsAloneAndImmortalForASecond) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game12Fixture f({.hz = hz});
        f.def().staffs = {{1.2f, 0, 2}, {-1.2f, 0, 2}};
        f.LoadLevel();
        f.StartPlay();
        f.RunLogicFrames(2);
        ASSERT_EQ(f.manager()->StaffsCollected().size(), 2u);
        f.player()->Die();
        // Checked with no frame in between: the recruits die within the player's own Die call.
        EXPECT_EQ(Alive(f.staffs()), 0);
        // Only the player is left, as dead recruits leave the member list.
        EXPECT_EQ(f.manager()->Members().size(), 1u);
        EXPECT_FALSE(f.player()->Detector->IsActive) << "a corpse recruits nobody";
        f.RunUntilReviveOffer(5);
        // Read before the revive so that the fifteen seconds can be checked as an exact addition.
        // The countdown drops in whole seconds, so the single frame run below takes nothing off.
        const float left = f.control()->currentTime;
        f.GrantRevive();
        f.RunLogicFrames(1);
        EXPECT_TRUE(f.player()->IsImmortal);
        EXPECT_FLOAT_EQ(f.control()->currentTime, left + 15);
        EXPECT_EQ(f.manager()->Members().size(), 1u);
        // Inside the immortal second a blow has no effect. The 1.1 seconds run next go just past
        // its end.
        f.player()->TakeHit();
        EXPECT_FALSE(f.player()->dead()) << "immortal";
        f.game.RunFor(1.1);
        EXPECT_FALSE(f.player()->IsImmortal);
    }
}

TEST(Escape, AFightThePlayerSurvivesWhileImmortalLetsItMoveAgain) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game12Fixture f({.hz = hz});
        f.LoadLevel();
        f.StartPlay();
        f.player()->Die();
        f.RunUntilReviveOffer(5);
        f.GrantRevive();
        // Just one frame, so that the guard made below finds the player still immortal.
        f.RunLogicFrames(1);
        // A guard one unit away looks at the player while it is immortal: the fight ends at once.
        const Vector3 at = f.player()->transform()->position();
        EnemyStateMachine* guard = GameObject::Create("Guard_Test")->AddComponent<EnemyStateMachine>();
        // 1.2 units north of the player and turned south to face it, so it sees the player at
        // once.
        guard->transform()->SetPosition(at + Vector3{0, 0, 1.2f});
        guard->transform()->SetEulerAngles({0, 180, 0});
        guard->configStatesLoop = {StateConfigure{.idleInfinity = true}};
        f.game.RunUntil([&] { return guard->dead(); }, 3, "the fight");
        f.game.RunFor(0.5);
        EXPECT_FALSE(f.player()->dead());
        // The fight steers the player by itself. If this flag stayed set after the guard's death,
        // the stick would have no say any more.
        EXPECT_FALSE(f.player()->isAutoMove) << "the stick steers again";
        const Vector3 before = f.player()->transform()->position();
        f.Hold({1, 0});
        f.game.RunFor(0.5);
        f.Release();
        // More than 1.5 units in half a second: the player really runs and does not just drift.
        EXPECT_GT(f.player()->transform()->position().x - before.x, 1.5f);
    }
}

TEST(Escape, TheVanTakesOnlyAnActivePlayerAndEndsPlayForTheGuards) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game12Fixture f({.hz = hz});
        f.def().staffs = {{1.2f, 0, 2}, {-1.2f, 0, 2}};
        f.LoadLevel();
        f.StartPlay();
        f.RunLogicFrames(2);
        FinishPoint* van = FinishPoint::I();
        ASSERT_NE(van, nullptr);
        const std::vector<Staff*> staffs = f.staffs();
        const Vector3 door = f.def().van.zoneCentre;
        // A stopped player (the loss report's stop) at the door boards nothing.
        f.player()->StopAction();
        // The player is put at the door while stopped, and stays there when it is made active
        // again.
        Game12Fixture::Place(f.player(), door);
        f.RunLogicFrames(2);
        EXPECT_FALSE(van->boarding());
        // No new step into the zone follows, so boarding has to start from where the player
        // already stands.
        f.player()->ContinueAction();
        f.RunLogicFrames(2);
        EXPECT_TRUE(van->boarding());
        EXPECT_FALSE(f.player()->IsActive);
        // A guard by the door, looking at the group as it boards.
        EnemyStateMachine* guard = GameObject::Create("Guard_Test")->AddComponent<EnemyStateMachine>();
        // Three units south of the door and, with no turn given, facing north towards it. A radius
        // of 8 and an angle of 120 would take in the boarding group if sight still worked.
        guard->transform()->SetPosition(door + Vector3{0, 0, -3});
        guard->detectRadius = 8;
        guard->detectAngle = 120;
        guard->configStatesLoop = {StateConfigure{.idleInfinity = true}};
        f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::GameWin; }, 10, "the win");
        EXPECT_FALSE(guard->foundTarget) << "no sight once the van is reached";
        // The player and two recruits.
        EXPECT_EQ(van->boarded(), 3);
        // Both recruits are still alive, so none was given up to the guard on the way in.
        EXPECT_EQ(Alive(staffs), 2);
        EXPECT_EQ(f.losses(), 0);
    }
}

TEST(Escape, AStoppedPlayerStandsStillAndAReleasedStickKeepsEveryMembersFacing) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game12Fixture f({.hz = hz});
        f.def().staffs = {{1.2f, 0, 2}};
        f.LoadLevel();
        f.StartPlay();
        f.RunLogicFrames(2);
        Staff* recruit = f.manager()->StaffsCollected().at(0);
        f.Hold({1, 0});
        f.game.RunFor(0.6);
        f.Release();
        // A released stick has no direction. Turned into an angle it would read as 0, and the
        // members would swing north instead of staying at 90.
        f.RunLogicFrames(4);
        EXPECT_NEAR(YawOf(f.player()->transform()), 90, 1) << "the player keeps facing where it ran";
        EXPECT_NEAR(YawOf(recruit->transform()), 90, 1) << "and so does its recruit";
        // Stopped while running: the next physics step stops its body too.
        f.Hold({0, 1});
        f.game.RunFor(0.3);
        f.player()->StopAction();
        // The stick is still held up here; Release comes only at the end. Standing still therefore
        // shows that a stopped player ignores it. The three frames let a physics step clear the
        // old speed before the position is noted.
        f.RunLogicFrames(3);
        const Vector3 at = f.player()->transform()->position();
        f.game.RunFor(0.5);
        EXPECT_LT(glm::length(f.player()->transform()->position() - at), 0.01f) << "no slide";
        EXPECT_LT(glm::length(f.player()->rigid->velocity()), 1e-3f);
        f.Release();
    }
}

TEST(Escape, ADeadMemberRecruitsNobody) {
    Game12Fixture f;
    f.def().staffs = {{1.2f, 0, 2}, {8, 0, 2}};
    f.LoadLevel();
    f.StartPlay();
    f.RunLogicFrames(2);
    Staff* recruit = f.manager()->StaffsCollected().at(0);
    // Picks the one that was not recruited, whichever place it has in the sorted list.
    Staff* waiting = f.staffs().at(1) == recruit ? f.staffs().at(0) : f.staffs().at(1);
    recruit->Die();
    EXPECT_FALSE(recruit->Detector->IsActive);
    // 0.8 units from the corpse, closer than the distance at which a living member recruits.
    Game12Fixture::Place(waiting, recruit->transform()->position() + Vector3{0.8f, 0, 0});
    // Takes the player about six units away, so that only the corpse could recruit. Both moves are
    // made before a frame runs.
    Game12Fixture::Place(f.player(), {-4, 0, 2});
    f.RunLogicFrames(5);
    EXPECT_FALSE(waiting->IsFound) << "next to a corpse, far from the player";
    // A hit on the dead must not bring it back into the list, which its death has already left.
    recruit->TakeHit();
    EXPECT_TRUE(f.manager()->StaffsCollected().empty());
}

TEST(Escape, AGuardsConeHasTwoRaysAtLeastAndShowsWhatTheGuardChecks) {
    // For the guard's 40 degrees these give 0.04, 2 and 40 rays, so the first case would round to
    // none without a lower limit.
    for (float resolution : {0.001f, 0.05f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << resolution << " rays a degree");
        Game12Fixture f;
        f.def().viewCone.resolution = resolution;
        // Far north of the player, so that no fight disturbs the cone.
        f.def().guards = {Game12Fixture::StandingGuard({0, 0, 20}, 180)};
        f.LoadLevel();
        f.RunLogicFrames(3);
        EnemyStateMachine* guard = f.guards().at(0);
        ASSERT_NE(guard->visionCone, nullptr);
        EXPECT_FLOAT_EQ(guard->visionCone->ViewRadius(), guard->detectRadius);
        EXPECT_FLOAT_EQ(guard->visionCone->ViewAngle(), guard->detectAngle);
        // Drawn by hand so that the mesh is there to be looked at, whatever the frames before have
        // drawn.
        guard->visionCone->DrawFieldOfView();
        ASSERT_NE(guard->visionCone->viewMesh(), nullptr);
        EXPECT_GE(guard->visionCone->viewMesh()->vertices.size(), 3u) << "the origin and two rays";
    }
}

TEST(Escape, CurvedTurnsEndOnTheirFullAngleSoAPatrolKeepsItsHeadings) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game12Fixture f({.hz = hz});
        GuardDef g = Game12Fixture::StandingGuard({0, 0, 20}, 0);
        // Four quarter turns along an easing curve of 0.7 s, each a length no frame rate divides evenly.
        const StateConfigure turn{.type = StateType::Rotate, .rotateDuration = 0.7f, .rotateTargetAngle = 90,
                                  .rotateUseCurve = true, .rotateCurveRotate = {{0, 0}, {0.5f, 0.7f}, {1, 1}}};
        // Four turns of 90 make a full circle, so each loop has to end on the heading it started
        // from. An angle lost at the end of a turn would add up from loop to loop.
        g.loop = {turn, turn, turn, turn};
        f.def().guards = {g};
        f.LoadLevel();
        EnemyStateMachine* guard = f.guards().at(0);
        // The index moves on when a turn is over, so the heading is read in the very frame the
        // turn ends.
        f.game.RunUntil([&] { return guard->indexCurrentConfig == 1; }, 3, "the first turn's end");
        EXPECT_LT(AngleGap(YawOf(guard->transform()), 90), 0.01f);
        // Five whole loops later the guard looks where it started, turn for turn.
        f.game.RunUntil([&] { return guard->indexCurrentConfig == 0; }, 5, "the first loop's end");
        for (int loop = 0; loop < 5; ++loop) {
            // Both changes of the index are awaited in turn. It is 0 when the loop body starts, so
            // waiting for 0 alone would return at once without a turn being made.
            f.game.RunUntil([&] { return guard->indexCurrentConfig == 1; }, 5, "the next loop");
            f.game.RunUntil([&] { return guard->indexCurrentConfig == 0; }, 5, "the loop's end");
        }
        // Six loops are 24 turns by now, and together they may be off by no more than a hundredth
        // of a degree.
        EXPECT_LT(AngleGap(YawOf(guard->transform()), 0), 0.01f);
    }
}

TEST(Escape, TheCountdownShowsWholeSecondsAndLosesAtZeroOrBelow) {
    struct Case {
        float countdown;
        std::vector<std::string> shown;
    };
    // The clock falls by whole seconds and the label drops the fraction. From 3 it shows 3, 2, 1
    // and loses on reaching 0. From 2.5 it shows 2, then 1 at 1.5 and 0 at 0.5, and the third
    // second takes it below zero, which loses too.
    for (const Case& c : {Case{3, {"3", "2", "1", "0"}}, Case{2.5f, {"2", "1", "0"}}}) {
        for (int hz : kDrawnRates) {
            SCOPED_TRACE(testing::Message() << c.countdown << " s, " << hz << " drawn frames a second");
            Game12Fixture f({.hz = hz});
            f.def().countdown = c.countdown;
            f.LoadLevel();
            f.StartPlay();
            Text* text = f.control()->MyPanelInGame()->tmpCountDown;
            std::vector<std::string> shown;
            const double start = Time::time;
            f.game.RunUntil(
                [&] {
                    // Notes a text only when it differs from the last one, so each value appears
                    // once however many frames it lasts.
                    if (shown.empty() || shown.back() != text->text) shown.push_back(text->text);
                    return f.losses() > 0;
                },
                6, "the time-out");
            EXPECT_EQ(shown, c.shown);
            // The loss falls on a tick, so 2.5 seconds take three to run out, the same as 3.
            EXPECT_NEAR(Time::time - start, std::ceil(c.countdown), 0.1);
            f.RunUntilReviveOffer(3);
            f.GrantRevive();
            f.RunLogicFrames(2);
            // In the 2.5 case the clock passed below zero. Adding 15 to -0.5 would show 14, so the
            // shortfall must not be carried into the new life.
            EXPECT_EQ(text->text, "15") << "the revive's fifteen seconds";
        }
    }
}

TEST(Escape, TheShippedCountdownStartsAtFortyFiveAndTicksOnceASecond) {
    Game12Fixture f({.shipped = true});
    f.LoadLevel();
    f.StartPlay();
    Text* text = f.control()->MyPanelInGame()->tmpCountDown;
    EXPECT_EQ(text->text, "45");
    // 0.9 s stays before the first tick and the further 0.2 s goes past it, so the change is
    // pinned to about one second.
    f.game.RunFor(0.9);
    EXPECT_EQ(text->text, "45");
    f.game.RunFor(0.2);
    EXPECT_EQ(text->text, "44");
}

TEST(Escape, AButtonSwitchesItsStripOnceAndALiveStripKillsWhoeverStepsOnIt) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game12Fixture f({.hz = hz});
        f.def().staffs = {{1.2f, 0, 2}};
        f.def().hazards = {HazardDef{.centre = {0, 0, 8}, .size = {12, 0.1f, 1}, .active = true,
                                     .button = {-3, 0, 2}, .buttonRadius = 0.6f}};
        f.LoadLevel();
        f.StartPlay();
        f.RunLogicFrames(2);
        ElectricController* control = FindObjectOfType<ElectricController>();
        ElectricButton* button = FindObjectOfType<ElectricButton>();
        ASSERT_TRUE(control->isActive());
        Staff* recruit = f.manager()->StaffsCollected().at(0);
        // A recruit on the live strip dies; the player stands just past it, its recruit within reach.
        Game12Fixture::Place(f.player(), {3, 0, 9.3f});
        // The strip is one unit deep, from z = 7.5 to 8.5, so the recruit stands in its middle and
        // the player at 9.3 is clear of it.
        Game12Fixture::Place(recruit, {3, 0, 8});
        f.RunLogicFrames(2);
        EXPECT_TRUE(recruit->dead());
        // Right on the button's centre.
        Game12Fixture::Place(f.player(), {-3, 0, 2});
        f.RunLogicFrames(2);
        EXPECT_TRUE(button->interacted);
        EXPECT_FALSE(control->isActive()) << "the first step switches the strip off";
        // Two units away and outside the button's radius of 0.6, so that the return below is a new
        // step onto it and not a longer stay.
        Game12Fixture::Place(f.player(), {-3, 0, 4});
        f.RunLogicFrames(2);
        Game12Fixture::Place(f.player(), {-3, 0, 2});
        f.RunLogicFrames(2);
        EXPECT_FALSE(control->isActive()) << "a second step does nothing";
        // The middle of the strip, where the recruit's death has shown that a live one kills.
        Game12Fixture::Place(f.player(), {0, 0, 8});
        f.RunLogicFrames(3);
        EXPECT_FALSE(f.player()->dead()) << "the strip is off";
    }
}

TEST(Escape, ASpeedBoosterBeforeRecruitingMakesThePlayerAndEveryLaterRecruitFaster) {
    // The booster is offered with ads on. StartPlay is not called, because pressing the booster is
    // what starts the escape.
    Game12Fixture f({.ads = true});
    f.def().staffs = {{0, 0, 5}};
    f.LoadLevel();
    // Noted before the press, as the booster changes the player's own value.
    const float player = f.player()->moveSpeed;
    const float staff = f.def().staffMoveSpeed;
    f.game.RunUntil([] { return Autopilot::IsShown("Booster_IncreaseSpeed"); }, 5, "the booster");
    ASSERT_TRUE(f.Press("Booster_IncreaseSpeed"));
    f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::Playing; }, 5,
                    "the booster to start the escape");
    // 15 percent more: a speed of 4 would become 4.6.
    EXPECT_NEAR(f.player()->moveSpeed, player * 1.15f, 1e-3f);
    f.Hold({0, 1});
    // The staff member waits three units north, so it joins only after the booster has been taken
    // and has to get the higher speed on joining.
    f.game.RunUntil([&] { return !f.manager()->StaffsCollected().empty(); }, 3, "the recruit");
    f.Release();
    ASSERT_EQ(f.manager()->StaffsCollected().size(), 1u);
    EXPECT_NEAR(f.manager()->StaffsCollected().at(0)->moveSpeed, staff * 1.15f, 1e-3f);
}
