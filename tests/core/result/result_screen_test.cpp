// The result scene: which panel shows, every payout and its placement, retry and move on, the final
// reward panel after the last level, the lose variants, and buttons that act once.
#include "core/result/CoinTotalText.h"
#include "core/result/ResultScreenControl.h"
#include "engine/ui/Text.h"
#include "tests/core/result/EndOfLevelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using Show = ScriptedMediationAds::ShowAnswer;

namespace {

// A name that finds no object counts as hidden, just like an inactive object, so a check for "not
// visible" is worth most beside a check that its counterpart is visible.
bool Visible(const char* name) {
    GameObject* g = GameObject::Find(name);
    return g && g->activeInHierarchy();
}

// Looked up afresh on each call, because a scene load replaces the screen and a kept pointer would
// refer to the old one.
ResultScreenControl* Screen() {
    return FindObjectOfType<ResultScreenControl>();
}

}  // namespace

// Goes the whole way from playing level 0 to the next level, so it also covers the hand-over from
// the level scene to the result scene.
TEST(ResultScreen, AWonLevelEndsOnTheWinPanelAndItsClaimsPayAndMoveOn) {
    struct Case {
        const char* button;
        Show rewarded;
        int64_t paid;
        const char* request;  // the funnel step asked for with the button's placement
    };
    // The plain claim pays 1000 and asks for an interstitial. The larger one asks for a rewarded
    // ad and pays three times as much.
    const Case cases[] = {
        {"PanelWin_ClaimDefault", Show::Complete, 1000, "inters_call_show"},
        {"PanelWin_ClaimMore", Show::Complete, 3000, "rewarded_call_show"},
    };
    // A fresh fixture for each row restarts the click and request counts, so a count of 1 below
    // belongs to this row's single press.
    for (const Case& c : cases) {
        EndOfLevelFixture f({.rewarded = c.rewarded});
        f.EnterLevel(0);
        f.gm()->StartGame();
        f.gm()->GameWin();
        f.gm()->LoadResult();
        ASSERT_TRUE(f.WaitForScene(SceneKit::kResultScene)) << c.button;
        f.game.RunFor(0.5);
        EXPECT_TRUE(Visible("PanelWin")) << c.button;
        EXPECT_TRUE(Visible("ObjectWin")) << c.button;
        EXPECT_FALSE(Visible("PanelLose")) << c.button;
        // Taken just before the press, so the comparison measures the claim's payment alone.
        const int64_t before = f.coins();

        ASSERT_TRUE(f.Press(c.button)) << c.button;
        EXPECT_EQ(f.coins(), before + c.paid) << c.button;
        EXPECT_EQ(f.Clicks(c.button), 1) << c.button;
        EXPECT_EQ(f.Requests(c.request, c.button), 1) << c.button;
        // Level n lives in scene n + 2: winning level 0 leads to level 1, which is scene 3.
        EXPECT_TRUE(f.WaitForScene(3)) << c.button << ": the next level";
        EXPECT_EQ(f.gm()->LEVEL(), 1) << c.button;
    }
}

// The ad runs to its end but grants nothing. The claim must then count no click, stay in the
// result scene and release its lock on both buttons.
TEST(ResultScreen, ARewardedClaimWithoutARewardPaysNothingAndLeavesTheButtonsUsable) {
    EndOfLevelFixture f({.rewarded = Show::CompleteWithoutReward});
    f.EnterResult(TypeGameResult::Win);
    ASSERT_TRUE(f.Press("PanelWin_ClaimMore"));
    f.game.RunFor(1);
    EXPECT_EQ(f.coins(), 0);
    EXPECT_EQ(f.Clicks("PanelWin_ClaimMore"), 0);
    EXPECT_EQ(f.ActiveIndex(), SceneKit::kResultScene);
    EXPECT_TRUE(f.Interactable("PanelWin_ClaimMore"));
    EXPECT_TRUE(f.Interactable("PanelWin_ClaimDefault"));
    // Pressing the other button shows that the lock is really gone. The total is exactly 1000
    // because the failed claim added nothing.
    ASSERT_TRUE(f.Press("PanelWin_ClaimDefault"));
    EXPECT_EQ(f.coins(), 1000);
}

