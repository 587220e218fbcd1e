// The rating prompt over the result screen: who sees it, when its backdrop works, what follows its close,
// the stars' two ways, the review outcomes, and that it closes once.
#include "tests/liveops/PromptFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Show = ScriptedMediationAds::ShowAnswer;

// The prompt needs a paid user and the rating switch together. Each case takes away one of the
// two, so neither can be enough alone.
TEST(RatePrompt, UsersItIsNotForNeverSeeItYetTheFirstResultScreenUnlocksInterstitials) {
    struct Case {
        const char* who;
        bool paid;
        bool ratingSwitch;
    };
    const Case cases[] = {{"organic user, switch on", false, true}, {"paid user, switch off", true, false}};
    for (const Case& c : cases) {
        TempDir dir;
        PromptFixture f(dir.path(), {.paid = c.paid, .ratingSwitch = c.ratingSwitch});
        // Starts from a locked state, so that the `true` expected below must come from entering
        // the result screen.
        AdsManager::SetIsCanShowInterAds(false);
        f.EnterResult();
        f.run.RunFor(1);
        EXPECT_FALSE(f.promptVisible()) << c.who;
        EXPECT_FALSE(f.rate->IsShow) << c.who;
        EXPECT_FALSE(f.screen()->isRatingShowing()) << c.who;
        EXPECT_TRUE(f.ads->IsMrecShow) << c.who << ": the result screen's MREC";
        EXPECT_TRUE(AdsManager::IsCanShowInterAds()) << c.who;
        // Not shown is not closed: the prompt is considered again at the next result screen.
        EXPECT_FALSE(RateManager::IsCallShowRate()) << c.who;
    }
}

TEST(RatePrompt, APaidUserSeesItOnceAtTheFirstResultScreenAndNeverAgainAfterARestart) {
    TempDir dir;
    {
        // The inner scope ends this run before the next one starts on the same directory. `dir`
        // lives outside it, so the saved data survives the restart.
        PromptFixture f(dir.path());
        f.EnterResult();
        EXPECT_TRUE(f.rate->IsShow);
        EXPECT_TRUE(f.promptVisible());
        EXPECT_TRUE(f.screen()->isRatingShowing());
        EXPECT_FALSE(f.ads->IsMrecShow) << "no MREC under the prompt";
        EXPECT_TRUE(RateManager::IsHideBannerByRate);
        f.run.RunFor(0.5);
        f.TapBackdrop();
        f.run.RunFor(1);
        EXPECT_FALSE(f.promptVisible());
        EXPECT_TRUE(RateManager::IsCallShowRate());
        // The prompt was closed without a rating. What keeps it away from here on is therefore the
        // flag set by closing, not the rated flag.
        EXPECT_FALSE(RateManager::IsRated());
        f.EnterResult();
        EXPECT_FALSE(f.rate->IsShow) << "the same run, the next result screen";
    }
    // The second fixture shares nothing with the first but the directory, so the prompt's absence
    // has to come from saved data.
    PromptFixture again(dir.path());
    again.EnterResult();
    again.run.RunFor(0.5);
    EXPECT_FALSE(again.rate->IsShow) << "after a restart";
    EXPECT_FALSE(again.promptVisible());
    EXPECT_TRUE(again.ads->IsMrecShow);
}

