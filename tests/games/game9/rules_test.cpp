// The strike game's rules as a player meets them: the level entry, steering, the automatic strikes and the
// arrow, the clock and the fall, the revive, the boosters, the clouds and the authored tuning.
#include "core/GameMaster.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/StageJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/Autopilot.h"
#include "games/game9/CloudMove.h"
#include "games/game9/Game9Scene.h"
#include "games/game9/PanelInGame.h"
#include "tests/games/game9/Game9Fixture.h"
#include "ui/skins/CharacterSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Game9;

namespace {

// One rate below the 60 logic steps a second, one equal to it and one above, so a rule tied to
// drawn frames instead of logic steps shows up as a difference.
constexpr int kDrawnRates[] = {30, 60, 120};

Vector3 Pos(const Component* c) {
    return c->transform()->position();
}

// Counts matching sounds since the audio system began recording them, so a test takes a count
// first and subtracts it later. Without an audio system the answer is 0.
int Shots() {
    AudioSystem* audio = AudioSystem::Find();
    if (!audio) return 0;
    return static_cast<int>(std::count_if(audio->played().begin(), audio->played().end(),
                                          [](const PlayedSound& p) { return p.clip.find("M4Gun") != std::string::npos; }));
}

std::string Clock(Game9Fixture& f) {
    return f.control()->MyPanelInGame->_tmpTimeCounter->text;
}

}  // namespace

TEST(Counteract, TheWinsSoFarChooseTheLevelEntryWithItsOpponentsGoalAndClock) {
    struct Case {
        int stored;
        int index;
    };
    // Three authored levels: seven wins play the entry with index 1.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 1}, {-3, 0}};
    // The table below the comment holds for three entries alone: 7 wins wrap to 7 % 3 = 1, and a
    // negative count plays entry 0. Another number of authored levels stops the test here instead
    // of failing case by case.
    ASSERT_EQ(Game9Def::Current().levels.size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "LEVEL_GAME_9 = " << c.stored);
        Game9Fixture f;
        // The wins must be stored before LoadLevel, because the entry is chosen while the level
        // loads.
        PlayerPrefs::SetInt(Game9Control::kStageKey, c.stored);
        f.LoadLevel();
        const LevelDef& level = Game9Def::Current().levels[static_cast<size_t>(c.index)];
        EXPECT_EQ(f.control()->levelIndex(), c.index);
        EXPECT_EQ(static_cast<int>(f.enemies()->_enemies.size()), level.numberEnemy);
        EXPECT_EQ(f.enemies()->activeCount(), level.numberEnemy);
        // Play has not started, so the clock still shows the entry's full time.
        EXPECT_FLOAT_EQ(f.control()->remaining(), level.time);
    }
}

TEST(Counteract, PlayStartingHandsTheCharacterToTheStickWhichMovesItAtItsSpeedInsideTheArena) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game9Fixture f({.hz = hz});
        f.LoadLevel();
        f.StartPlay();
        EXPECT_TRUE(f.character()->IsAction) << "the start hook gave the character to the stick";
        // A strike makes the character stand still, which would shorten the measured way, so no
        // opponent may be in reach.
        f.PinAllAway();
        const Vector3 start = Pos(f.character());
        f.Hold({1, 0});
        f.game.RunFor(1);
        const float speed = f.character()->_speedMove;
        const float moved = Pos(f.character()).x - start.x;
        // Hold has already run three logic frames after the start was noted, so the way covers 1 +
        // 3/60 = 1.05 seconds. At a speed of 5 that is 5.25 units, give or take 0.3.
        EXPECT_NEAR(moved, speed * (1 + 3.0f / 60), speed * 0.06f) << "full deflection, a second";
        // Half deflection goes half as fast.
        f.Hold({0, -0.5f});
        // Taken after Hold has run its frames, so here the way covers just the one second. The
        // stick points to negative z, hence the start minus the end.
        const float z0 = Pos(f.character()).z;
        f.game.RunFor(1);
        EXPECT_NEAR(z0 - Pos(f.character()).z, speed * 0.5f, speed * 0.06f);
        // Held on, it stops at the arena's edge.
        f.Hold({1, 0});
        f.game.RunFor(4);
        // The position is held to the bound itself, so the comparison needs no wider tolerance.
        EXPECT_FLOAT_EQ(Pos(f.character()).x, Game9Def::Current().arena.rangeX.y);
        f.Release();
        // Release has run three frames by now, so the stop is complete before the resting place is
        // noted.
        const Vector3 still = Pos(f.character());
        f.game.RunFor(0.5);
        EXPECT_LT(glm::length(Pos(f.character()) - still), 1e-4f);
    }
}

