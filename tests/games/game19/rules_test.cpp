// Key and knife's rules as a player meets them: the sides sized by the drawn role, the spot sets, the
// stab that lands once on a living body while the level is undecided, holes, the time-out, and the revive.
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "games/common/Autopilot.h"
#include "tests/games/game19/Game19Fixture.h"

#include <gtest/gtest.h>

using namespace Game19;

namespace {

// Plays headless key-and-knife levels with the role forced by the fixture, and checks who dies,
// who wins and how many losses are reported. Situations are staged instead of walked into: the
// player is put into a maze cell, keys are moved under its feet, the timer is set to zero, or a
// hunter is set behind its target and made to swing. Bot hunters are mostly held to roaming so
// that only the staged stabs matter. A swing, a fall or a win takes effect in later frames, so
// each stage is followed by running the game before its result is read.
constexpr int kDrawnRates[] = {30, 60, 120};

/// Puts a hunter a step south of `target`, facing it, and swings at it now.
void StabFromBehind(Game19Fixture& f, HunterController* h, ISurvivor* target) {
    // South is toward lower z and zero angles face toward higher z, so the hunter looks straight
    // at its target from 0.8 units away.
    const Vector3 at = target->GetPosition() + Vector3{0, 0, -0.8f};
    // The agent is warped together with the transform so that the two agree on where the hunter
    // stands.
    if (h->characterMovement->agent) h->characterMovement->agent->Warp(at);
    h->transform()->SetPosition(at);
    h->transform()->SetEulerAngles({0, 0, 0});
    // A last swing far in the past means the pause between swings cannot hold this one back.
    h->stab.lastSwing = -1e9;
    Swing(h->stab, *h->characterMovement, h->detecting, target, h->delayAttack, h->stabDelay);
    // The swing only schedules the hit: landsAt is set now and the damage comes after the stab
    // delay. The caller must run the game before it looks for a death.
    EXPECT_GE(h->stab.landsAt, 0) << "the swing reaches its target";
    (void)f;
}

/// The player stands in a cell of the maze.
void PlaceInCell(Game19Fixture& f, int column, int row) {
    // Only the position changes here. A hole takes the player in the frames that follow, so tests
    // run at least two before reading fellInHole.
    f.player()->transform()->SetPosition(Game19Def::Current().CellCentre(column, row));
}

/// Play started in the role, the hunters held to roaming, the player at its start cell.
void StartedAtHome(Game19Fixture& f, bool survivor) {
    f.LoadLevel();
    f.StartPlay(survivor);
    // Set once play has begun, so that no bot hunter reaches the player before the test stages its
    // own stab.
    f.hunters()->SetFinish(true);
    PlaceInCell(f, 6, 13);
    f.RunLogicFrames(2);
}

}  // namespace

TEST(KeyAndKnife, TheDrawnRoleSizesBothSidesAndDressesThePlayer) {
    struct Case {
        bool survivor;
        int survivors;
        int hunters;
        bool knifeShown;
    };
    const TeamsDef teams = Game19Def::Current().teams;
    // The player fills one place on its own side, so that side gets one bot fewer than the
    // definition says while the other side stays full.
    for (const Case c : {Case{true, teams.survivors - 1, teams.hunters, false},
                         Case{false, teams.survivors, teams.hunters - 1, true}}) {
        SCOPED_TRACE(c.survivor ? "survivor" : "hunter");
        Game19Fixture f;
        f.LoadLevel();
        f.StartPlay(c.survivor);
        EXPECT_EQ(static_cast<int>(f.survivors()->activeSurvivors.size()), c.survivors);
        EXPECT_EQ(static_cast<int>(f.hunters()->activeHunters.size()), c.hunters);
        EXPECT_EQ(f.player()->isHunting, !c.survivor);
        EXPECT_EQ(f.player()->characterMovement->knife->activeSelf(), c.knifeShown);
        EXPECT_EQ(GameObject::Find("KeyView") != nullptr, c.survivor);
        EXPECT_EQ(GameObject::Find("SurvivorRemaining") != nullptr, !c.survivor);
        // One second of slack covers a tick that has already been shown.
        EXPECT_GE(f.countdown()->seconds, Game19Def::Current().flow.timeToPlay - 1) << "the timer starts from timeToPlay";
        if (!c.survivor)
            EXPECT_EQ(f.player()->remainingText->text,
                      "SURVIVOR REMAINING: " + std::to_string(c.survivors));
        EXPECT_EQ(f.control()->startTitle->text, c.survivor ? "Find all key to Escape" : "Eliminate the Blue team");
    }
}