TEST(ResultScreen, TheLosePanelRetriesTheSameLevelOrMovesOn) {
    struct Case {
        bool passWhenLose;
        const char* button;
        int levelAfter;
        const char* request;
    };
    // The switch swaps which way out costs a rewarded ad. When it is off, retrying goes with an
    // interstitial and moving on needs the reward; when it is on, it is the other way round. Each
    // row starts at level 1, so 1 afterwards means a retry and 2 means moving on.
    const Case cases[] = {
        {false, "PanelLose_Retry", 1, "inters_call_show"},
        {false, "PanelLose_Next", 2, "rewarded_call_show"},
        {true, "PanelLose_RetryReward", 1, "rewarded_call_show"},
        {true, "PanelLose_LoseIt", 2, "inters_call_show"},
    };
    for (const Case& c : cases) {
        EndOfLevelFixture f;
        // Set before the result scene is entered, because the panel keeps the variant it came up
        // with.
        EndOfLevelFixture::SetPassLevelWhenLose(c.passWhenLose);
        f.EnterLevel(1);
        f.EnterResult(TypeGameResult::Lose);
        EXPECT_TRUE(Visible("PanelLose")) << c.button;
        EXPECT_TRUE(Visible("ObjectLose")) << c.button;
        EXPECT_FALSE(Visible("PanelWin")) << c.button;
        ASSERT_TRUE(f.Press(c.button)) << c.button;
        EXPECT_EQ(f.Clicks(c.button), 1) << c.button;
        EXPECT_EQ(f.Requests(c.request, c.button), 1) << c.button;
        EXPECT_TRUE(f.WaitForScene(2 + c.levelAfter)) << c.button;
        EXPECT_EQ(f.gm()->LEVEL(), c.levelAfter) << c.button;
        // Neither way out of a lost level pays coins.
        EXPECT_EQ(f.coins(), 0) << c.button;
    }
}

TEST(ResultScreen, TheLosePanelShowsExactlyTheVariantOfTheRemoteSwitch) {
    for (bool pass : {false, true}) {
        EndOfLevelFixture f;
        EndOfLevelFixture::SetPassLevelWhenLose(pass);
        f.EnterResult(TypeGameResult::Lose);
        EXPECT_EQ(Visible("LoseLevelPass"), pass) << pass;
        EXPECT_EQ(Visible("LoseLevelNotPass"), !pass) << pass;
        EXPECT_EQ(Visible("PanelLose_LoseIt"), pass) << pass;
        EXPECT_EQ(Visible("PanelLose_Retry"), !pass) << pass;
        // Changing the switch later does not change the screen already up.
        EndOfLevelFixture::SetPassLevelWhenLose(!pass);
        // A few frames give a screen that polled the switch the chance to change, which it must
        // not do.
        f.game.RunFrames(3);
        EXPECT_EQ(Visible("LoseLevelPass"), pass) << pass;
    }
}

TEST(ResultScreen, AfterTheLastLevelTheFirstClaimOpensTheFinalPanelWhoseClaimStartsTheNextRound) {
    // With two levels, index 1 is the last one, so winning it ends the round.
    EndOfLevelFixture f({.levels = 2});
    f.EnterLevel(1);
    f.gm()->StartGame();
    f.gm()->GameWin();
    // The first claim depends on this flag: with it set, the final panel opens in the same scene
    // instead of the next level loading.
    ASSERT_TRUE(Static::DetectJustLastRound);
    f.gm()->LoadResult();
    ASSERT_TRUE(f.WaitForScene(SceneKit::kResultScene));
    f.game.RunFor(0.5);

    ASSERT_TRUE(f.Press("PanelWin_ClaimMore"));
    EXPECT_EQ(f.coins(), 3000);
    f.game.RunFor(0.5);
    EXPECT_TRUE(Visible("PanelFinal"));
    EXPECT_TRUE(Visible("ObjectReward"));
    EXPECT_FALSE(Visible("PanelWin"));
    EXPECT_FALSE(Visible("ObjectWin"));
    // The flag is already cleared while the final panel is up, before its own claim is pressed.
    EXPECT_FALSE(Static::DetectJustLastRound);
    EXPECT_EQ(f.ActiveIndex(), SceneKit::kResultScene);

    ASSERT_TRUE(f.Press("PanelFinal_ClaimDefault"));
    // The two claims add up: 3000 from the win panel and 1000 from the final one.
    EXPECT_EQ(f.coins(), 4000);
    EXPECT_EQ(f.Clicks("PanelFinal_ClaimDefault"), 1);
    EXPECT_TRUE(f.WaitForScene(2));
    EXPECT_EQ(f.gm()->LEVEL(), 0);
    EXPECT_EQ(f.gm()->ROUND(), 1);
}

TEST(ResultScreen, OnTheLastLevelNextOpensTheFinalPanelAndLoseItSkipsIt) {
    struct Case {
        const char* button;
        bool pass;
        bool finalPanel;
    };
    // On the last level the rewarded way on still leads to the final panel, while the interstitial
    // way goes straight to the next round.
    const Case cases[] = {{"PanelLose_Next", false, true}, {"PanelLose_LoseIt", true, false}};
    for (const Case& c : cases) {
        EndOfLevelFixture f({.levels = 2});
        EndOfLevelFixture::SetPassLevelWhenLose(c.pass);
        f.EnterLevel(1);
        f.EnterResult(TypeGameResult::Lose);
        ASSERT_TRUE(f.Press(c.button)) << c.button;
        // Round and level move on with the press itself, before the final panel is claimed, so
        // that claim only has to pay and load the scene.
        EXPECT_EQ(f.gm()->ROUND(), 1) << c.button;
        EXPECT_EQ(f.gm()->LEVEL(), 0) << c.button;
        if (c.finalPanel) {
            f.game.RunFor(0.5);
            EXPECT_TRUE(Visible("PanelFinal")) << c.button;
            ASSERT_TRUE(f.Press("PanelFinal_ClaimMore")) << c.button;
            EXPECT_EQ(f.coins(), 3000) << c.button;
        }
        EXPECT_TRUE(f.WaitForScene(2)) << c.button;
    }
}

