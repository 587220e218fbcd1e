// The second rating panel, its review flow and the scene entry point that opens the prompt from a template.
#include "core/result/ResultLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/SaveGame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "liveops/AttributionManager.h"
#include "liveops/InAppReview.h"
#include "liveops/LiveOpsKit.h"
#include "liveops/PanelRating.h"
#include "liveops/RateManager.h"
#include "liveops/RatePopupLauncher.h"
#include "liveops/RemoteVariableInfo.h"
#include "platform/phone/PhoneServices.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds the second rating panel on its own, with a review service that can be told to fail and
// system pages that record what was opened. The stored level 3 is the threshold that the level
// checks below work against.
struct PanelFixture {
    PanelFixture() {
        ScriptedServices::Install();
        review = PhoneServices::InstallReview(std::make_unique<ScriptedReview>());
        pages = PhoneServices::InstallPages(std::make_unique<RecordingSystemPages>());
        SaveGame::SetLong(std::string(RemoteVariableInfo::kKeyPrefix) + "level_show_rate", 3);
        panel = LiveOpsKit::BuildPanelRating(nullptr, LiveOpsLayoutDef::Load(), ResultLayoutDef::Load());
        game.RunFrames(1);
    }
    bool Shown() const { return panel->gameObject()->activeInHierarchy(); }
    // Judges a star by the colour of its text. The index starts at 0 while the button names start
    // at 1, so `PanelRating_Star3` belongs to `Gold(2)`.
    bool Gold(int i) const {
        const Text* star = panel->_btnArray[static_cast<size_t>(i)]->gameObject()->GetComponentInChildren<Text>();
        return star->color == panel->_goldStar;
    }
    void Press(const std::string& name) {
        // A failed assertion returns from this helper alone, and the calling test carries on. The
        // name in the message tells which press went wrong.
        ASSERT_TRUE(InputInjector::Get().PressButton(name)) << name;
        game.RunFrames(3);
    }
    HeadlessEngine game;
    ScriptedReview* review = nullptr;
    RecordingSystemPages* pages = nullptr;
    PanelRating* panel = nullptr;
};

}  // namespace

TEST(PanelRating, ItIsOfferedFromTheConfiguredLevelOnAndNotOnceRated) {
    PanelFixture f;
    // Level 2 lies below the stored 3, so the panel refuses and leaves the call flag unset.
    EXPECT_FALSE(f.panel->ShowIfSatisfiedCondition(2, true));
    EXPECT_FALSE(f.Shown());
    EXPECT_FALSE(SaveGame::GetBool(PanelRating::kIsCallShowRate));
    // The return value says that the condition is met, not that the panel is visible. With `false`
    // as the second argument nothing opens, yet the call flag is saved.
    EXPECT_TRUE(f.panel->ShowIfSatisfiedCondition(3, false));
    EXPECT_FALSE(f.Shown()) << "not asked to show at once";
    EXPECT_TRUE(SaveGame::GetBool(PanelRating::kIsCallShowRate));
    // The flag saved by the previous call does not block this one; being rated is what ends the
    // offers.
    EXPECT_TRUE(f.panel->ShowIfSatisfiedCondition(5, true));
    f.game.RunFrames(1);
    EXPECT_TRUE(f.Shown());
    EXPECT_FALSE(f.panel->_btnRate->IsInteractable()) << "no star chosen yet";
    // Declining for good also counts as rated, which is why even level 9 is refused further down.
    f.Press("PanelRating_Never");
    f.game.RunFor(1);
    EXPECT_FALSE(f.Shown());
    EXPECT_TRUE(PanelRating::IsRated());
    EXPECT_FALSE(f.panel->ShowIfSatisfiedCondition(9, true));
    EXPECT_FALSE(f.Shown());
}

TEST(PanelRating, StarsLightOneByOneThenThreeOrFewerGoToTheFeedbackView) {
    PanelFixture f;
    f.panel->ShowIfSatisfiedCondition(true);
    f.game.RunFrames(1);
    f.Press("PanelRating_Star3");
    EXPECT_TRUE(f.Gold(0));
    // `Press` has run just three frames by now. The stars light 0.1 s apart, so the first is gold
    // already and the third is still waiting.
    EXPECT_FALSE(f.Gold(2)) << "the third star lights 0.2 s after the first";
    f.game.RunFor(0.5);
    // With the third star chosen, indices 0, 1 and 2 are gold while 3 and 4 stay unlit.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.Gold(i), i <= 2) << i;
    ASSERT_TRUE(f.panel->_btnRate->IsInteractable());
    f.Press("PanelRating_Rate");
    EXPECT_TRUE(f.panel->_step2->activeInHierarchy());
    EXPECT_FALSE(f.panel->_step1->activeInHierarchy());
    EXPECT_TRUE(PanelRating::IsRated());
    // A low rating marks the install as rated but must not ask the platform for a review.
    EXPECT_EQ(f.review->requests, 0);
    f.Press("PanelRating_NoThanks");
    f.game.RunFor(1);
    EXPECT_FALSE(f.Shown());
}

