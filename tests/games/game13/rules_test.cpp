// The crowd runner's rules on a short test road: running only while a finger is held, recruiting, the
// loss reported once, the revived crowd's protection, and the final fight.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/games/game13/Game13Fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Game13;

namespace {

constexpr int kRates[] = {30, 60, 120};

float Z(const Member* m) {
    return m->transform()->position().z;
}

/// Runners standing in a row across the road at `z`, to make a crowd of that many more members.
std::vector<Vector3> Row(int count, float z) {
    std::vector<Vector3> out;
    for (int k = 0; k < count; ++k)
        out.push_back({-2.0f + 4.0f * static_cast<float>(k % 5) / 4, 0, z + 0.6f * static_cast<float>(k / 5)});
    return out;
}

}  // namespace

TEST(RunawayRules, TheCrowdRunsOnlyWhileAFingerIsHeldButAJumpCarriesOn) {
    for (int hz : kRates) {
        SCOPED_TRACE(testing::Message() << hz << " Hz");
        Game13Fixture f({.hz = hz});
        f.def().jumpAreas = {JumpAreaDef{.centre = {0, 0.05f, 5}, .size = {6, 0.1f, 1.2f}, .force = 12}};
        f.LoadLevel();
        f.StartPlay();
        Member* m = f.startMember();
        const float z0 = Z(m);
        f.Hold({0, 0.3f});
        f.RunLogicFrames(30);
        EXPECT_NEAR(Z(m) - z0, 6 * 0.5f, 0.35f) << "half a second at 6 units a second";
        // Let go on the road: the crowd stops at once.
        f.Release();
        f.RunLogicFrames(2);
        const float stopped = Z(m);
        f.RunLogicFrames(30);
        EXPECT_FLOAT_EQ(Z(m), stopped);
        // Over the pad and let go in the air: the member keeps going until it lands.
        f.Hold({0, 0.3f});
        f.game.RunUntil([&] { return !m->IsGrounded; }, 5, "the jump");
        f.Release();
        const float lifted = Z(m);
        f.game.RunUntil([&] { return m->IsGrounded; }, 5, "the landing");
        EXPECT_GT(Z(m) - lifted, 3) << "carried forward through the air";
        f.RunLogicFrames(1);
        EXPECT_NEAR(m->transform()->position().y, 0, 1e-3f) << "lands on the road";
        const float landed = Z(m);
        f.RunLogicFrames(20);
        EXPECT_FLOAT_EQ(Z(m), landed);
    }
}

TEST(RunawayRules, RunnersCloseToTheCrowdJoinIt) {
    Game13Fixture f;
    f.def().runners = {{0, 0, 4}, {2.5f, 0, 4}, {0, 0, 6}};
    f.LoadLevel();
    f.StartPlay();
    f.Hold({0, 0.3f});
    f.RunLogicFrames(75);
    EXPECT_EQ(f.crowd(), 3) << "the two in its way join, the one at the edge is passed";
}

TEST(RunawayRules, AMemberDiesOnceAndTheEmptyCrowdIsOneLoss) {
    Game13Fixture f;
    f.def().saws = {SawDef{.position = {0, 0, 5}, .pointA = {0, 0, 0}, .pointB = {0, 0, 0}, .moveSpeed = 0}};
    f.LoadLevel();
    f.StartPlay();
    f.Hold({0, 0.3f});
    f.RunUntilReviveOffer();
    Member* m = f.startMember();
    EXPECT_TRUE(m->dead());
    EXPECT_EQ(f.losses(), 1);
    EXPECT_TRUE(f.manager()->lossReported());
    // More hits on the dead do nothing, and report nothing.
    m->TakeHit();
    m->Die();
    f.RunLogicFrames(30);
    EXPECT_EQ(f.crowd(), 0);
    EXPECT_EQ(f.losses(), 1);
    EXPECT_TRUE(f.ReviveShown());
}

