// From start-up to the result scene: the loading sequence, a level's states, progression and analytics.
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "core/GamePlayControl.h"
#include "core/SceneKit.h"
#include "core/Static.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"
#include "ui/UIAllGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Counts each lifecycle hook, so a test can tell a step that was ignored from one that ran twice.
// duringGameOver runs inside the loss hook and lets a test call back into the GameMaster before
// GameOver has returned.
class TestGame : public GamePlayControl {
public:
    int inits = 0, actives = 0, wins = 0, overs = 0, reloads = 0;
    std::function<void()> duringGameOver;
    std::string GetGameName() override { return "99_Test"; }

protected:
    void OnInit() override { ++inits; }
    void OnActive() override { ++actives; }
    void OnGameWin() override { ++wins; }
    void OnGameOver() override {
        ++overs;
        // Most tests leave the function empty, and calling an empty std::function throws.
        if (duringGameOver) duringGameOver();
    }
    void OnReloadGame() override { ++reloads; }
};

struct FlowFixture {
    HeadlessEngine game;
    ScriptedServices services = ScriptedServices::Install();

    // Game scenes take build indexes from 2 upwards, so the default of three gives scenes 2, 3 and
    // 4. Level n of the default list is scene n + 2.
    explicit FlowFixture(int gameScenes = 3) {
        StartLiveOps();
        game.engine().RegisterScene(SceneKit::kLoadingScene, "Loading", SceneKit::BuildLoadingScene);
        game.engine().RegisterScene(SceneKit::kResultScene, "Result",
                                    [](Scene&) { SceneKit::AddGameMaster(false); });
        for (int i = 0; i < gameScenes; ++i)
            game.engine().RegisterScene(2 + i, "Game" + std::to_string(i), [](Scene&) {
                SceneKit::AddGameMaster(true);
                GameObject::Create("Controller")->AddComponent<TestGame>();
            });
    }
    int ActiveIndex() const { return SceneManager::GetActiveScene()->buildIndex(); }
    TestGame* Controller() const { return FindObjectOfType<TestGame>(); }
    /// Loads a game scene directly (skipping the loading sequence) and waits for its first frame.
    void EnterGame(int index) {
        game.LoadScene(index, "Game" + std::to_string(index - 2), [](Scene&) {
            SceneKit::AddGameMaster(true);
            GameObject::Create("Controller")->AddComponent<TestGame>();
        });
        // This route skips the loading sequence, so the persistent managers have to be asked for
        // here.
        SceneKit::EnsurePersistentManagers();
        game.RunFrames(1);
    }
    // Tells only whether at least one such event was logged. A duplicate goes unnoticed, so tests
    // that care about repeats compare the number of events instead.
    bool HasEvent(const std::string& name, const std::string& param, const std::string& value) const {
        for (const auto& e : services.analytics->events())
            if (e.name == name && e.Param(param) == value) return true;
        return false;
    }
};

}  // namespace

TEST(GameFlow, StartUpLoadsTheStoredLevelBehindTheCoverAndHoldsTheFirstLoadLonger) {
    FlowFixture f;
    auto op = SceneManager::LoadSceneAsync(SceneKit::kLoadingScene);
    f.game.RunUntil([&] { return op->isDone; }, 1, "the loading scene");
    // Set once the loading scene is up and before it moves on, so the sequence reads it when
    // choosing the scene: level 1 is build index 3.
    DataManager::I()->GameData.Level = 1;  // the stored level is the second of the list
    const double start = Time::realtimeSinceStartup;
    f.game.RunUntil([&] { return f.ActiveIndex() == 3; }, 15, "the stored level's scene");
    const double loaded = Time::realtimeSinceStartup - start;
    // 5.5 + 0.5 s of loading scene, 0.25 s of cover, then one more second on the first load.
    EXPECT_GE(loaded, 7.2);
    EXPECT_LT(loaded, 7.6);
    UIAllGame* ui = UIAllGame::I();
    ASSERT_NE(ui, nullptr);
    // Touches stay blocked when the scene arrives and are released only afterwards, so the player
    // cannot tap through the cover.
    EXPECT_TRUE(ui->touchBlocked());
    f.game.RunUntil([&] { return !ui->touchBlocked(); }, 2, "the touch blocker to lift");
    EXPECT_FALSE(ui->_loadingScene->gameObject()->activeSelf());
    EXPECT_EQ(GameMaster::I()->TypeStateGame, TypeStateGame::Lobby);
    EXPECT_EQ(f.Controller()->inits, 1);
    EXPECT_TRUE(Static::IsInGame);
}

TEST(GameFlow, AWinAdvancesTheLevelLogsItAndGoesToTheResultScene) {
    FlowFixture f;
    f.EnterGame(2);
    GameMaster* gm = GameMaster::I();
    gm->StartGame();
    EXPECT_EQ(gm->TypeStateGame, TypeStateGame::Playing);
    EXPECT_EQ(f.Controller()->actives, 1);
    EXPECT_TRUE(f.HasEvent("Game_Start", "GameName", "99_Test"));
    EXPECT_TRUE(f.HasEvent("Level_Start", "Level", "0"));
    // HasEvent cannot see a repeated event, so the size of the log is kept to show that the second
    // StartGame adds nothing.
    const size_t logged = f.services.analytics->events().size();
    gm->StartGame();  // a second tap on a start button still fading out
    EXPECT_EQ(f.Controller()->actives, 1) << "the running level is not started again";
    EXPECT_EQ(f.services.analytics->events().size(), logged) << "nor logged twice";

    gm->GameWin();
    EXPECT_EQ(gm->TypeStateGame, TypeStateGame::GameWin);
    EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Win);
    EXPECT_EQ(gm->LEVEL(), 1);
    EXPECT_TRUE(DataManager::I()->GameData.CheckRoundPass(0));
    // The event carries the level that was won, 0, although LEVEL() has already moved on to 1.
    EXPECT_TRUE(f.HasEvent("Level_Completed", "Level", "0"));
    gm->GameWin();  // outside Playing: nothing
    EXPECT_EQ(gm->LEVEL(), 1);

    gm->LoadResult();
    EXPECT_TRUE(UIAllGame::I()->touchBlocked());
    f.game.RunUntil([&] { return f.ActiveIndex() == SceneKit::kResultScene; }, 3, "the result scene");
    // The instance is looked up afresh because the result scene adds its own GameMaster; gm came
    // from the scene that has been left. The stored level is now 1, which leads to scene 3.
    GameMaster::I()->LoadGame(0);
    f.game.RunUntil([&] { return f.ActiveIndex() == 3; }, 3, "the next level's scene");
}