TEST(KeyAndKnife, TheMachineDrawsBothColoursAcrossSeeds) {
    int keys = 0;
    constexpr int kSeeds = 10;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Game19Fixture f({.seed = seed});
        f.LoadLevel();
        // The derived StartPlay hides the base one and forces the role. Calling through a base
        // reference only gets the level started and leaves the draw to the machine.
        MiniGameFixture& base = f;
        base.StartPlay([&] { return f.control()->spinButton->activeInHierarchy(); }, "the spin button");
        ASSERT_TRUE(f.Press("SpinButton"));
        f.game.RunUntil([&] { return f.control()->drawn; }, 10, "the ball");
        keys += f.control()->findKey ? 1 : 0;
        EXPECT_EQ(f.control()->resultText->text, f.control()->findKey ? "You got a key" : "You got a knife");
    }
    // Ten seeds must give at least one key and at least one knife, so a machine stuck on either
    // colour fails.
    EXPECT_GT(keys, 0);
    EXPECT_LT(keys, kSeeds);
}

TEST(KeyAndKnife, AFullSpotSetLogsAndGivesNoSpot) {
    TargetPoints points;
    points.Init({{0, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(points.GetPos());
    ASSERT_TRUE(points.GetPos());
    // Capturing starts after the two good takes, so the message can only come from the take that
    // finds the set full.
    LogCapture log;
    EXPECT_FALSE(points.GetPos());
    EXPECT_TRUE(log.Contains("All points are busy"));
    points.Return(7);   // outside the set: ignored
    points.Return(-1);
    // Still full: the two bad indices freed nothing.
    EXPECT_FALSE(points.GetPos());
    // Spot 1 is now the only free one, so the next take has to return it.
    points.Return(1);
    const auto spot = points.GetPos();
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->first, 1);
}

TEST(KeyAndKnife, TwoHuntersStabbingThePlayerAtOnceMakeOneDeathAndOneLoss) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game19Fixture f({.hz = hz});
        StartedAtHome(f, true);
        // Both swings are scheduled before any frame runs, so the second blade is still on its way
        // when the first one kills.
        StabFromBehind(f, f.hunters()->activeHunters[0], f.player());
        StabFromBehind(f, f.hunters()->activeHunters[1], f.player());
        f.game.RunFor(1);
        EXPECT_TRUE(f.player()->isDead);
        EXPECT_EQ(f.player()->deaths, 1);
        f.RunUntilReviveOffer();
        // One more second gives a second report time to appear before the losses are counted.
        f.game.RunFor(1);
        EXPECT_EQ(f.losses(), 1);
    }
}

TEST(KeyAndKnife, AStabSwungBeforeTheWinNeverKillsTheWinner) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game19Fixture f({.hz = hz});
        StartedAtHome(f, true);
        StabFromBehind(f, f.hunters()->activeHunters[0], f.player());
        // Every key under the player's feet: the next frame wins before the blade lands.
        for (Key* k : KeyManager::I()->keys) k->transform()->SetPosition(f.player()->GetPosition());
        f.RunLogicFrames(2);
        // The win has to stand before the blade lands, or the rest of the test would prove
        // nothing.
        ASSERT_TRUE(f.control()->isDone);
        // Long enough for the pending stab to reach its landing time.
        f.game.RunFor(1);
        EXPECT_FALSE(f.player()->isDead);
        EXPECT_EQ(f.RunUntilLevelEnds(), TypeStateGame::GameWin);
        EXPECT_EQ(f.losses(), 0);
    }
}

TEST(KeyAndKnife, ABotSurvivorStabbedTwiceDiesOnceAndTheCountDropsOnce) {
    Game19Fixture f;
    f.LoadLevel();
    f.StartPlay(false);
    f.hunters()->SetFinish(true);
    SurvivorController* s = f.survivors()->activeSurvivors[0];
    // The survivor is stopped so that it cannot walk out of reach between the swing and the
    // landing.
    s->characterMovement->agent->SetStopped(true);
    StabFromBehind(f, f.hunters()->activeHunters[0], s);
    StabFromBehind(f, f.hunters()->activeHunters[1], s);
    f.game.RunFor(1);
    EXPECT_TRUE(s->isDead);
    // Only the hunter whose blade killed is credited, so the two tallies add up to 1 whichever
    // landed first.
    EXPECT_EQ(f.hunters()->activeHunters[0]->kills + f.hunters()->activeHunters[1]->kills, 1);
    EXPECT_EQ(f.player()->remaining, f.survivors()->amount - 1);
    // The count never goes below 0.
    for (int i = 0; i < 10; ++i) f.player()->KillCallback();
    EXPECT_EQ(f.player()->remaining, 0);
}

