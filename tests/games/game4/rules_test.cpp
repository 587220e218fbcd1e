// The marbles game's rules as a player meets them: the layout the wins choose, the drag that throws, the
// turn order, the hole's counts and the result, the balls that never stop, the boosters and the revive.
#include "core/GamePlayControl.h"
#include "core/SceneKit.h"
#include "core/Static.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "games/game4/BotController.h"
#include "tests/games/game4/Game4Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Game4;

namespace {

// Tests that depend on timing are repeated at these rates, so a rule tied to drawn frames instead
// of seconds fails at one of them.
constexpr int kDrawnRates[] = {30, 60, 120};
/// The drag of a comfortable throw at the hole, pixels up.
constexpr float kGoodDrag = 236;

// Counts the balls one side has really thrown. Placed balls belong to the layout, and a ball that
// is still kinematic is waiting for its throw.
int Thrown(Game4Fixture& f, bool enemy) {
    const auto& balls = f.control()->balls();
    return static_cast<int>(std::count_if(balls.begin(), balls.end(), [&](const Ball* b) {
        return b->isEnemy == enemy && !b->isPlaced && !b->_rigidbody->isKinematic();
    }));
}

// A loss may show only as a revive offer while the state is still Playing, so the state alone is
// not enough.
bool Ended(Game4Fixture& f) {
    return f.master()->TypeStateGame != TypeStateGame::Playing || f.ReviveShown();
}

}  // namespace

TEST(ThrowBall, TheStoredWinsChooseTheLayoutWithItsPrePlacedOpponentBalls) {
    struct Case {
        int storedWins;
        int layout;
        int placed;
        int placedInHole;
    };
    // The shipped layouts: none, one near the hole, two with one in it.
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 1, 0}, {2, 2, 2, 1}, {4, 1, 1, 0}};
    // Four wins must give layout 1: that fits a wrap round the three layouts (4 % 3 = 1) and rules
    // out staying on the last one.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored wins " << c.storedWins);
        Game4Fixture f({.storedWins = c.storedWins});
        f.LoadLevel();
        EXPECT_EQ(f.control()->levelIndex(), c.layout);
        f.game.RunFor(1.5);  // the placed balls settle
        const auto& balls = f.control()->balls();
        EXPECT_EQ(std::count_if(balls.begin(), balls.end(), [](const Ball* b) { return b->isPlaced; }),
                  c.placed);
        EXPECT_EQ(f.control()->EnemyBallInGoal, c.placedInHole);
        // The text is checked beside the field, so a ball that is counted but not drawn on the
        // panel fails here.
        EXPECT_EQ(f.panel()->EnemyCounter()->_scoreText->text, std::to_string(c.placedInHole));
    }
}

TEST(ThrowBall, OnlyAnUpwardDragAwayFromTheBallThrowsAndItsLengthIsCappedAt1000Pixels) {
    struct Case {
        const char* what;
        float dx, dy;
        bool throws;
    };
    const Case cases[] = {
        {"an upward drag", 12, kGoodDrag, true},
        {"a downward drag", 0, -200, false},
        {"a release over the ball", 0, 20, false},
    };
    for (const Case& c : cases)
        for (int hz : kDrawnRates) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << hz << " drawn frames a second");
            // The inner braces fill the MiniGameOptions base, where hz lives; storedWins keeps its
            // default of 0.
            Game4Fixture f({{.hz = hz}});
            f.LoadLevel();
            f.StartPlay();
            const Ball* waiting = f.player()->_currentBall;
            f.Drag(c.dx, c.dy);
            EXPECT_EQ(f.player()->_countBallThrowPlayer, c.throws ? 1 : 0);
            // A refused drag must leave both the same ball in hand and the right to throw it.
            // After a throw at least one of the two is gone.
            EXPECT_EQ(f.player()->_currentBall == waiting && f.player()->_isCanThrowBall, !c.throws)
                << "the player keeps the ball";
            EXPECT_EQ(f.input()->shown(), !c.throws);
            // Without boosters a side has three balls, so one throw leaves two marks.
            EXPECT_EQ(f.panel()->PlayerCounter()->marks(), c.throws ? 2 : 3);
            if (c.throws) {
                // The throw vector is the drag in pixels with the region's z as its depth, turned
                // by the launch angle. For the upward case that is {12, 236, z} before the turn.
                const Vector3 expected = Quat::Euler(f.player()->desiredBallLaunchAngle) *
                                         Vector3{c.dx, c.dy, f.input()->region().z};
                EXPECT_NEAR(glm::length(f.player()->rotatedVector - expected), 0, 0.5f);
            }
        }
    // A drag longer than the cap throws as the cap does.
    Game4Fixture f;
    f.LoadLevel();
    f.StartPlay();
    // Calling ThrowBall directly gives exact input, hence the much tighter tolerance below. Of {0,
    // 1500, 5} only the pixels are cut, to 1000; z must stay 5.
    f.player()->ThrowBall({0, 1500, 5});
    const Vector3 capped = Quat::Euler(f.player()->desiredBallLaunchAngle) * Vector3{0, 1000, 5};
    EXPECT_NEAR(glm::length(f.player()->rotatedVector - capped), 0, 1e-3f);
}

