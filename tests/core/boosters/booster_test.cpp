// Boosters: a pre-game tile and an in-game tile of a small test booster, granted only on a reward, once,
// with their placement and analytics; the start-with-booster flag hides the in-game tile.
#include "core/boosters/BoosterKit.h"
#include "core/boosters/UIHolderBooster.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/result/EndOfLevelFixture.h"

#include <gtest/gtest.h>

using Show = ScriptedMediationAds::ShowAnswer;

namespace {

// Counts how often it is applied. Its name feeds the tile's object name, the advertisement
// placement and the analytics value that the tests look for, so changing "IncreaseSpeed" breaks
// those lookups.
class TestSpeedBooster : public Booster {
public:
    int applied = 0;
    bool flagsStart = false;
    std::string GetName() override { return "IncreaseSpeed"; }
    void Active() override {
        ++applied;
        // The flag is static, so it is seen by the in-game tile without any link between the two
        // boosters.
        if (flagsStart) GamePlayControl::IsStartWithBooster = true;
    }
};

class TestSpeedIngame : public BoosterIngame {
public:
    int applied = 0;

protected:
    void Booster() override {
        // The base step runs first, so the count comes on top of the normal handling and does not
        // replace it.
        BoosterIngame::Booster();
        ++applied;
    }
};

/// A level scene with a start screen holding the pre-game tile and a hidden in-game panel with its twin.
struct BoosterLevel : EndOfLevelFixture {
    // The tiles are built inside the scene's builder, which also fills the pointers below. Each
    // run of the builder therefore points them at the new scene's objects, and a test must read
    // them again after entering a level.
    explicit BoosterLevel(Show rewarded) : EndOfLevelFixture({.rewarded = rewarded}) {
        game.engine().RegisterScene(2, "Level0", [this](Scene& s) {
            BuildTestLevel(s);
            Canvas* canvas = Canvas::Create("Screens");
            const BoosterButtonDef look = BoosterButtonDef::Load();
            RectTransform* holder = RectTransform::Create("Boosters", canvas->transform());
            holder->Stretch();
            pre = BoosterKit::AddPreGameBooster<TestSpeedBooster>(holder->transform(), "\u26A1", "SPEED",
                                                                  {0, -300}, look);
            button = pre->GetComponent<UIButtonBooster>();
            button->onSuccess.push_back([this] { ++successes; });
            RectTransform* panel = RectTransform::Create("PanelInGame", canvas->transform());
            panel->Stretch();
            inGamePanel = panel->gameObject();
            ingame = BoosterKit::AddInGameBooster<TestSpeedIngame>(panel->transform(), "IncreaseSpeed",
                                                                   "\u26A1", "SPEED", {-300, 600}, look);
            // The panel is hidden once its tile is in place, so the in-game offer only comes up
            // when a test calls OpenInGamePanel.
            panel->gameObject()->SetActive(false);
        });
        EnterLevel(0);
    }
    void OpenInGamePanel() {
        inGamePanel->SetActive(true);
        // Gives the tile frames to run its own start-up, in which it may hide itself, before a
        // test looks at it.
        game.RunFrames(2);
    }

    // The scene owns these objects; the fixture only observes them.
    TestSpeedBooster* pre = nullptr;
    UIButtonBooster* button = nullptr;
    TestSpeedIngame* ingame = nullptr;
    GameObject* inGamePanel = nullptr;
    int successes = 0;
};

}  // namespace

TEST(Boosters, APreGameBoosterAppliesOnlyOnARewardThenHidesTheOffers) {
    // In both cases the advertisement plays to its end. Only the reward differs, so the booster
    // must depend on the reward and not on the advertisement being closed.
    for (Show answer : {Show::Complete, Show::CompleteWithoutReward}) {
        const bool rewarded = answer == Show::Complete;
        BoosterLevel f(answer);
        ASSERT_TRUE(f.Press("Booster_IncreaseSpeed"));
        EXPECT_EQ(f.Requests("rewarded_call_show", "GetBooster_IncreaseSpeed"), 1);
        EXPECT_EQ(f.pre->applied, rewarded ? 1 : 0);
        EXPECT_EQ(f.successes, rewarded ? 1 : 0);
        EXPECT_EQ(UIHolderBooster::I()->gameObject()->activeSelf(), !rewarded);
        // The click is logged with the grant and not with the tap: an advertisement without a
        // reward leaves the count at 0 although the button was pressed.
        EXPECT_EQ(f.Clicks("Booster_IncreaseSpeed"), rewarded ? 1 : 0);
        EXPECT_EQ(f.Count("Booster", "Booster", "99_Test_IncreaseSpeed"), rewarded ? 1 : 0);
        if (!rewarded) {
            // Nothing granted: the tile can be tapped again.
            EXPECT_TRUE(f.Interactable("Booster_IncreaseSpeed"));
            f.sdk->rewardedScript.showAnswer = Show::Complete;
            f.game.RunFor(1);  // the next rewarded advertisement loads
            ASSERT_TRUE(f.Press("Booster_IncreaseSpeed"));
            // The total is 1 because the first, unrewarded attempt added nothing.
            EXPECT_EQ(f.pre->applied, 1);
        }
    }
}