TEST(KeyAndKnife, AHunterPlayerInAHoleDoesNotWinWhenTheBotsKillTheLastSurvivor) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game19Fixture f({.hz = hz});
        f.LoadLevel();
        f.StartPlay(false);
        PlaceInCell(f, 5, 3);
        f.RunLogicFrames(2);
        ASSERT_TRUE(f.player()->fellInHole);
        // The last survivors die without the player's help while it is already in the hole, which
        // would otherwise meet a hunter's goal.
        for (SurvivorController* s : f.survivors()->activeSurvivors) s->TakeDamage();
        f.RunLogicFrames(10);
        EXPECT_FALSE(f.control()->isDone) << "no win for a player in a hole";
        f.RunUntilReviveOffer();
        f.game.RunFor(1);
        EXPECT_TRUE(f.control()->isDone);
        EXPECT_TRUE(f.control()->lossReported());
        EXPECT_EQ(f.losses(), 1);
        // The fall is the only death, though the level went on running after it.
        EXPECT_EQ(f.player()->deaths, 1);
    }
}

TEST(KeyAndKnife, TheTimeOutKillsThePlayerInBothRolesButNotAfterAWin) {
    struct Case {
        const char* what;
        bool survivor;
        bool wonFirst;
        bool dies;
    };
    for (const Case c : {Case{"survivor", true, false, true}, Case{"hunter", false, false, true},
                         Case{"after a win", true, true, false}}) {
        SCOPED_TRACE(c.what);
        Game19Fixture f;
        StartedAtHome(f, c.survivor);
        if (c.wonFirst) {
            // Collecting every key at once is the quickest win for a survivor, and it comes before
            // the timer is touched.
            for (Key* k : KeyManager::I()->keys) k->transform()->SetPosition(f.player()->GetPosition());
            f.RunLogicFrames(2);
        }
        // Restarting the timer from zero brings the time-out within the 2.5 seconds run below.
        f.countdown()->seconds = 0;
        f.countdown()->Play();
        f.game.RunFor(2.5);
        EXPECT_EQ(f.player()->isDead, c.dies);
    }
}

TEST(KeyAndKnife, AStabJustBeforeTheTimeOutMakesOneLossAndTheReviveHolds) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game19Fixture f({.hz = hz});
        StartedAtHome(f, true);
        // The time-out comes a second later, while the stabbed player still lies before its loss.
        f.countdown()->seconds = 0;
        StabFromBehind(f, f.hunters()->activeHunters[0], f.player());
        f.RunUntilReviveOffer();
        // The wait covers the time-out as well, so a second loss from it would show in the count.
        f.game.RunFor(3);
        EXPECT_EQ(f.losses(), 1);
        // Read before the revive, to compare with where the player stands afterwards.
        const Vector3 lay = f.player()->GetPosition();
        f.GrantRevive();
        // Hunters far away: the revived player is left alone.
        for (HunterController* h : f.hunters()->activeHunters) h->isHunting = false;
        f.game.RunFor(3);
        EXPECT_FALSE(f.player()->isDead);
        EXPECT_TRUE(f.player()->isActive);
        EXPECT_NEAR(f.player()->GetPosition().x, lay.x, 0.5f) << "revived where it lay";
        // Fifteen added to a count of 0, less the 3 seconds just run, leaves about 12. The limit
        // of 10 allows for whole-second steps.
        EXPECT_GE(f.countdown()->seconds, 10) << "15 s more";
        EXPECT_EQ(f.losses(), 1);
        EXPECT_EQ(f.player()->deaths, 1);
    }
}

TEST(KeyAndKnife, ARevivedFallStandsAtTheHolesRevivePoint) {
    Game19Fixture f;
    f.LoadLevel();
    f.StartPlay(true);
    f.hunters()->SetFinish(true);
    PlaceInCell(f, 6, 7);
    f.RunLogicFrames(2);
    ASSERT_TRUE(f.player()->fellInHole);
    f.RunUntilReviveOffer();
    f.GrantRevive();
    f.RunLogicFrames(2);
    const Game19Def& d = Game19Def::Current();
    // The revive point is an offset from the centre of the hole's own cell, not a place in the
    // world.
    const Vector3 expected = d.CellCentre(6, 7) + d.maze.revivePoint;
    EXPECT_NEAR(f.player()->GetPosition().x, expected.x, 0.3f);
    EXPECT_NEAR(f.player()->GetPosition().z, expected.z, 0.3f);
    EXPECT_FALSE(f.player()->isDead);
    int column = 0, row = 0;
    // Also checks the maze itself: the offset must lead to a floor cell, or the revived player
    // would not stand on open ground.
    ASSERT_TRUE(d.CellOf(expected, column, row));
    EXPECT_EQ(d.At(column, row), '.') << "the revive point is open floor";
}

