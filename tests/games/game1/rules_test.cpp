// The doll game's rules as a player meets them: the grace of a red light, the dying player's last
// moments, the clock, the revive, the first-timer's course, the map cycle.
#include "core/result/UIButtonRevive.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/game1/AIPlayer.h"
#include "tests/games/game1/Game1Fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Game1;

namespace {

/// Drawn frames a second a rule must not depend on: the same input each second gives the same result.
constexpr int kDrawnRates[] = {30, 60, 120};

std::vector<AIPlayer*> Runners() {
    return FindObjectsOfType<AIPlayer>();
}

/// Map scenes loaded beside the level (negative build indices).
std::vector<std::string> LoadedMaps() {
    // Names come out in the scene manager's own order, and the level's scene is left out because
    // its build index is not negative.
    std::vector<std::string> out;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        if (Scene* s = SceneManager::GetSceneAt(i); s && s->buildIndex() < 0) out.push_back(s->name());
    return out;
}

}  // namespace

TEST(RedLight, MovingInTheFirstQuarterSecondIsSafeAndMovingAfterItKills) {
    struct Case {
        const char* what;
        double waitAfterRed;  // seconds after the red light shows before the finger goes down
        double holdSeconds;
        bool dies;
    };
    // The first press lasts from 0 to 0.15 s after red, wholly inside the quarter second of grace.
    // The second goes down at 0.3 s, just past 0.25 s, so a short step is enough to kill.
    const Case cases[] = {
        {"a twitch right at the red light", 0.0, 0.15, false},
        {"a step once the light is armed", 0.3, 0.2, true},
        {"a step while the doll turns back", 3.0, 0.2, true},
    };
    // Each pairing of rate and case gets a fresh level, 3 x 3 = 9 loads, so a death in one case
    // cannot leak into the next.
    for (int hz : kDrawnRates)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << hz << " drawn frames a second");
            Game1Fixture f({.hz = hz});
            f.LoadLevel();
            f.StartPlay();
            f.RunUntilRed();
            f.game.RunFor(c.waitAfterRed);
            f.Hold({0, 1});
            f.game.RunFor(c.holdSeconds);
            f.Release();
            // The flag is read half a second after the finger lifts, so a death that registers
            // late would still fail the case that expects none.
            f.game.RunFor(0.5);
            EXPECT_EQ(f.player()->isWillDie, c.dies);
        }
}

TEST(RedLight, TheDyingPlayerKeepsControlForOneAndAHalfSecondsButDiesOnce) {
    Game1Fixture f;
    f.LoadLevel();
    int losses = 0;
    f.StartPlay();
    // Losses are counted from the signal rather than read from a flag, since a flag could not tell
    // one game over from two.
    f.master()->OnGameOver.Connect([&] { ++losses; });
    f.RunUntilArmed();
    f.Hold({0, 1});
    f.game.RunUntil([&] { return f.player()->isWillDie; }, 1, "the death to start");
    const float zAtShot = f.player()->transform()->position().z;
    // 1.2 s stays inside the 1.5 s the dying player has left, so the run is measured before the
    // fall. More than 4 units in that time means over 3.3 units a second.
    f.game.RunFor(1.2);
    const float zLate = f.player()->transform()->position().z;
    EXPECT_GT(zLate - zAtShot, 4.0f) << "still running in the last moments";
    // The clock running out while dying must not start a second death.
    f.ui()->_clock.Reset(0.05f);
    // The clock runs out about 1.25 s after the shot, while the player is still dying. The run
    // then goes on to 1.7 s, past the 1.5 s limit, so the player is down when checked.
    f.game.RunFor(0.5);
    EXPECT_TRUE(f.player()->isDie);
    const float zDown = f.player()->transform()->position().z;
    // The finger is still held here, so the unchanged position shows that input is ignored after
    // the fall, not that input stopped.
    f.game.RunFor(4);
    EXPECT_NEAR(f.player()->transform()->position().z, zDown, 0.01f) << "no moving once down";
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(f.control()->lossReported());
}