TEST(ResultScreen, ADoubleTapActsOnce) {
    struct Case {
        const char* button;
        TypeGameResult result;
        bool pass;
        Show interstitial, rewarded;
        AdFormat format;
    };
    // Ads that stay open until closed: the second tap lands while the first is still waiting for them.
    const Case cases[] = {
        {"PanelLose_LoseIt", TypeGameResult::Lose, true, Show::Manual, Show::Manual, AdFormat::Interstitial},
        {"PanelLose_Next", TypeGameResult::Lose, false, Show::Manual, Show::Manual, AdFormat::Rewarded},
        {"PanelWin_ClaimDefault", TypeGameResult::Win, false, Show::Manual, Show::Manual,
         AdFormat::Interstitial},
        {"PanelWin_ClaimMore", TypeGameResult::Win, false, Show::Manual, Show::Manual, AdFormat::Rewarded},
    };
    for (const Case& c : cases) {
        EndOfLevelFixture f({.levels = 5, .interstitial = c.interstitial, .rewarded = c.rewarded});
        EndOfLevelFixture::SetPassLevelWhenLose(c.pass);
        f.EnterLevel(1);
        f.EnterResult(c.result);
        f.DoubleTap(c.button);
        EXPECT_EQ(f.sdk->Script(c.format).showRequests, 1) << c.button;
        EXPECT_TRUE(Screen()->buttonsLocked()) << c.button;
        // Calls straight to the handlers are refused as well while the first answer is due.
        Screen()->LoseIt_OnClick();
        Screen()->ClaimRewardWin_OnClick();
        // The reward must be granted before the ad closes, since a rewarded ad that ends without
        // one pays nothing.
        if (c.format == AdFormat::Rewarded) f.sdk->GrantReward();
        f.sdk->Close(c.format);
        f.game.RunFrames(2);
        EXPECT_EQ(f.Clicks(c.button), 1) << c.button;
        // The lose rows go from level 1 to level 2, which is scene 4, and pay nothing. The win
        // rows stay at level 1, so scene 3 loads, and they pay 1000 or 3000 once.
        const bool movesOn = c.result == TypeGameResult::Lose;
        EXPECT_EQ(f.gm()->LEVEL(), movesOn ? 2 : 1) << c.button;
        EXPECT_EQ(f.coins(), movesOn ? 0 : (c.format == AdFormat::Rewarded ? 3000 : 1000)) << c.button;
        EXPECT_TRUE(f.WaitForScene(movesOn ? 4 : 3)) << c.button;
    }
}

TEST(ResultScreen, TheRatingSeamDecidesWhetherTheMediumRectangleShows) {
    for (bool rating : {false, true}) {
        EndOfLevelFixture f;
        // Registers the result scene again with a wrapped builder, so the rating answer is in
        // place as soon as the scene is built. `rating` is captured by value because the callback
        // runs later.
        f.game.engine().RegisterScene(SceneKit::kResultScene, "Result", [rating](Scene& s) {
            ResultKit::BuildResultScene(s);
            FindObjectOfType<ResultScreenControl>()->_rateManager.CheckShowRate = [rating] { return rating; };
        });
        f.game.RunFor(1);  // the medium rectangle loads
        f.EnterResult(TypeGameResult::Win);
        EXPECT_EQ(Screen()->isRatingShowing(), rating);
        // The two exclude each other: the rectangle shows exactly when no rating does.
        EXPECT_EQ(f.ads->IsMrecShow, !rating) << rating;
    }
}

TEST(ResultScreen, TheCoinTotalIs64BitAndAClaimNearTheTopStopsThere) {
    EndOfLevelFixture f;
    // Five billion is more than an unsigned 32-bit number can hold (4,294,967,295), so a narrower
    // total anywhere on the way to the label would show a different number.
    DataManager::I()->GameData.Coin = int64_t{5'000'000'000};
    f.EnterResult(TypeGameResult::Win);
    CoinTotalText* total = FindObjectOfType<CoinTotalText>();
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->label->text, "5000000000");

    // Only 10 coins of room are left while the claim pays 1000, so a plain addition would
    // overflow. The total has to stop at the largest value, and the label must follow it.
    DataManager::I()->GameData.Coin = std::numeric_limits<int64_t>::max() - 10;
    ASSERT_TRUE(f.Press("PanelWin_ClaimDefault"));
    EXPECT_EQ(f.coins(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(total->label->text, "9223372036854775807");
}