TEST(KeyAndKnife, ThePreGameMoreTimeAddsFifteenSecondsToTheFirstTimer) {
    Game19Fixture f({.ads = true});
    f.LoadLevel();
    const FlowDef& flow = Game19Def::Current().flow;
    f.game.RunUntil([] { return Autopilot::IsShown("Booster_AddMoreTime"); }, 15, "the pre-game booster");
    ASSERT_TRUE(f.Press("Booster_AddMoreTime"));
    f.game.RunFor(1.5);
    // The booster is taken before play starts, because it counts toward the first timer and not a
    // running one.
    f.StartPlay(true);
    // The first second is already shown.
    EXPECT_GE(f.countdown()->seconds, flow.timeToPlay + flow.moreTime - 1);
}

TEST(KeyAndKnife, TheInGameSpeedBoosterMakesThePlayerFifteenPercentFaster) {
    Game19Fixture f({.ads = true});
    StartedAtHome(f, true);
    const float speed = f.player()->moveSpeed;
    f.game.RunFor(1.5);  // the rewarded advertisement loads
    f.game.RunUntil([] { return Autopilot::IsShown("BoosterIngame_IncreaseSpeed"); }, 15, "the speed booster");
    ASSERT_TRUE(f.Press("BoosterIngame_IncreaseSpeed"));
    // The button leaving is the sign that the booster was applied, so the speed is read only after
    // it.
    f.game.RunUntil([] { return !Autopilot::IsShown("BoosterIngame_IncreaseSpeed"); }, 5, "the booster used");
    EXPECT_NEAR(f.player()->moveSpeed, speed * 1.15f, 1e-4f);
}

TEST(KeyAndKnife, TheInGameMoreTimeAddsFifteenSecondsToTheRunningTimer) {
    Game19Fixture f({.ads = true});
    StartedAtHome(f, true);
    f.game.RunFor(1.5);  // the rewarded advertisement loads
    f.game.RunUntil([] { return Autopilot::IsShown("BoosterIngame_AddMoreTime"); }, 15, "the time booster");
    const int before = f.countdown()->seconds;
    ASSERT_TRUE(f.Press("BoosterIngame_AddMoreTime"));
    f.game.RunUntil([] { return !Autopilot::IsShown("BoosterIngame_AddMoreTime"); }, 5, "the booster used");
    // The timer keeps its pace around the press, so 5 seconds are allowed for that. With 15 more,
    // a count of 40 must read at least 50.
    EXPECT_GE(f.countdown()->seconds, before + Game19Def::Current().flow.moreTime - 5);
}

TEST(KeyAndKnife, ABotHunterTurnsToThePlayerOnlyWhenItIsAliveNotHuntingAndStrictlyNearer) {
    struct Case {
        const char* what;
        float playerGap;  // from the hunter, world units; the nearest bot survivor stands 4 away
        bool playerDead;
        bool botsLeft;
        bool player;
    };
    const Case cases[] = {
        {"player nearer", 2, false, true, true},
        {"as near as the survivor", 4, false, true, false},
        {"farther", 6, false, true, false},
        {"nearer but dead", 2, true, true, false},
        {"no bot survivor left", 6, false, false, true},
    };
    Game19Fixture f;
    StartedAtHome(f, true);
    HunterManager* m = f.hunters();
    SurvivorController* bot = f.survivors()->activeSurvivors[0];
    // Only a point to measure from, passed to the search by value of its position; no hunter has
    // to stand there.
    const Vector3 hunter{100, 0, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every bot but one is marked dead, and that one too when no bots are left. Setting all
        // the flags anew in each case keeps one case from leaking into the next.
        for (SurvivorController* s : f.survivors()->activeSurvivors) s->isDead = s != bot || !c.botsLeft;
        bot->transform()->SetPosition(hunter + Vector3{4, 0, 0});
        // The player is offset along z and the bot along x, so a gap of 4 is an exact tie, and the
        // tie goes to the bot.
        f.player()->transform()->SetPosition(hunter + Vector3{0, 0, c.playerGap});
        f.player()->isDead = c.playerDead;
        ISurvivor* target = m->GetSurvivorNearest(hunter);
        EXPECT_EQ(target == f.player(), c.player);
        if (!c.player && c.botsLeft) EXPECT_EQ(target, bot);
    }
    // Alive again, so that hunting is the only thing that can rule the player out.
    f.player()->isDead = false;
    f.player()->SetHunting(true);
    for (SurvivorController* s : f.survivors()->activeSurvivors) s->isDead = true;
    EXPECT_EQ(m->GetSurvivorNearest(hunter), nullptr) << "a hunting player is never a target";
}