TEST(RatePrompt, TheBackdropWaitsForTheSlideInThenCloseInterstitialMrecAndOnHideFollowInOrder) {
    TempDir dir;
    // A manual interstitial stays open until the test closes it. That leaves a pause in which to
    // check that neither event has been raised yet.
    PromptFixture f(dir.path(), {.interstitial = Show::Manual});
    std::vector<std::string> journal;
    ConnectionList listeners;
    listeners += RateManager::OnHide.Connect([&] { journal.push_back("OnHide"); });
    listeners += AdsManager::OnShowMREC.Connect([&] { journal.push_back("MREC"); });
    f.EnterResult();
    ASSERT_TRUE(f.rate->IsShow);

    f.TapBackdrop();  // 5 frames into a 0.2 s slide-in
    EXPECT_TRUE(f.rate->IsShow) << "a tap before the slide-in ends does nothing";
    // Carries the run past the 0.2 s slide-in. The prompt is still up afterwards, so the early tap
    // was dropped and not kept for later.
    f.run.RunFor(0.3);
    EXPECT_TRUE(f.rate->IsShow);

    f.TapBackdrop();
    // `IsShow` falls with the tap itself, while the card is still to slide out. The picture is
    // checked separately after the wait.
    EXPECT_FALSE(f.rate->IsShow);
    EXPECT_TRUE(AdsManager::IsCanShowInterAds());
    f.run.RunFor(0.5);  // the slide-out, then the interstitial
    EXPECT_FALSE(f.promptVisible());
    EXPECT_EQ(f.Requests("inters_call_show", RateManager::kPlacementClose), 1);
    ASSERT_TRUE(f.sdk->interstitialScript.showing);
    EXPECT_EQ(f.sdk->interstitialScript.shownPlacements.back(), RateManager::kPlacementClose);
    EXPECT_TRUE(journal.empty()) << "nothing follows before the interstitial closes";

    f.sdk->Close(AdFormat::Interstitial);
    f.run.RunFrames(2);
    // The MREC returns before `OnHide` is raised, so a listener to `OnHide` can rely on the result
    // screen's advertisement having been asked for already.
    EXPECT_EQ(journal, (std::vector<std::string>{"MREC", "OnHide"}));
    EXPECT_TRUE(f.ads->IsMrecShow);
}

TEST(RatePrompt, FourStarsOrFewerOpenTheFeedbackViewAndDoNotMarkTheInstallAsRated) {
    for (int stars = 1; stars <= 4; ++stars) {
        TempDir dir;
        PromptFixture f(dir.path());
        f.EnterResult();
        f.run.RunFrames(5);  // the card is half up: its stars are on screen
        // Guards the point of the next tap: the card must still be below its resting place, or the
        // test would no longer cover a tap during the slide-in.
        ASSERT_LT(f.rate->container->anchoredPosition().y, -1.0f) << "still sliding in";
        f.PressStar(stars);  // during the slide-in: a star tap counts
        f.run.RunFor(0.5);
        EXPECT_TRUE(f.rate->showFB) << stars;
        EXPECT_TRUE(f.rate->feedbackObj->activeInHierarchy()) << stars;
        EXPECT_FALSE(f.rate->titleObject->activeInHierarchy()) << stars;
        // The loop index starts at 0 and `stars` at 1. For 2 stars, indices 0 and 1 are lit and 2
        // to 4 are not.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(f.rate->starsOn[static_cast<size_t>(i)]->activeSelf(), i < stars) << stars << " star " << i;
        EXPECT_TRUE(f.rate->objSubmitGreen->activeSelf()) << stars;
        EXPECT_FALSE(f.rate->objSubmitGray->activeSelf()) << stars;
        EXPECT_TRUE(f.rate->IsShow) << stars << ": the feedback view stays until the backdrop";
        EXPECT_EQ(f.review->launches, 0) << stars;
        f.TapBackdrop();
        f.run.RunFor(1);
        // Closing and rating are separate flags. After a low rating and a backdrop tap the first
        // is set and the second is not, and that already keeps the prompt away.
        EXPECT_FALSE(RateManager::IsRated()) << stars;
        EXPECT_TRUE(RateManager::IsCallShowRate()) << stars;
        f.EnterResult();
        EXPECT_FALSE(f.rate->IsShow) << stars << ": never again once closed";
    }
}

