// The run-and-slap game's rules as a player meets them: health through the run and its items, the duel's
// slaps and finishing slaps, the duel that always ends, the revive in either phase, the boosters and the
// screen.
#include "core/GamePlayControl.h"
#include "core/Static.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/game6/DetectorAnimationEvent.h"
#include "tests/games/game6/Game6Fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Game6;

namespace {

// Checks the rules by putting a level into a chosen state and running frames until the effect
// shows. Tests load a level, most start play, and the duel tests then move on to the duel; health,
// damage and similar fields are written directly to reach an edge quickly. Waits are bounded in
// game time, and tests that depend on frame timing repeat at each of these drawn rates.
constexpr int kDrawnRates[] = {30, 60, 120};

/// Runs until `done` or `seconds` pass; whether it came.
bool Within(Game6Fixture& f, double seconds, const std::function<bool()>& done) {
    // The limit is in game time, not wall time. The condition is tested before each frame, so one
    // that already holds costs no frames, and once more at the end to catch a change made by the
    // last frame.
    const double end = Time::time + seconds;
    while (Time::time < end) {
        if (done()) return true;
        f.RunLogicFrames(1);
    }
    return done();
}

/// The item of that kind nearest the start.
GameObject* FirstItem(TypeItemCollect type) {
    // Stays null when the level has no item of that kind, which the caller has to check.
    GameObject* best = nullptr;
    for (PlayerCollect* item : FindObjectsOfType<PlayerCollect>())
        if (item->TypeItem() == static_cast<int>(type) &&
            (!best || item->transform()->position().z < best->transform()->position().z))
            best = item->gameObject();
    return best;
}

}  // namespace

TEST(RunAndSlap, ItemsChangeHealthCappedAtOneAndABarKnocksTheRunnerBack) {
    struct Case {
        const char* what;
        TypeItemCollect type;
        float hpBefore;
        float hpAfter;
        bool knocked;
    };
    // A candy adds 0.1, so 0.95 would reach 1.05 and is held at 1. Thorns take 0.12 and a bar
    // 0.08, and of these only the bar pushes the runner.
    const Case cases[] = {
        {"a candy", TypeItemCollect::Candy, 0.4f, 0.5f, false},
        {"a candy near full health", TypeItemCollect::Candy, 0.95f, 1.0f, false},
        {"thorns", TypeItemCollect::Thorns, 0.4f, 0.28f, false},
        {"a bar", TypeItemCollect::StopBar, 0.4f, 0.32f, true},
    };
    for (const Case& c : cases)
        for (int hz : kDrawnRates) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << hz << " drawn frames a second");
            Game6Fixture f({.hz = hz});
            f.LoadLevel();
            f.StartPlay();
            GameObject* item = FirstItem(c.type);
            ASSERT_NE(item, nullptr);
            // Just before the item, in its lane, with no drain.
            f.player()->_speedHPDown = 0;
            // Copied before contact, so later checks do not depend on what happens to the item.
            const Vector3 at = item->transform()->position();
            f.player()->_body->MovePosition({at.x, 0, at.z - 1.2f});
            f.player()->transform()->SetPosition({at.x, 0, at.z - 1.2f});
            f.player()->_currentHP = c.hpBefore;
            const float zBefore = at.z - 1.2f;
            // With the drain off, the first change in health can be put down to the item, and the
            // wait stops there, before steering has had time to return.
            ASSERT_TRUE(
                Within(f, 1.5, [&] { return std::abs(f.player()->CurrentHP() - c.hpBefore) > 1e-4f; }));
            EXPECT_NEAR(f.player()->CurrentHP(), c.hpAfter, 1e-4f);
            // The bar is the one kind expected to stay active after it is hit.
            EXPECT_EQ(item->activeSelf(), c.type == TypeItemCollect::StopBar) << "a picked item goes";
            if (c.knocked) {
                EXPECT_FALSE(f.player()->_playerMovement->_isActive) << "no steering while pushed";
                // The result is dropped here because the steering check below reports a timeout.
                Within(f, 0.4, [&] { return f.player()->_playerMovement->_isActive; });
                // For a bar at z 20 the runner starts at 18.8 and has to end up behind 19.0.
                EXPECT_LT(f.player()->transform()->position().z, zBefore + 0.2f)
                    << "pushed back from the bar";
                EXPECT_TRUE(f.player()->_playerMovement->_isActive) << "steering resumes";
            }
        }
}

TEST(RunAndSlap, RunningOutOfHealthOnTheRunLosesWithoutADuel) {
    Game6Fixture f;
    f.LoadLevel();
    f.StartPlay();
    // The drain is left on in this test and empties this sliver of health.
    f.player()->_currentHP = 0.02f;
    f.RunUntilReviveOffer(5);
    EXPECT_EQ(f.losses(), 1);
    EXPECT_FALSE(f.control()->dueling());
    EXPECT_FALSE(f.player()->IsActive());
    // The revive: more health, and the run goes on.
    f.GrantRevive();
    EXPECT_NEAR(f.player()->CurrentHP(), 0.5f, 0.01f);
    // Taken after the revive, so the distance covered counts only the resumed run.
    const float z = f.player()->transform()->position().z;
    f.game.RunFor(1);
    EXPECT_GT(f.player()->transform()->position().z, z + 3) << "running again";
    EXPECT_TRUE(f.control()->FightStop);
}