TEST(PanelRating, TheFifthStarRatesAtOnceAndItsReviewFallsBackToTheDeepLinkOnAnyError) {
    struct Case {
        const char* name;
        bool requestFails;
        bool launchFails;
        int launches;
        int deepLinks;
    };
    // A failed request never reaches the launch, hence 0 launches and 1 deep link. A failed launch
    // still counts as a launch, hence 1 and 1.
    const Case cases[] = {
        {"the review runs", false, false, 1, 0},
        {"the request fails", true, false, 0, 1},
        {"the launch fails", false, true, 1, 1},
    };
    for (const Case& c : cases) {
        // A new fixture for each case starts with fresh counters and an unrated install, so the
        // exact counts below belong to this case.
        PanelFixture f;
        f.review->requestFails = c.requestFails;
        f.review->launchFails = c.launchFails;
        f.panel->ShowIfSatisfiedCondition(true);
        f.game.RunFrames(1);
        f.Press("PanelRating_Star5");
        // The fifth star lights after 4 x 0.1 = 0.4 s and the panel hides 0.5 s later, at about
        // 0.9 s. At 0.6 s the rating is done while the panel is still up. The Rate button is not
        // pressed at all.
        f.game.RunFor(0.6);
        EXPECT_TRUE(PanelRating::IsRated()) << c.name;
        EXPECT_EQ(f.review->requests, 1) << c.name;
        EXPECT_EQ(f.review->launches, c.launches) << c.name;
        EXPECT_EQ(f.pages->OpenCount(SystemPage::StoreDeepLink), c.deepLinks) << c.name;
        EXPECT_EQ(f.pages->OpenCount(SystemPage::StoreAppDetails), 0) << c.name;
        EXPECT_TRUE(f.Shown()) << c.name << ": it hides 4 x 0.1 + 0.5 s after rating";
        f.game.RunFor(1.2);
        EXPECT_FALSE(f.Shown()) << c.name;
    }
}

TEST(RatePopupLauncher, ItOpensThePromptOfItsTemplateUnderTheScenesCanvas) {
    HeadlessEngine game;
    ScriptedServices::Install();
    PhoneServices::InstallReview(std::make_unique<ScriptedReview>());
    // A non-organic user and the switch on the next line are the two conditions the prompt needs;
    // without them the launcher could create it and it would stay hidden.
    AttributionManager::SetIsUserOrganic(false);
    SaveGame::SetBool(std::string(RemoteVariableInfo::kKeyPrefix) + "rating_filter_on_off", true);
    // The template builds a root object under the parent it is given and puts the prompt beneath
    // that root. This extra level is why the last check climbs two parents to reach the canvas.
    Prefabs::Register("RatePopup", [](Transform* parent) {
        GameObject* popup = GameObject::Create("RatePopup", parent);
        LiveOpsKit::BuildRatePrompt(popup->transform(), LiveOpsLayoutDef::Load(), ResultLayoutDef::Load());
        return popup;
    });
    Canvas* canvas = Canvas::Create("SceneCanvas");
    RatePopupLauncher* launcher = GameObject::Create("Launcher")->AddComponent<RatePopupLauncher>();
    launcher->canvasTrans = canvas->transform();
    launcher->ratePopupTemplate = "NoSuchTemplate";
    // Announced before the call, because the message is logged while `CallRatePopup` looks for the
    // unknown template.
    game.ExpectMistake("No template named 'NoSuchTemplate'");
    EXPECT_FALSE(launcher->CallRatePopup());
    launcher->ratePopupTemplate = "RatePopup";
    ASSERT_TRUE(launcher->CallRatePopup());
    game.RunFor(0.5);
    RateManager* prompt = FindObjectOfType<RateManager>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->IsShow);
    EXPECT_EQ(prompt->transform()->parent()->parent(), canvas->transform());
}