TEST(Boosters, AnInGameBoosterIsTakenOncePerScene) {
    // With Manual the advertisement stays open until the test grants the reward and closes it, so
    // the second tap falls while the first request is still pending.
    BoosterLevel f(Show::Manual);
    f.gm()->StartGame();
    UIHolderBooster::I()->Hide();  // as the start button does
    f.OpenInGamePanel();
    f.DoubleTap("BoosterIngame_IncreaseSpeed");
    EXPECT_EQ(f.sdk->rewardedScript.showRequests, 1);
    f.sdk->GrantReward();
    f.sdk->Close(AdFormat::Rewarded);
    f.game.RunFrames(2);
    EXPECT_EQ(f.ingame->applied, 1);
    EXPECT_TRUE(f.ingame->used());
    EXPECT_FALSE(f.ingame->gameObject()->activeSelf());
    EXPECT_EQ(f.Clicks("Booster_IncreaseSpeed"), 1);
    EXPECT_EQ(f.Count("Booster", "Booster", "99_Test_IncreaseSpeed"), 1);

    // A revive brings nothing back.
    f.gm()->GameOver();
    // The revive's advertisement has to finish by itself, so the answer is switched from Manual
    // before the next one is pressed.
    f.sdk->rewardedScript.showAnswer = Show::Complete;
    f.game.RunFor(1);  // the next rewarded advertisement loads
    ASSERT_TRUE(f.Press(UIButtonRevive::kPlacementAccept));
    EXPECT_FALSE(f.ingame->gameObject()->activeSelf());
}

TEST(Boosters, AnInGameBoosterWithoutARewardStaysOnOffer) {
    // The in-game tile must survive an unrewarded advertisement: nothing applied, nothing logged,
    // and the button open to another tap.
    BoosterLevel f(Show::CompleteWithoutReward);
    f.OpenInGamePanel();
    ASSERT_TRUE(f.Press("BoosterIngame_IncreaseSpeed"));
    EXPECT_EQ(f.ingame->applied, 0);
    EXPECT_TRUE(f.Interactable("BoosterIngame_IncreaseSpeed"));
    EXPECT_EQ(f.Count("Booster", "Booster", "99_Test_IncreaseSpeed"), 0);
}

TEST(Boosters, APreGameBoosterThatSetsTheStartFlagHidesTheInGameTile) {
    for (bool flags : {false, true}) {
        BoosterLevel f(Show::Complete);
        f.pre->flagsStart = flags;
        ASSERT_TRUE(f.Press("Booster_IncreaseSpeed")) << flags;
        // The pre-game booster sets the flag before the game starts, so StartGame must leave it
        // alone for the in-game tile to see it when the panel opens.
        f.gm()->StartGame();
        f.OpenInGamePanel();
        EXPECT_EQ(f.ingame->gameObject()->activeSelf(), !flags) << flags;
        if (!flags) {
            // The two stack: the in-game twin applies on top of the pre-game one.
            f.game.RunFor(1);  // the next rewarded advertisement loads
            ASSERT_TRUE(f.Press("BoosterIngame_IncreaseSpeed"));
            EXPECT_EQ(f.pre->applied + f.ingame->applied, 2);
        }
    }
}

TEST(Boosters, TheStartFlagIsClearedWhenTheNextLevelStarts) {
    BoosterLevel f(Show::Complete);
    // Set by hand, as if left over from an earlier level. Being static, it survives the scene
    // change unless entering the level clears it; if it stayed set, the in-game tile would be
    // hidden in a level started without a booster.
    GamePlayControl::IsStartWithBooster = true;
    f.EnterLevel(0);
    EXPECT_FALSE(GamePlayControl::IsStartWithBooster);
    f.OpenInGamePanel();
    EXPECT_TRUE(f.ingame->gameObject()->activeSelf());
}