TEST(ThrowBall, TurnsAlternateFromThePlayerAndTheResultIsReadAfterTheSixthThrowRests) {
    Game4Fixture f;
    f.LoadLevel();
    f.StartPlay();
    std::vector<char> order;
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_TRUE(f.RunUntilThrowReady()) << "turn " << turn;
        // Both counts are read before this turn's drag. On the last turn each side must have
        // thrown two, so the opponent has answered every ball before the player may throw again.
        EXPECT_EQ(Thrown(f, false), turn);
        EXPECT_EQ(Thrown(f, true), turn) << "the opponent threw after each of the player's balls";
        // Half the good drag is 118 pixels: long enough to be a throw, but short of the hole.
        f.Drag(0, kGoodDrag * 0.5f);
    }
    // The player's third ball has only just left here. The opponent's third throw and the roll of
    // both balls are still to come, hence the long limit.
    f.game.RunUntil([&] { return Ended(f); }, 40, "the result");
    EXPECT_EQ(Thrown(f, false), 3);
    EXPECT_EQ(Thrown(f, true), 3);
    EXPECT_EQ(f.panel()->EnemyCounter()->marks(), 0);
}

TEST(ThrowBall, OnlyStrictlyMoreBallsInTheHoleWin) {
    struct Case {
        int player, enemy;
        bool wins;
    };
    for (const Case& c : {Case{2, 1, true}, Case{1, 1, false}, Case{0, 0, false}, Case{1, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.player << " to " << c.enemy);
        Game4Fixture f;
        f.LoadLevel();
        f.StartPlay();
        // The score is written straight into the control and EndGame is called by hand, so the
        // comparison is tested without depending on where thrown balls roll.
        f.control()->PlayerBallInGoal = c.player;
        f.control()->EnemyBallInGoal = c.enemy;
        f.control()->EndGame();
        f.RunLogicFrames(3);
        EXPECT_EQ(f.master()->TypeStateGame == TypeStateGame::GameWin, c.wins);
        EXPECT_EQ(f.ReviveShown() || f.master()->TypeStateGame == TypeStateGame::GameOver, !c.wins);
        // The stored wins are what choose the next layout, so a draw such as 1 to 1 must leave
        // them at 0 just as a loss does.
        EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_GAME_4"), c.wins ? 1 : 0);
    }
}

TEST(ThrowBall, ABallLeavingTheHoleStopsCounting) {
    Game4Fixture f;
    f.LoadLevel();
    f.StartPlay();
    // Taken before the drag, because the player's current ball may be another one after the throw.
    Ball* ball = f.player()->_currentBall;
    f.Drag(0, kGoodDrag);
    // The throw's speed is cleared before the move; otherwise it could carry the ball straight out
    // of the hole again.
    ball->_rigidbody->SetVelocity({0, 0, 0});
    ball->_rigidbody->MovePosition(f.control()->_posHole->position() + Vector3{0, 0.05f, 0});
    f.game.RunFor(0.5);
    ASSERT_TRUE(ball->inHole());
    EXPECT_EQ(f.control()->PlayerBallInGoal, 1);
    EXPECT_EQ(f.panel()->PlayerCounter()->_scoreText->text, "1");
    // Knocked out: the ball ends up beside the hole.
    ball->_rigidbody->MovePosition(f.control()->_posHole->position() + Vector3{1.2f, 0.3f, 0});
    f.game.RunFor(0.5);
    EXPECT_FALSE(ball->inHole());
    // The count and its text must both come back down, not just the ball's own flag, since the
    // result is read from the count.
    EXPECT_EQ(f.control()->PlayerBallInGoal, 0);
    EXPECT_EQ(f.panel()->PlayerCounter()->_scoreText->text, "0");
}

TEST(ThrowBall, AThrownBallThatNeverStopsOrFallsOffTheFieldCountsAsAtRest) {
    struct Case {
        const char* what;
        bool fallsOff;
        double restsAfter;  // seconds after the throw
    };
    // The first second after the throw is common to both cases. A ball still rolling on the field
    // then gets 8 s more, so it is reported at 9 s, while a fallen one is reported at 1 s.
    const Case cases[] = {{"a ball kept rolling", false, 1 + 8}, {"a ball below the field", true, 1}};
    for (const Case& c : cases)
        for (int hz : kDrawnRates) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << hz << " drawn frames a second");
            Game4Fixture f({{.hz = hz}});
            f.LoadLevel();
            f.StartPlay();
            Ball* ball = f.player()->_currentBall;
            int stops = 0;
            double stoppedAt = -1;
            double thrownAt = -1;
            // The event is shared by all balls. The count still speaks for this ball, because the
            // opponent has not thrown when the loop below ends at the first stop.
            Connection counting = Ball::OnStopEvent.Connect([&] {
                ++stops;
                stoppedAt = Time::time;
            });
            f.Drag(0, kGoodDrag * 0.5f);  // short of the hole, in the open
            ASSERT_FALSE(ball->_rigidbody->isKinematic());
            thrownAt = Time::time - 0.1;  // the release came at the end of the drag, before its last 0.1 s
            if (c.fallsOff) {
                // Made kinematic first, so that physics does not move the ball on from y = -5,
                // below the field.
                ball->_rigidbody->SetKinematic(true);
                ball->transform()->SetPosition({0, -5, 3});
            }
            // Gives up one second after the expected time, so a report that never comes fails the
            // assert below instead of looping for ever.
            while (!stops && Time::time - thrownAt < c.restsAfter + 1) {
                // Sideways to and fro in the open, never slower than 2 m/s.
                const double t = Time::time - thrownAt;
                // The speed is set again on each pass so friction cannot stop the ball. At t = 0.5
                // it is +2 and at t = 1.5 it is -2, which brings the ball back about where it
                // began every two seconds.
                if (!c.fallsOff) ball->_rigidbody->SetVelocity({std::fmod(t, 2.0) < 1 ? 2.0f : -2.0f, 0, 0});
                f.RunLogicFrames(1);
            }
            ASSERT_EQ(stops, 1) << "reported at rest";
            EXPECT_NEAR(stoppedAt - thrownAt, c.restsAfter, 0.15);
            f.game.RunFor(1.2);
            // A forced rest must hand the turn over just as a real one does.
            EXPECT_EQ(Thrown(f, true), 1) << "the opponent's turn came";
        }
}