TEST(GameFlow, WinningTheLastLevelStartsTheNextRound) {
    FlowFixture f;
    f.EnterGame(2);
    // With a list of two scenes, level 1 is the last one. Winning it wraps the level to 0 and
    // raises the round from 0 to 1.
    GameConfig::I()->SetGameSceneIDs({2, 3});
    GameMaster* gm = GameMaster::I();
    gm->SetLEVEL(1);
    gm->StartGame();
    gm->GameWin();
    EXPECT_EQ(gm->LEVEL(), 0);
    EXPECT_EQ(gm->ROUND(), 1);
    EXPECT_TRUE(Static::DetectJustLastRound);
    // A win counts only while playing, so the state is put back by hand. This time level 0 of two
    // is won, which ends no round, and the flag must drop again.
    gm->TypeStateGame = TypeStateGame::Playing;
    gm->GameWin();
    EXPECT_FALSE(Static::DetectJustLastRound);
}

TEST(GameFlow, TheTrackingNumberCountsEveryPass) {
    FlowFixture f;
    f.EnterGame(2);
    ASSERT_EQ(GameConfig::I()->GameSceneIDs().size(), 19u);
    GameMaster::I()->SetLEVEL(3);
    GameMaster::I()->SetROUND(2);
    // Two full rounds of 19 levels plus level 3: 2 * 19 + 3 = 41.
    EXPECT_EQ(GameMaster::I()->GetLevelTracking(), 41);
}

TEST(GameFlow, ALossWithoutAReviveOfferIsFinalAndLaterReportsChangeNothing) {
    FlowFixture f;
    f.EnterGame(2);
    GameMaster* gm = GameMaster::I();
    int overEvents = 0;
    gm->OnGameOver.Connect([&] { ++overEvents; });
    gm->StartGame();
    gm->GameOver();
    EXPECT_EQ(gm->TypeStateGame, TypeStateGame::GameOver);
    EXPECT_EQ(Static::TypeGameResult, TypeGameResult::Lose);
    EXPECT_EQ(f.Controller()->overs, 1);
    EXPECT_FALSE(DataManager::I()->GameData.CheckRoundPass(0));
    // CheckRoundPass is false for an unplayed level as well, so the key itself has to be looked up
    // to show that the loss was recorded.
    EXPECT_TRUE(DataManager::I()->GameData.RoundsPass.ContainsKey(0));
    EXPECT_TRUE(f.HasEvent("Game_Failed", "GameName", "99_Test"));
    // Both reports arrive after the loss is final. Neither may raise the event again, call the
    // controller again or advance the level.
    gm->GameOver();
    gm->GameWin();
    EXPECT_EQ(overEvents, 1);
    EXPECT_EQ(f.Controller()->overs, 1);
    EXPECT_EQ(gm->LEVEL(), 0);
}

TEST(GameFlow, ASceneThatCannotLoadFallsBackToTheFirstLevelInsteadOfHanging) {
    FlowFixture f;
    // Entering scene 3 and storing level 4 makes the fallback visible, since both the active scene
    // and the stored level have to change to reach the first level.
    f.EnterGame(3);
    GameMaster::I()->SetLEVEL(4);
    UIAllGame* ui = UIAllGame::I();
    ui->DisableTouchUI();
    // No scene is registered under 77, so the load fails while the touch blocker is already up.
    // Without the fallback the blocker would never lift.
    ui->LoadScene(77);
    f.game.RunUntil([&] { return f.ActiveIndex() == 2; }, 5, "the first level after the failed load");
    f.game.RunUntil([&] { return !ui->touchBlocked(); }, 3, "the blocker to lift");
    f.game.RunFor(0.5);
    EXPECT_FALSE(ui->_loadingScene->gameObject()->activeSelf());
    EXPECT_EQ(DataManager::I()->GameData.Level, 0);
    EXPECT_TRUE(f.game.log().Contains(LogLevel::Error, "Scene 77 could not be loaded"));
}

TEST(GameFlow, ALateReportDuringTheFinalLossIsIgnored) {
    FlowFixture f;
    f.EnterGame(2);
    GameMaster* gm = GameMaster::I();
    // The win is reported from within OnGameOver, while GameOver is still running. It must be
    // refused at that point already, or one game would count as both lost and won.
    f.Controller()->duringGameOver = [gm] { gm->GameWin(); };  // an actor still running reports a win
    gm->StartGame();
    gm->GameOver();
    EXPECT_EQ(gm->TypeStateGame, TypeStateGame::GameOver);
    EXPECT_EQ(gm->LEVEL(), 0);
    EXPECT_EQ(f.Controller()->wins, 0);
}