TEST(RedLight, ADyingPlayerWhoTouchesTheLineStillLoses) {
    Game1Fixture f;
    f.LoadLevel();
    f.StartPlay();
    f.RunUntilArmed();
    // Two metres short of the line: the last 1.5 s of running carries the player well over it.
    Transform* p = f.player()->transform();
    // Height is kept and just x and z are set. At the pace of more than 4 units in 1.2 s that the
    // test above expects, 2 units are covered well before the 1.4 s run ends.
    p->SetPosition({0, p->position().y, Game1Def::Current().finishZ - 2});
    f.Hold({0, 1});
    // Stopping at 1.4 s, just under 1.5 s, catches the player over the line but not yet down, the
    // moment when a win could wrongly be given.
    f.game.RunFor(1.4);
    EXPECT_TRUE(f.player()->isWillDie);
    EXPECT_GT(p->position().z, Game1Def::Current().finishZ);
    EXPECT_FALSE(f.player()->isWin);
    f.Release();
    // The loss can show in two ways: the state leaves Playing, or the revive offer comes up first.
    // Either ends the wait, and the checks below then rule out a win.
    f.game.RunUntil(
        [&] {
            return f.master()->TypeStateGame != TypeStateGame::Playing || UIButtonRevive::I()->isShowing();
        },
        8, "the loss");
    EXPECT_FALSE(f.player()->isWin);
    EXPECT_NE(f.master()->TypeStateGame, TypeStateGame::GameWin);
}

TEST(RedLight, TheClockAtZeroKillsThePlayerAndEveryRunnerStillOnTheField) {
    Game1Fixture f;
    f.LoadLevel();
    f.StartPlay();
    // Three runners already past the line.
    std::vector<AIPlayer*> runners = Runners();
    // Three runners are moved to the line below, so at least six leaves three or more on the field
    // for the clock to kill.
    ASSERT_GE(runners.size(), 6u);
    // The three stand side by side at x = -3, 0 and 3, exactly on the finish line.
    for (int k = 0; k < 3; ++k)
        runners[static_cast<size_t>(k)]->transform()->SetPosition(
            {-3.0f + 3.0f * k, 0, Game1Def::Current().finishZ});
    // The runners need a few frames to notice the line themselves. If they had not won before the
    // clock ran out, the counts below would mean nothing, hence the fatal check.
    f.game.RunFor(0.2);
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(runners[static_cast<size_t>(k)]->win);
    f.ui()->_clock.Reset(0.05f);
    f.game.RunFor(0.2);
    EXPECT_TRUE(f.player()->isWillDie);
    int dead = 0, finished = 0;
    // Runners are looked up afresh, while the total still comes from the list taken before the
    // deaths. With 20 runners, 3 finish and 17 must be dead.
    for (AIPlayer* r : Runners()) {
        dead += r->die ? 1 : 0;
        finished += r->win ? 1 : 0;
        // Exactly one of the two flags must be set: a runner that is both dead and finished fails,
        // and so does one that is neither.
        EXPECT_NE(r->die, r->win) << r->gameObject()->name;
    }
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(dead, static_cast<int>(runners.size()) - 3);
}

TEST(RedLight, AReviveAfterATimeOutGivesExactlyTenSeconds) {
    Game1Fixture f;
    f.LoadLevel();
    f.StartPlay();
    f.ui()->_clock.Reset(0.05f);
    f.RunUntilReviveOffer(8);
    EXPECT_FALSE(f.player()->IsGameRun);
    // The clock is already spent when the offer shows, so the 10 seconds read after the grant come
    // from the revive and not from time left over.
    EXPECT_LE(f.ui()->timeCountDown(), 0.0f);
    f.GrantRevive();
    EXPECT_FLOAT_EQ(f.ui()->timeCountDown(), 10.0f);
    EXPECT_TRUE(f.player()->IsGameRun);
    EXPECT_FALSE(f.player()->isWillDie);
    EXPECT_FALSE(f.control()->lossReported());
    f.game.RunFor(1);
    EXPECT_FALSE(f.player()->isWillDie) << "the revived player is not killed again by the old clock";
}