TEST(ThrowBall, TheResultWaitsForEveryBallOnTheFieldToRestButNoLongerThanTheLimit) {
    struct Case {
        const char* what;
        double rollSeconds;  // another ball keeps moving this long after the last throw rests
        double readAfter;    // the result comes then
    };
    // The 3 s roll is waited out in full; the 30 s roll is cut off at the 8 s limit.
    const Case cases[] = {{"a ball that rests 3 s later", 3, 3}, {"a ball that never rests", 30, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game4Fixture f;
        f.LoadLevel();
        f.StartPlay();
        // An opponent's ball rolling to and fro near the throw line, knocked by nothing.
        Ball* rolling = f.control()->_makeEnemyBall({1.5f, 0.2f, 2});
        f.control()->AddBall(rolling);
        f.player()->_totalTurnBall = 1;  // the first throw is the last
        // One ball to none makes the level end in a win once the result is read.
        f.control()->PlayerBallInGoal = 1;
        double restedAt = -1;
        Connection last = Ball::OnStopEvent.Connect([&] { restedAt = Time::time; });
        // Keeps the other ball moving until rollSeconds after the last throw rests. While restedAt
        // is below 0 that throw is still under way, so the push goes on regardless.
        auto roll = [&] {
            const double t = Time::time;
            if (restedAt < 0 || t - restedAt < c.rollSeconds)
                rolling->_rigidbody->SetVelocity({0, 0, std::fmod(t, 2.0) < 1 ? 1.5f : -1.5f});
        };
        const Vector3 r = f.input()->region();
        // Injected here rather than through f.Drag, which would run 0.3 s of game without roll()
        // and let the other ball slow down.
        InputInjector::Get().Drag({r.x, r.y}, {r.x - 40, r.y + kGoodDrag * 0.5f}, 0.2f, 5);
        while (restedAt < 0 && Time::time < 30) {
            roll();
            f.RunLogicFrames(1);
        }
        ASSERT_GE(restedAt, 0);
        // The 12 s bound lies well past the latest accepted result, 8.5 s, so a result that never
        // comes fails the check below.
        while (!Ended(f) && Time::time - restedAt < 12) {
            roll();
            f.RunLogicFrames(1);
        }
        EXPECT_TRUE(Ended(f));
        // Not before the other ball rests (it slows for a few tenths once let go), nor after the limit.
        EXPECT_GE(Time::time - restedAt, c.readAfter - 0.05);
        EXPECT_LE(Time::time - restedAt, c.readAfter + 0.5);
    }
}

TEST(ThrowBall, ThePreGameBoosterGivesEachSideAFourthBallAndHidesTheInGameOne) {
    Game4Fixture f;
    f.LoadLevel();
    // The booster in stock and the flag are both set before StartPlay, so that they are in place
    // when play begins.
    f.player()->AmountCheatBall = 1;
    GamePlayControl::IsStartWithBooster = true;
    f.StartPlay();
    EXPECT_EQ(f.player()->_totalBallCharacter, 4);
    // Turns count both sides: 4 balls each make 8, against 6 with the usual three.
    EXPECT_EQ(f.player()->_totalTurnBall, 8);
    EXPECT_EQ(f.panel()->PlayerCounter()->shownDots(), 4);
    EXPECT_EQ(f.panel()->EnemyCounter()->marks(), 4);
    GameObject* inGame = GameObject::Find("BoosterIngame_AddDirectionBall");
    // A missing object and an inactive one both mean that the booster is hidden.
    EXPECT_TRUE(!inGame || !inGame->activeInHierarchy());
}

TEST(ThrowBall, TheInGameBoosterAddsABallPerSideAndRedrawsTheCountersFromTheThrowsMade) {
    Game4Fixture f;
    f.LoadLevel();
    f.StartPlay();
    // One ball is thrown first so that the redraw has something to leave out; a counter that
    // simply refilled to four would otherwise pass. The opponent has not answered yet, so its side
    // shows all four.
    f.Drag(0, kGoodDrag * 0.5f);
    f.player()->AmountCheatBall = 1;
    f.player()->SetBoosterInGame();
    EXPECT_EQ(f.player()->_totalTurnBall, 8);
    EXPECT_EQ(f.panel()->PlayerCounter()->shownDots(), 4);
    EXPECT_EQ(f.panel()->PlayerCounter()->marks(), 3) << "one thrown, three to come";
    EXPECT_EQ(f.panel()->EnemyCounter()->marks(), 4);
}

TEST(ThrowBall, TheReviveGivesBothSidesAFullNewSetAndKeepsTheHole) {
    Game4Fixture f;
    f.LoadLevel();
    f.StartPlay();
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_TRUE(f.RunUntilThrowReady());
        f.Drag(0, kGoodDrag * 0.4f);  // short: nothing reaches the hole
    }
    f.RunUntilReviveOffer(40);
    // Recorded rather than taken as 0, because the opponent's own throws may have gone in.
    const int enemyInHole = f.control()->EnemyBallInGoal;
    const size_t ballsBefore = f.control()->balls().size();
    f.GrantRevive();
    // Both counts restart although the old balls stay in the list, so the number of balls on the
    // field does not tell whose turn it is or how many throws remain.
    EXPECT_EQ(f.player()->_countBallThrowPlayer, 0);
    EXPECT_EQ(f.player()->_countBallThrowBot, 0);
    EXPECT_EQ(f.panel()->PlayerCounter()->marks(), 3);
    EXPECT_EQ(f.panel()->EnemyCounter()->marks(), 3);
    EXPECT_EQ(f.control()->EnemyBallInGoal, enemyInHole);
    EXPECT_EQ(f.control()->balls().size(), ballsBefore + 1) << "a new ball, the old ones stay";
    // One second is too short for much waiting: the revive must hand the player a ball almost at
    // once.
    ASSERT_TRUE(f.RunUntilThrowReady(1));
    f.Drag(0, kGoodDrag);
    EXPECT_EQ(f.player()->_countBallThrowPlayer, 1);
}