TEST(Counteract, TheStrikeTakesTheFirstOpponentInReachWhateverItsDistanceAndTurnsItGrey) {
    Game9Fixture f;
    f.LoadLevel();
    f.StartPlay();
    f.PinAllAway();
    const Vector3 me = Pos(f.character());
    // Opponent 1 stands nearer, but opponent 0 is first in the list and within reach.
    const float reach = f.character()->_rangleAttack;
    // With a reach of 2, opponent 0 stands 1.8 away and opponent 1 only 0.6; a choice by distance
    // would take opponent 1 and fail the checks below.
    f.Pin(0, me + Vector3{reach * 0.9f, 0, 0});
    f.Pin(1, me + Vector3{0, 0, reach * 0.3f});
    f.game.RunUntil([&] { return f.control()->_currentEnemyDie == 1; }, 2, "the strike");
    EXPECT_FALSE(f.enemy(0)->IsActive());
    EXPECT_TRUE(f.enemy(1)->IsActive());
    EXPECT_TRUE(f.enemy(0)->GetComponent<CharacterSkin>()->isGray());
    EXPECT_EQ(f.control()->MyPanelInGame->_tmpProgressValue->text,
              "1/" + std::to_string(f.control()->_gameLevel.goal));
    // Gives the push time to finish; its length is measured from the spot where the opponent was
    // pinned.
    f.game.RunFor(0.6);
    EXPECT_NEAR(glm::length(Pos(f.enemy(0)) - (me + Vector3{reach * 0.9f, 0, 0})), 3.0f, 0.05f)
        << "pushed 3 units along the strike";
}

TEST(Counteract, StrikesComeAtTheirPaceWhateverTheDrawnRate) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game9Fixture f({.hz = hz});
        f.LoadLevel();
        f.StartPlay();
        f.PinAllAway();
        // The three stand 0.5, 0.8 and 1.1 units away, together in reach, so that only the pace of
        // the strikes separates them.
        for (int i = 0; i < 3; ++i) f.Pin(i, Pos(f.character()) + Vector3{0.5f + 0.3f * i, 0, 0});
        std::vector<double> at;
        // At most four seconds of drawn frames, whatever the rate: 120 frames at 30 a second, 480
        // at 120.
        for (int frame = 0; frame < 4 * hz && at.size() < 3; ++frame) {
            const int before = f.control()->_currentEnemyDie;
            f.game.RunFrames(1);
            // The time is that of the drawn frame in which the count rose, so it is no finer than
            // one frame.
            if (f.control()->_currentEnemyDie > before) at.push_back(Time::time);
        }
        ASSERT_EQ(at.size(), 3u);
        // A strike stands still through its aim and exit, and the checks wait for it: the strikes come at
        // the interval or, when a strike outlasts it, one straight after another.
        const CharacterControl* c = f.character();
        // With an interval of 0.5 and an aim and exit of 0.3 and 0.4, the gap would be 0.7, as the
        // strike outlasts the interval.
        const float gap = std::max(c->_intervalAttack, c->_timeEnterAim + c->_timeExitAim);
        for (size_t k = 1; k < at.size(); ++k)
            EXPECT_NEAR(at[k] - at[k - 1], gap, 1.5 / 60);
    }
}

TEST(Counteract, OfTwoOpponentsAtTheSameDistanceTheArrowPointsAtTheLaterOne) {
    Game9Fixture g;
    g.LoadLevel();
    g.StartPlay();
    const int n = static_cast<int>(g.enemies()->_enemies.size());
    // Leaves only the last two opponents as candidates for the arrow.
    for (int i = 0; i < n - 2; ++i) {
        g.Pin(i, {0, 0, 0});
        g.enemy(i)->StopAction();  // out of play, as a struck one
    }
    const Vector3 at = Pos(g.character());
    // Both are 6 units away on opposite sides, so the sign of the arrow's x tells which one was
    // chosen.
    g.Pin(n - 2, at + Vector3{-6, 0, 0});
    g.Pin(n - 1, at + Vector3{6, 0, 0});
    g.RunLogicFrames(2);
    EXPECT_EQ(g.character()->enemyTarget(), g.enemy(n - 1));
    const Vector3 arrow = g.character()->arrowTarget->forward();
    // A forward x above 0.99 means within about 8 degrees of the positive x axis.
    EXPECT_GT(arrow.x, 0.99f) << "it points toward the later one";
}