// Covers both kinds of slap: an ordinary one, which blocks further taps until it lands, and the
// finishing one, which stops the fight as soon as it is tapped and brings the win later.
TEST(RunAndSlap, ATapSlapsOnlyOnceTheLastSlapHasLandedAndTheFinishingSlapWins) {
    Game6Fixture f;
    f.LoadLevel();
    f.StartPlay();
    f.RunToDuel();
    f.enemy()->_damage = 0;  // the opponent's slaps do nothing here
    const float damage = f.fighting()->_damage;
    const float before = f.enemy()->CurrentHP();
    f.Tap();
    EXPECT_FALSE(f.fighting()->_actionDone);
    f.Tap();  // before the first one lands: nothing
    ASSERT_TRUE(Within(f, 2, [&] { return f.fighting()->_actionDone; }));
    // Leaves time for a second slap to show, had the early tap been queued rather than ignored.
    f.game.RunFor(0.5);
    EXPECT_NEAR(f.enemy()->CurrentHP(), before - damage, 1e-4f) << "one slap, not two";
    // At or below the slap's damage the next tap finishes the opponent.
    f.enemy()->_currentHP = damage;
    // Health equal to the damage is the edge case: it already counts as a finishing slap.
    f.Tap();
    EXPECT_TRUE(f.control()->FightStop);
    EXPECT_TRUE(f.fighting()->InActionFinal());
    ASSERT_TRUE(Within(f, 3, [&] { return f.master()->TypeStateGame == TypeStateGame::GameWin; }));
    EXPECT_TRUE(f.enemy()->dead());
}

// A slap that never landed would leave _actionDone false and block every later tap, so both ways
// of disturbing the wind-up are tried at each drawn rate.
TEST(RunAndSlap, ASlapBeingWoundUpAlwaysLandsSoTheDuelGoesOn) {
    struct Case {
        const char* what;
        bool flinch;     // the opponent's slap lands on the player mid wind-up
        bool clipCut;    // the slapping clip never raises its "Hit"
        double landsBy;  // seconds after the tap
    };
    const Case cases[] = {
        {"a slap received mid wind-up does not cut it", true, false, 1.0},
        {"a clip that never raises its hit lands at its end", false, true, 1.3},
    };
    for (const Case& c : cases)
        for (int hz : kDrawnRates) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << hz << " drawn frames a second");
            Game6Fixture f({.hz = hz});
            f.LoadLevel();
            f.StartPlay();
            f.RunToDuel();
            f.enemy()->StopFight();  // its slaps come from the test
            // Full health keeps the slap received below from ending the duel.
            f.player()->_currentHP = 1;
            // A tap is ignored while a slap is under way, so the player has to be ready first.
            ASSERT_TRUE(Within(f, 2, [&] { return f.fighting()->_actionDone; }));
            const float before = f.enemy()->CurrentHP();
            const double tapped = Time::time;
            f.Tap();
            ASSERT_FALSE(f.fighting()->_actionDone) << "winding up";
            // A disabled animator plays no clip, so no "Hit" can come from it and the slap has to
            // land by other means.
            if (c.clipCut) f.player()->_animator->SetEnabled(false);
            f.RunLogicFrames(6);
            // Calls the opponent's hit handler directly, as if its clip had just raised the event,
            // while the player is still winding up.
            if (c.flinch) f.enemy()->OnFinishHit("Hit");
            EXPECT_TRUE(Within(f, 2, [&] { return f.fighting()->_actionDone; }));
            // The wait above allows 2 seconds, more than either limit, so a slap that lands late
            // fails here on its time. The time counted includes the frames run by the tap itself.
            EXPECT_LE(Time::time - tapped, c.landsBy) << "the player's slap lands";
            EXPECT_LT(f.enemy()->CurrentHP(), before);
        }
}

// Losing in the duel must not leave its state behind: the revive has to clear the pending slap,
// the finishing slap and the stopped fight, or the player could not slap again.
TEST(RunAndSlap, ARevivedDuelLetsThePlayerSlapAgain) {
    Game6Fixture f;
    f.LoadLevel();
    f.StartPlay();
    f.RunToDuel();
    f.player()->_currentHP = 0.05f;  // the opponent's next turn finishes the player
    f.RunUntilReviveOffer(6);
    EXPECT_EQ(f.losses(), 1);
    f.GrantRevive();
    EXPECT_TRUE(f.fighting()->_actionDone);
    EXPECT_FALSE(f.fighting()->InActionFinal());
    EXPECT_FALSE(f.control()->FightStop);
    f.game.RunFor(1.5);  // the animator back on, standing up
    // Read after the pause, so the drop in health is measured from just before the tap.
    const float before = f.enemy()->CurrentHP();
    ASSERT_TRUE(Within(f, 3, [&] { return f.fighting()->_actionDone; }));
    f.Tap();
    EXPECT_TRUE(Within(f, 2, [&] { return f.enemy()->CurrentHP() < before; })) << "the revived player slaps";
}

