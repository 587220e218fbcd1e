// The rating prompt, the update popup and the no-connection screen drawn at phone size: each shows its
// controls at least 60 px across, and its main button in its face colour where a player would tap it.
// Skips without a display (run under xvfb-run); set RECESS_LIVEOPS_PNG_DIR to keep the frames as PNG files.
#include "core/result/ResultLayout.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderShowcase.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "liveops/InAppUpdateManager.h"
#include "liveops/LiveOpsKit.h"
#include "liveops/PanelNoInternet.h"
#include "liveops/RateManager.h"
#include "platform/ads/AdServices.h"
#include "platform/phone/PhoneServices.h"
#include "tests/liveops/PromptFixture.h"
#include "tests/support/DrawnFrames.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

TEST(LiveOpsLook, EachScreenShowsItsControlsAtPhoneSize) {
    DriverAllocationsAllowed driver;
    auto window = OpenHiddenWindow();
    // Leaves before any service or engine is set up, so a machine without a display reports a skip
    // and not a failure.
    if (!window) GTEST_SKIP() << "No display for a window: run the drawing tests under xvfb-run";
    HeadlessEngine game;
    ScriptedServices::Install();
    PhoneServices::InstallReview(std::make_unique<ScriptedReview>());
    PhoneServices::InstallPages(std::make_unique<RecordingSystemPages>());
    // The pointer is kept because the no-connection shot is opened and closed by changing this
    // value.
    auto* network = AdServices::InstallReachability(std::make_unique<SettableReachability>());
    EventSystem::Get();  // before the renderer, so the overlay is built before it draws
    Renderer* renderer = AttachOffscreenRenderer(game, std::move(window));
    ASSERT_NE(renderer, nullptr);
    // The attribution and both switches are stored before the screens are built, the same order
    // PromptFixture keeps for the rating prompt.
    AttributionManager::SetIsUserOrganic(false);
    SetRemoteSwitch(EnumRemoteVariable::rating_filter_on_off, true);
    SetRemoteSwitch(EnumRemoteVariable::offline_play_on_off, true);
    BuildRenderShowcase();  // a game scene behind the screens

    const LiveOpsLayoutDef def = LiveOpsLayoutDef::Load();
    const ResultLayoutDef look = ResultLayoutDef::Load();
    RateManager* rate = LiveOpsKit::BuildRatePrompt(nullptr, def, look);
    InAppUpdateManager* update = LiveOpsKit::BuildUpdatePopup(nullptr, def, look);
    PanelNoInternet* offline = LiveOpsKit::BuildNoInternet(nullptr, def, look);
    // Declared before the table, whose last entry holds a reference to it, so it outlives the
    // calls made there.
    DesktopReview testStore;  // the desktop's own review sheet
    game.RunFrames(1);

    // The shots share one engine and run in table order, so each close has to clear its screen
    // before the next one opens.
    struct Shot {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
        std::vector<std::string> controls;
        /// The control whose face colour is checked; empty: none has a solid face.
        const char* button;
    };
    const Shot shots[] = {
        {"rating_prompt", [rate] { rate->ShowPopup(); },
         [rate, &game] {
             rate->HidePopup();
             // Lets the prompt finish closing, since the next shot opens the same prompt again.
             game.RunFor(1);
         },
         {"RateStar_1", "RateStar_2", "RateStar_3", "RateStar_4", "RateStar_5"}, ""},
        {"rating_feedback",
         [rate, &game] {
             rate->ShowPopup();
             game.RunFor(0.5);
             // Choosing two stars brings up the feedback state, in which the star buttons must
             // still be shown.
             rate->OnStarClick(2);
         },
         [rate, &game] {
             rate->HidePopup();
             game.RunFor(1);
         },
         {"RateStar_1", "RateStar_5"}, ""},
        {"update_popup", [update] { update->ShowUpdatePopup(); }, [update] { update->updatePopup->SetActive(false); },
         {LiveOpsKit::kUpdateButton}, LiveOpsKit::kUpdateButton},
        {"no_connection", [network] { network->value = NetworkReachability::NotReachable; },
         [network, &game] {
             // The panel follows the network value and is never called directly, so it needs
             // frames to notice the return and hide.
             network->value = NetworkReachability::ReachableViaLocalAreaNetwork;
             game.RunFrames(2);
         },
         {LiveOpsKit::kWifiButton}, LiveOpsKit::kWifiButton},
        {"test_review_sheet", [&testStore] { testStore.LaunchReviewFlow(ReviewInfo{1}, [](std::string) {}); },
         [&testStore] { testStore.CloseSheet(); }, {"TestReviewSheet_Close"}, ""},
    };
    // Null when the variable is not set; the frames are then checked but no files are written.
    const char* dir = std::getenv("RECESS_LIVEOPS_PNG_DIR");
    for (const Shot& shot : shots) {
        shot.open();
        // A second for the screen to finish opening before its controls are measured.
        game.RunFor(1.0);
        // Requested ahead of the next frame, so the file and the pixels read below come from
        // settled frames.
        if (dir) renderer->RequestScreenshot(std::string(dir) + "/" + shot.name + ".png");
        game.RunFrames(1);
        std::vector<uint8_t> pixels;
        ASSERT_TRUE(renderer->ReadPixels(pixels)) << shot.name;
        for (const std::string& name : shot.controls) {
            GameObject* control = GameObject::Find(name);
            ASSERT_NE(control, nullptr) << shot.name << ": " << name;
            EXPECT_TRUE(control->activeInHierarchy()) << shot.name << ": " << name;
            const Rect r = control->GetComponent<RectTransform>()->screenRect();
            // The shorter side counts: a button of 200 by 50 fails although it is wide enough.
            EXPECT_GE(std::min(r.width, r.height), 60.0f) << shot.name << ": " << name;
            EXPECT_GE(r.x, 0.0f) << shot.name << ": " << name;
            // Together with the check above this keeps the control within the frame's width; the
            // height is not checked.
            EXPECT_LE(r.x + r.width, static_cast<float>(renderer->frameWidth())) << shot.name << ": " << name;
        }
        // An empty name starts with the terminating zero, so shots without a solid face skip the
        // colour check.
        if (*shot.button) {
            const Rect r = GameObject::Find(shot.button)->GetComponent<RectTransform>()->screenRect();
            // The sample lies 6 percent in from the left edge at half height, away from the middle
            // where a label would cover the face. A button at x = 100 that is 300 wide is sampled
            // at x = 118.
            const int x = static_cast<int>(r.x + r.width * 0.06f), y = static_cast<int>(r.y + r.height * 0.5f);
            const Color seen = PixelAt(pixels, renderer->frameWidth(), x, y);
            // A small distance is allowed, since a drawn colour need not match the authored one
            // exactly.
            EXPECT_LT(ColorDistance(seen, look.primary), 0.08f)
                << shot.name << ": (" << seen.r << ", " << seen.g << ", " << seen.b << ") at " << x << ", " << y;
        }
        shot.close();
    }
    // The network came back within its own shot, so the panel must be hidden and must have stayed
    // so through the last one.
    EXPECT_FALSE(offline->IsShow());
}