TEST(RedLight, APlayerWhoNeverWonGetsTheSlowerSongAndTheShorterCourse) {
    struct Case {
        bool wonBefore;
        float courseZ;
        float startA;
        float secondPitch;  // song speed after the first green phase
    };
    // In both rows the second speed is the starting one plus 0.2: 0.6 becomes 0.8 and 1.0 becomes
    // 1.2.
    const Case cases[] = {{false, 25, 0.6f, 0.8f}, {true, 0, 1.0f, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wonBefore ? "won before" : "never won");
        Game1Fixture f({.wonBefore = c.wonBefore});
        f.LoadLevel();
        EXPECT_FLOAT_EQ(f.doll()->_allGame->position().z, c.courseZ);
        EXPECT_FLOAT_EQ(f.doll()->_startA, c.startA);
        f.StartPlay();
        // Two frames of play are enough for `a` to move on to the next phase's speed, while
        // `_startA` was checked before play began.
        f.game.RunFrames(2);
        EXPECT_FLOAT_EQ(f.doll()->a, c.secondPitch);
    }
}

TEST(RedLight, GreenPhasesShortenAsTheSongSpeedsUp) {
    Game1Fixture f;
    f.LoadLevel();
    f.StartPlay();
    std::vector<float> greens;
    // Starting as not red keeps the opening green out of the list, because a length is recorded
    // just on the change from red to green.
    bool wasRed = false;
    // Record the length of each green phase as it starts (the song speed is already the next one's).
    f.game.RunUntil(
        [&] {
            const bool red = f.doll()->animcor;
            // The timer is read on the first green frame seen, when it has hardly run down. The
            // 0.02 s tolerance below covers about one frame at 60 a second.
            if (wasRed && !red) greens.push_back(f.doll()->mytimer);
            wasRed = red;
            return greens.size() == 3;
        },
        40, "three returns to green");
    ASSERT_EQ(greens.size(), 3u);
    // The length is 3.1 s divided by the song speed, which rises by 0.2 a phase: about 2.58 s,
    // then 2.21 s, then 1.94 s.
    EXPECT_NEAR(greens[0], 3.1f / 1.2f, 0.02f);
    EXPECT_NEAR(greens[1], 3.1f / 1.4f, 0.02f);
    EXPECT_NEAR(greens[2], 3.1f / 1.6f, 0.02f);
}

TEST(RedLight, TheMapChangesOnEachVisitInAFixedCycle) {
    Game1Fixture f({.countPlay = 0});
    const std::vector<std::string>& maps = Game1Def::Current().maps;
    ASSERT_EQ(maps.size(), 3u);
    std::vector<std::string> seen;
    // Four visits to three maps make the last one show the wrap back to the first. One fixture
    // serves them all, so the stored visit count carries over from load to load.
    for (int visit = 0; visit < 4; ++visit) {
        f.LoadLevel();
        f.game.RunFrames(3);
        const std::vector<std::string> loaded = LoadedMaps();
        // Exactly one map also shows that the map of the previous visit was unloaded.
        ASSERT_EQ(loaded.size(), 1u) << "visit " << visit;
        seen.push_back(loaded.front());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{maps[0], maps[1], maps[2], maps[0]}));
    EXPECT_EQ(PlayerPrefs::GetInt("Count_Play"), 4);
}

TEST(RedLight, AnEmptyMapListPlaysWithoutAMap) {
    Game1Fixture f;
    // The list has to be emptied before the load, because the map is chosen while the level comes
    // up.
    Game1Def::Current().maps.clear();
    f.LoadLevel();
    f.game.RunFrames(3);
    EXPECT_TRUE(LoadedMaps().empty());
    EXPECT_TRUE(f.game.log().Contains(LogLevel::Warning, "no maps"));
    f.StartPlay();
    EXPECT_TRUE(f.player()->IsGameRun);
}