TEST(RatePrompt, FiveStarsReviewAndTheStorePageOpensAtMostOnce) {
    struct Case {
        const char* name;
        bool requestFails;
        bool launchFails;
        int launches;
        int storePages;
    };
    // In the last case the quiet preparation fails, and the fifth star forces a second one that
    // fails too. This gives 2 requests, no launch and 1 store page.
    const Case cases[] = {
        {"the review launches", false, false, 1, 0},
        {"the launch reports an error", false, true, 1, 1},
        {"no prepared request and the forced preparation fails", true, false, 0, 1},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The request failure is passed in as an option because the first preparation happens
        // while the fixture is set up. The launch failure can be set afterwards, as nothing
        // launches before the fifth star.
        PromptFixture f(dir.path(), {.reviewRequestFails = c.requestFails});
        f.review->launchFails = c.launchFails;
        EXPECT_EQ(f.rate->hasPreparedReview(), !c.requestFails) << c.name;
        EXPECT_EQ(f.pages->OpenCount(SystemPage::StoreAppDetails), 0) << c.name << ": a first failure is quiet";
        f.EnterResult();
        f.run.RunFor(0.3);
        f.PressStar(5);
        f.run.RunFor(1);
        EXPECT_EQ(f.review->launches, c.launches) << c.name;
        EXPECT_EQ(f.review->requests, c.requestFails ? 2 : 1) << c.name;
        EXPECT_EQ(f.pages->OpenCount(SystemPage::StoreAppDetails), c.storePages) << c.name;
        // Compares the count of all opened pages with the store pages, so a page of another kind,
        // such as the deep link, would fail here.
        EXPECT_EQ(static_cast<int>(f.pages->opened().size()), c.storePages) << c.name;
        EXPECT_TRUE(RateManager::IsRated()) << c.name;
        EXPECT_TRUE(RateManager::IsCallShowRate()) << c.name;
        EXPECT_FALSE(f.rate->IsShow) << c.name;
        EXPECT_FALSE(f.rate->hasPreparedReview()) << c.name << ": a request is used once";
    }
}

TEST(RatePrompt, ItClosesOnceSoADoubleTapOnTheFifthStarLaunchesOneReview) {
    TempDir dir;
    PromptFixture f(dir.path());
    int hides = 0;
    ConnectionList listeners;
    listeners += RateManager::OnHide.Connect([&] { ++hides; });
    f.EnterResult();
    f.run.RunFor(0.3);
    const std::string fifth = std::string(LiveOpsKit::kStarButton) + "5";
    // Two presses with no frame between them, as close together as a double tap can get. The
    // second must find the prompt already closing.
    InputInjector::Get().PressButton(fifth);
    InputInjector::Get().PressButton(fifth);
    f.run.RunFrames(6);
    f.TapBackdrop();  // during the slide-out
    f.run.RunFor(1);
    EXPECT_EQ(f.review->launches, 1);
    // Three taps tried to close the prompt, and the interstitial request and the hide event still
    // happen once.
    EXPECT_EQ(f.Requests("inters_call_show", RateManager::kPlacementClose), 1);
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(f.rate->acceptsTaps());
    // The star handlers themselves refuse too, not just the hidden buttons.
    f.rate->OnStarClick(4);
    f.rate->OnStarClick(1);
    f.run.RunFor(1);
    // Neither handler call has an effect after the close: no second review is launched and the
    // feedback view stays shut.
    EXPECT_EQ(f.review->launches, 1);
    EXPECT_FALSE(f.rate->showFB);
}

TEST(RatePrompt, TheLevelConditionShowsAtTheConfiguredLevelOrEveryIntervalFromIt) {
    TempDir dir;
    PromptFixture f(dir.path());
    SaveGame::SetLong(std::string(RemoteVariableInfo::kKeyPrefix) + "level_show_rate", 3);
    struct Case {
        int level;
        int interval;
        bool shows;
    };
    // With the stored level 3, an interval of 0 means level 3 alone. For 7/2 the distance 7 - 3 =
    // 4 is a multiple of 2, so it shows; for 8/2 it is 5 and it does not. Level 2 comes before the
    // start whatever the interval, yet an interval of -1 shows the prompt even at level 1.
    const Case cases[] = {{3, 0, true}, {4, 0, false}, {1, -1, true}, {7, 2, true}, {8, 2, false}, {2, 3, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(f.rate->ShowPopupWithLevelCondition(c.level, c.interval), c.shows) << c.level << "/" << c.interval;
        // Also called after the cases that show nothing. The half second lets a slide-out finish,
        // so the next case starts from a hidden prompt.
        f.rate->HidePopup();
        f.run.RunFor(0.5);
    }
    // Level 3 with interval 0 was the first case that showed, so the rated flag is what turns the
    // same question into a refusal.
    SaveGame::SetInt(RateManager::kIsRated, 1);
    EXPECT_FALSE(f.rate->ShowPopupWithLevelCondition(3, 0)) << "rated installs are never asked";
}