TEST(RunawayRules, AFighterDyingAfterTheCrowdEmptiedIsNoSecondLoss) {
    Game13Fixture f;
    f.def().runners = {{0, 0, 2}};
    f.def().guards = {GuardDef{.position = {0, 0, 9}, .yaw = 180}};
    f.LoadLevel();
    f.StartPlay();
    f.Hold({0, 0.3f});
    f.game.RunUntil([&] { return f.crowd() == 2; }, 5, "the runner to join");
    Member* runner = f.manager()->Members().back();
    f.game.RunUntil([&] { return runner->isFight; }, 5, "the guard to take the latest member");
    f.Release();
    EXPECT_EQ(f.crowd(), 1);
    // The crowd's last member falls while its fighter still runs at the guard.
    f.startMember()->TakeHit();
    EXPECT_TRUE(f.manager()->lossReported());
    EXPECT_TRUE(f.control()->lossReported());
    int reports = 0;
    Connection c = f.master()->OnGameOver.Connect([&] { ++reports; });
    f.game.RunUntil([&] { return runner->dead(); }, 5, "the fighter to fall");
    f.RunLogicFrames(10);
    EXPECT_TRUE(f.ReviveShown()) << "one offer, still up";
    // The fighter's death asked for no second loss: the manager's report stays the one made.
    EXPECT_EQ(reports, 0);
}

TEST(RunawayRules, TheRevivedCrowdIsProtectedForASecond) {
    Game13Fixture f({.ads = true});
    // A wide still blade: the five revived members appear inside its reach.
    f.def().saws = {SawDef{.position = {0, 0, 6}, .pointA = {0, 0, 0}, .pointB = {0, 0, 0}, .moveSpeed = 0,
                           .radius = 3.2f}};
    f.LoadLevel();
    f.StartPlay();
    f.Hold({0, 0.3f});
    f.RunUntilReviveOffer();
    f.Release();
    f.GrantRevive();
    EXPECT_EQ(f.crowd(), 5);
    EXPECT_TRUE(f.player()->IsImmortal());
    f.RunLogicFrames(36);
    EXPECT_EQ(f.crowd(), 5) << "0.6 s after the revive nobody fell";
    f.RunLogicFrames(40);
    EXPECT_EQ(f.crowd(), 0) << "the protection ends after a second";
}

struct FightCase {
    const char* name;
    int runners;
    int totalEnemy;
    bool won;
    int left;
};

TEST(RunawayFinalRoad, TheClashTakesAPairEverySevenTenthsToTheEnd) {
    const FightCase cases[] = {
        {"more members than defenders", 5, 3, true, 3},
        {"as many members as defenders", 2, 3, false, 0},
        {"no defenders", 0, 0, true, 1},
    };
    for (const FightCase& c : cases) {
        for (int hz : kRates) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << hz << " Hz");
            Game13Fixture f({.hz = hz});
            f.def().runners = Row(c.runners, 2);
            f.def().finalRoad.totalEnemy = c.totalEnemy;
            f.LoadLevel();
            f.StartPlay();
            f.Hold({0, 0.3f});
            f.game.RunUntil([&] { return f.road()->isActived; }, 20, "the final road");
            f.game.RunUntil([&] { return f.road()->isFightEnd || f.ReviveShown(); }, 30, "the clash to end");
            EXPECT_EQ(f.crowd() == 0 ? 0 : static_cast<int>(f.manager()->ListFighting().size()), c.left);
            if (c.won) {
                EXPECT_EQ(f.RunUntilLevelEnds(10), TypeStateGame::GameWin);
                EXPECT_TRUE(f.road()->isGameWin);
                for (const MemberFighting* m : f.manager()->ListFighting())
                    EXPECT_FALSE(m->fighting()) << "the winners stop fighting and cheer";
            } else {
                EXPECT_TRUE(f.ReviveShown());
                EXPECT_EQ(f.defenders(), 0) << "the last pair fell together";
            }
        }
    }
}