TEST(Counteract, AtTheClocksEndTheCharacterFallsAndAStrikeUnderWayNeverLands) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game9Fixture f({.hz = hz});
        f.LoadLevel();
        f.StartPlay();
        f.PinAllAway();
        const int shotsBefore = Shots();
        f.Pin(0, Pos(f.character()) + Vector3{1, 0, 0});
        // Waits for the strike to begin, not to land, so that the clock can run out in the middle
        // of it.
        f.game.RunUntil([&] { return f.character()->striking(); }, 2, "a strike to start");
        // A quarter second left: the strike's aim takes longer than that.
        f.control()->_clock.Reset(0.25f);
        f.game.RunUntil([&] { return f.control()->lossReported(); }, 2, "the time-out");
        EXPECT_EQ(Clock(f), "00:00");
        EXPECT_TRUE(f.character()->isDead());
        EXPECT_FALSE(f.character()->striking());
        EXPECT_TRUE(f.character()->GetComponent<RagdollControl>()->isRagdoll());
        f.RunUntilReviveOffer(5);
        // Noted once the offer is up. The ragdoll may still settle a little, so the check below
        // allows half a unit, far less than two seconds of steering would cover.
        const Vector3 fallen = Pos(f.character());
        f.Hold({1, 1});
        f.game.RunFor(2);
        EXPECT_EQ(f.control()->_currentEnemyDie, 0) << "the aim in progress was stopped";
        EXPECT_TRUE(f.enemy(0)->IsActive());
        EXPECT_LT(glm::length(Pos(f.character()) - fallen), 0.5f) << "the fallen character does not steer";
        EXPECT_EQ(f.losses(), 1);
        EXPECT_EQ(Shots() - shotsBefore, 1) << "one shot: the fall's";
        ASSERT_TRUE(f.Press("PanelRevive_Nothanks"));
        f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::GameOver; }, 5, "the final loss");
        // One more second, so that a late shot from the lose sequence would be counted.
        f.game.RunFor(1);
        EXPECT_EQ(Shots() - shotsBefore, 1) << "the lose sequence's fall adds no second shot";
    }
}

TEST(Counteract, AReviveAfterTheTimeOutGivesAboutTenSecondsAndKeepsTheOpponentsTakenOut) {
    Game9Fixture f;
    f.LoadLevel();
    f.StartPlay();
    f.PinAllAway();
    // One opponent is taken out before the time-out, so the revive has a count and a struck
    // opponent to keep.
    f.StrikeFirst(1);
    f.control()->_clock.Reset(0.3f);
    f.RunUntilReviveOffer(5);
    f.GrantRevive();
    // The tolerance covers the few frames that may pass between the grant and this check.
    EXPECT_NEAR(f.control()->remaining(), 10.0f, 0.1f);
    EXPECT_FALSE(f.character()->isDead());
    EXPECT_EQ(f.control()->_currentEnemyDie, 1);
    EXPECT_FALSE(f.enemy(0)->IsActive());
    const Vector3 start = Pos(f.character());
    f.Hold({-1, 0});
    f.game.RunFor(0.5);
    EXPECT_LT(Pos(f.character()).x, start.x - 1) << "steering again";
    // Together with the half second of steering this outlasts the ten seconds granted, so a second
    // loss must have been reported.
    f.game.RunFor(10);
    EXPECT_EQ(f.losses(), 2) << "the ten seconds run out as well";
}

TEST(Counteract, AGoalBeyondTheOpponentsCanNeverBeReachedAndTheLevelEndsByTheClock) {
    Game9Fixture f;
    // Two opponents, a goal of three and six seconds. The levels are replaced before LoadLevel,
    // which builds the level from them.
    Game9Def::Current().levels = {{2, 3, 6}};
    f.LoadLevel();
    f.StartPlay();
    f.StrikeFirst(2);
    // The limit of 8 leaves room for the six seconds of the clock to run out.
    f.RunUntilReviveOffer(8);
    EXPECT_NE(f.master()->TypeStateGame, TypeStateGame::GameWin);
    EXPECT_EQ(f.losses(), 1);
}

TEST(Counteract, ReachingTheGoalWinsAddsToTheWinsAndStopsEveryone) {
    Game9Fixture f;
    // Three opponents and a goal of two: the third is never struck, so it can show that the win
    // stops those who are left.
    Game9Def::Current().levels = {{3, 2, 20}};
    f.LoadLevel();
    f.StartPlay();
    f.StrikeFirst(2);
    // No frame is run after the second strike, so the win must be declared by the time the count
    // reaches the goal.
    EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::GameWin);
    EXPECT_TRUE(f.control()->IsStopTimer());
    EXPECT_EQ(PlayerPrefs::GetInt(Game9Control::kStageKey), 1);
    EXPECT_FALSE(f.enemy(2)->IsActive()) << "the last opponent stands still";
    const Vector3 won = Pos(f.character());
    f.Hold({1, 0});
    f.game.RunFor(1);
    EXPECT_LT(glm::length(Pos(f.character()) - won), 1e-3f);
    // The win shot: ten units from the character, looking at it.
    const Transform* cam = GameObject::Find("Main Camera")->transform();
    EXPECT_NEAR(glm::length(cam->position() - won), 10.0f, 0.05f);
    // The camera looks at a point 1.5 units above the character's position, and 0.999 allows it to
    // be off by about 2.6 degrees.
    const Vector3 toCharacter = glm::normalize(won + Vector3{0, 1.5f, 0} - cam->position());
    EXPECT_GT(glm::dot(cam->forward(), toCharacter), 0.999f);
}