// A finishing slap is chosen when it starts but settled when it lands, so health gained in between
// can save the player. The fight, stopped for that slap, then has to start again for both sides.
TEST(RunAndSlap, AFinishingSlapThePlayerSurvivesResumesTheDuel) {
    Game6Fixture f;
    f.LoadLevel();
    f.StartPlay();
    f.RunToDuel();
    f.player()->_currentHP = f.enemy()->_damage;  // the opponent's next turn is its finishing slap
    ASSERT_TRUE(Within(f, 3, [&] { return f.enemy()->InActionFinal(); }));
    EXPECT_TRUE(f.control()->FightStop);
    // With damage d, health was set to d; the extra half lifts it to about d + 0.5, enough to
    // outlast the slap.
    f.player()->AddMoreHp(0.5f);  // the in-game booster during the wind-up
    ASSERT_TRUE(Within(f, 3, [&] { return !f.enemy()->InActionFinal(); })) << "the finishing slap lands";
    EXPECT_FALSE(f.player()->dead());
    EXPECT_FALSE(f.control()->FightStop) << "the duel resumes";
    EXPECT_TRUE(f.fighting()->IsActive());
    EXPECT_EQ(f.losses(), 0);
    // Both sides slap on: the opponent lands another slap, the player can slap.
    const float hp = f.player()->CurrentHP();
    // The small margin keeps rounding from passing as a slap.
    EXPECT_TRUE(Within(f, 4, [&] { return f.player()->CurrentHP() < hp - 1e-4f; }));
    ASSERT_TRUE(Within(f, 2, [&] { return f.fighting()->_actionDone; }));
    const float enemyHp = f.enemy()->CurrentHP();
    f.Tap();
    EXPECT_TRUE(Within(f, 3, [&] { return f.enemy()->CurrentHP() < enemyHp; }));
}

TEST(RunAndSlap, TheBarsTurnRedAtAQuarterAndTheWarningShowsThenAndHidesForTheEnd) {
    Game6Fixture f;
    f.LoadLevel();
    f.StartPlay();
    struct Case {
        float hp;
        bool red;
    };
    // The values 0.26 and 0.25 sit on either side of the limit, and a quarter itself counts as
    // low.
    for (const Case& c : {Case{0.8f, false}, Case{0.26f, false}, Case{0.25f, true}, Case{0.1f, true}}) {
        f.panel()->UpdateUIPlayerHpBar(c.hp);
        const Color col = f.panel()->PlayerHPBar()->_fill->color;
        // Red is judged by full red and no green; blue is not looked at.
        EXPECT_EQ(col.r == 1 && col.g == 0, c.red) << c.hp;
        EXPECT_FLOAT_EQ(f.panel()->PlayerHPBar()->_fill->fillAmount, c.hp);
        EXPECT_EQ(f.panel()->_warning->activeSelf(), c.red) << c.hp;
    }
    const std::string name = f.panel()->_tmpEnemyName->text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(name.rfind("No.", 0), 0u) << name;
    // Skips the three characters of the prefix: "No.42" gives 42.
    const int number = std::stoi(name.substr(3));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 499);
    // The end sequence hides the warning for good.
    f.player()->_currentHP = 0.01f;
    f.RunUntilReviveOffer(5);
    // The revive is not granted here, so the level runs on to its final loss.
    f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::GameOver; }, 40,
                    "the final loss");
    f.game.RunFor(0.2);
    EXPECT_FALSE(f.panel()->_warning->activeSelf());
    EXPECT_TRUE(f.panel()->_isForceHideWarning);
}

TEST(RunAndSlap, ThePreGameBoosterStartsTheRunAtHalfHealthAndTheInGameOneAddsHalfUncapped) {
    Game6Fixture f;
    f.LoadLevel();
    // The starting health is set before play begins, since the run starts from it.
    f.player()->SetHpStart(Game6Def::Current().boosterHP);
    GamePlayControl::IsStartWithBooster = true;
    f.StartPlay();
    // The tolerance leaves room for the drain in the first frames of the run.
    EXPECT_NEAR(f.player()->CurrentHP(), 0.5f, 0.01f);
    // Adding a half to 0.9 gives 1.4, whereas a candy would have stopped at 1.
    f.player()->_currentHP = 0.9f;
    f.player()->AddMoreHp(Game6Def::Current().boosterHP);
    EXPECT_NEAR(f.player()->CurrentHP(), 1.4f, 1e-4f);
}