TEST(RunawayFinalRoad, TheClashWaitsForTheLastDefenderOutOfTheGate) {
    Game13Fixture f;
    f.def().runners = Row(5, 2);
    f.def().finalRoad.totalEnemy = 4;
    f.def().finalRoad.intervalSpawn = 1.5f;
    f.LoadLevel();
    f.StartPlay();
    f.Hold({0, 0.3f});
    f.game.RunUntil([&] { return f.road()->isActived; }, 20, "the final road");
    // The crowd is in place within 2 s; the gate lets the last one out after 0.5 + 3 x 1.5 s.
    f.game.RunFor(3);
    EXPECT_TRUE(f.manager()->AllMemberReadyForLastFight());
    EXPECT_FALSE(f.road()->clashing()) << "the clash waits for the defenders still coming out";
    f.game.RunUntil([&] { return f.road()->clashing(); }, 10, "the clash");
    EXPECT_EQ(f.defenders(), 4) << "nobody fell before the whole side was out";
}

TEST(RunawayFinalRoad, ARestartedFightRunsEachOfItsLoopsOnce) {
    Game13Fixture f({.seed = 3});
    f.def().runners = Row(12, 2);
    f.def().finalRoad.totalEnemy = 8;
    f.LoadLevel();
    f.StartPlay();
    f.Hold({0, 0.3f});
    f.game.RunUntil([&] { return f.road()->clashing(); }, 30, "the clash");
    // Two in-game restarts in a row, as a booster and a revive would.
    f.road()->Fight(true);
    f.RunLogicFrames(1);
    f.road()->Fight(true);
    f.game.RunUntil([&] { return f.road()->clashing(); }, 10, "the clash again");
    const int before = f.defenders();
    const int noises = f.road()->noises();
    f.RunLogicFrames(60 * 2 + 30);
    // One clash: a pair every 0.7 s makes 3 in 2.5 s (two clashes would make 6), one noise loop at most
    // one sound every 0.35 s.
    EXPECT_EQ(before - f.defenders(), 3);
    EXPECT_LE(f.road()->noises() - noises, 8);
}

TEST(RunawayFinalRoad, AReviveSendsFreshMembersIntoTheSameFight) {
    Game13Fixture f({.ads = true});
    f.def().runners = {{0, 0, 2}};
    f.def().finalRoad.totalEnemy = 4;
    f.LoadLevel();
    f.StartPlay();
    f.Hold({0, 0.3f});
    f.RunUntilReviveOffer(40);
    EXPECT_EQ(f.defenders(), 2);
    f.GrantRevive();
    EXPECT_EQ(f.RunUntilLevelEnds(30), TypeStateGame::GameWin);
    EXPECT_EQ(f.defenders(), 0);
    EXPECT_EQ(f.manager()->ListFighting().size(), 3u) << "five fresh members against the two left";
}

TEST(RunawayRoad, TheCastleOutnumbersACarelessRunButNotACarefulOne) {
    int defenders = 0;
    int runners = 0;
    {
        // Careless: straight down the middle, never steering round a hazard.
        Game13Fixture f({.shippedRoad = true});
        defenders = f.def().finalRoad.totalEnemy;
        runners = static_cast<int>(f.def().runners.size());
        f.LoadLevel();
        f.StartPlay();
        f.Hold({0, 0.3f});
        f.game.RunUntil([&] { return f.road()->isActived || f.ReviveShown(); }, 40, "the castle or the loss");
        EXPECT_LT(f.crowd(), defenders) << "a careless run keeps " << f.crowd();
    }
    for (uint64_t seed : {1u, 5u}) {
        // Careful: the good autopilot's crowd at the castle.
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game13Fixture g({.seed = seed, .autopilot = AutopilotMode::Good, .shippedRoad = true});
        g.LoadLevel();
        g.game.RunUntil([&] { return g.road() && g.road()->isActived; }, 60, "the castle");
        EXPECT_GT(g.crowd(), defenders) << "a careful run keeps " << g.crowd() << " of " << runners + 1;
    }
}