TEST(Counteract, TheTimeAndSpeedBoostersAddBeforeAndDuringPlay) {
    Game9Fixture f({.ads = true});
    f.LoadLevel();
    const float time = Game9Def::Current().levels[0].time;
    // The authored speed is the base of the comparison below: 5 would become 5.75.
    const float speed = Game9Def::Current().character.speedMove;
    f.game.RunUntil([] { return Autopilot::IsShown("Booster_AddMoreTime"); }, 5, "the pre-game booster");
    ASSERT_TRUE(f.Press("Booster_AddMoreTime"));
    // There is no StartPlay here, because taking the pre-game booster starts play by itself.
    f.game.RunUntil([&] { return f.character()->_isActive; }, 5, "the booster to start play");
    EXPECT_NEAR(f.control()->remaining(), time + 10, 0.2f);
    f.game.RunFor(1.5);  // the next rewarded advertisement loads
    f.game.RunUntil([] { return Autopilot::IsShown("BoosterIngame_IncreaseSpeed"); }, 5, "the in-game booster");
    ASSERT_TRUE(f.Press("BoosterIngame_IncreaseSpeed"));
    EXPECT_FLOAT_EQ(f.character()->_speedMove, speed * 1.15f);
    f.game.RunFor(1.5);
    f.game.RunUntil([] { return Autopilot::IsShown("BoosterIngame_AddMoreTime"); }, 5, "the in-game booster");
    // Read right before the press, so that hardly any running time mixes with the ten seconds
    // added.
    const float before = f.control()->remaining();
    ASSERT_TRUE(f.Press("BoosterIngame_AddMoreTime"));
    EXPECT_NEAR(f.control()->remaining(), before + 10, 0.2f);
}

TEST(Counteract, CloudsDriftAndComeBackInAtTheFarSide) {
    Game9Fixture f;
    f.LoadLevel();
    const Vector2 clamp = Game9Def::Current().clouds.clampRange;
    CloudMove* cloud = GameObject::Find("Cloud_0")->GetComponent<CloudMove>();
    const float x0 = Pos(cloud).x;
    // Over one second the way equals the speed in number. Play has not been started, so the clouds
    // must drift without it.
    f.game.RunFor(1);
    EXPECT_NEAR(Pos(cloud).x - x0, cloud->_speed, 0.05f);
    EXPECT_GE(cloud->_speed, Game9Def::Current().clouds.speedRange.x);
    Vector3 p = Pos(cloud);
    // Just short of the high limit, so that the next steps carry the cloud across it: at a speed
    // of 0.6 one logic step covers 0.01, ten times the distance left.
    p.x = clamp.y - 0.001f;
    cloud->transform()->SetPosition(p);
    f.RunLogicFrames(2);
    EXPECT_LT(Pos(cloud).x, clamp.x + 1);
}

TEST(Counteract, BadTuningValuesWarnAndKeepPlayableOnes) {
    struct Case {
        const char* json;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"levels": []})", "levels"},
        {R"({"levels": [{"numberEnemy": 400, "goal": 2, "time": 20}]})", "numberEnemy"},
        {R"({"character": {"speedMove": -3}})", "speedMove"},
        {R"({"arena": {"rangeX": [5, -5]}})", "rangeX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The capture must be in place before Read, which logs the warnings.
        LogCapture log;
        const Game9Def d = Game9Def::Read(StageJson(Json::parse(c.json), "counteract.json"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        // The checks from here on run for each case, so one bad field must not spoil the others
        // either. The entry with 400 opponents has to come out at 40 or fewer.
        ASSERT_FALSE(d.levels.empty());
        EXPECT_LE(d.MostEnemies(), 40);
        EXPECT_GT(d.character.speedMove, 0);
        EXPECT_LT(d.arena.rangeX.x, d.arena.rangeX.y);
    }
    // The shipped levels can be won: every goal is at most its opponents.
    for (const LevelDef& l : Game9Def::Load().levels) EXPECT_LE(l.goal, l.numberEnemy);
}
