// The end-of-level screens drawn at phone size: each screen's main button shows its face colour where a
// player would tap it. Skips without a display (run under xvfb-run); set RECESS_RESULT_PNG_DIR to keep
// the frames as PNG files.
#include "core/DataManager.h"
#include "core/GameMaster.h"
#include "core/SceneKit.h"
#include "core/Static.h"
#include "core/boosters/BoosterKit.h"
#include "core/result/ResultKit.h"
#include "core/result/ResultLayout.h"
#include "core/result/ResultScreenControl.h"
#include "core/result/ReviveKit.h"
#include "core/result/UIButtonRevive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderShowcase.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/storage/SaveGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "liveops/EnumRemoteVariable.h"
#include "liveops/RemoteVariableInfo.h"
#include "tests/core/result/EndOfLevelFixture.h"
#include "tests/support/DrawnFrames.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

class LookSpeedBooster : public Booster {
public:
    std::string GetName() override { return "IncreaseSpeed"; }
    void Active() override {}
};

}  // namespace

TEST(ResultLook, EveryScreenShowsItsMainButtonInItsFaceColour) {
    // Declared first, so it is destroyed last and still covers the teardown of the window and the
    // renderer.
    DriverAllocationsAllowed driver;
    auto window = OpenHiddenWindow();
    if (!window) GTEST_SKIP() << "No display for a window: run the drawing tests under xvfb-run";
    HeadlessEngine game;
    ScriptedServices::Install();
    EventSystem::Get();  // before the renderer, so the overlay is built before it draws
    // The window is moved into the renderer here, so the local pointer is empty from now on and
    // frames are read through the renderer.
    Renderer* renderer = AttachOffscreenRenderer(game, std::move(window));
    ASSERT_NE(renderer, nullptr);
    SceneKit::EnsurePersistentManagers();
    DataManager::I()->GameData.Coin = 12500;
    Static::CurrentRound = 4;
    const ResultLayoutDef layout = ResultLayoutDef::Load();

    // One screen to photograph: `open` puts it up, `button` is the object looked up afterwards,
    // and `name` labels both failures and the PNG file.
    struct Shot {
        const char* name;
        const char* button;
        std::function<void()> open;
        Color face;
    };
    // Returns a closure that runs later, in the loop, so the row's three settings are captured by
    // value. The result type and the remote switch are written before the scene loads, so the
    // screen is built with both already in place.
    auto result = [&](TypeGameResult r, bool pass, bool final) {
        return [&game, r, pass, final] {
            Static::TypeGameResult = r;
            SaveGame::SetBool(std::string(RemoteVariableInfo::kKeyPrefix) +
                                  std::string(ToString(EnumRemoteVariable::IsPassLevelWhenLose)),
                              pass);
            game.LoadScene(SceneKit::kResultScene, "Result", ResultKit::BuildResultScene);
            // The final panel is opened directly on the win scene, without playing the last level
            // or claiming first.
            if (final) {
                Static::DetectJustLastRound = true;
                FindObjectOfType<ResultScreenControl>()->ShowReward();
            }
        };
    };
    const Shot shots[] = {
        {"win", "PanelWin_ClaimMore", result(TypeGameResult::Win, false, false), layout.primary},
        {"lose", "PanelLose_Retry", result(TypeGameResult::Lose, false, false), layout.primary},
        {"lose_pass", "PanelLose_LoseIt", result(TypeGameResult::Lose, true, false), layout.primary},
        {"final", "PanelFinal_ClaimMore", result(TypeGameResult::Win, false, true), layout.primary},
        {"revive", UIButtonRevive::kPlacementAccept,
         [&game] {
             game.LoadScene(2, "Level", [](Scene& s) {
                 BuildRenderShowcase();
                 BuildTestLevel(s);
             });
             game.RunFrames(2);  // the scene's first frame sets it up (Lobby)
             GameMaster::I()->StartGame();
             GameMaster::I()->GameOver();
         },
         layout.primary},
        {"boosters", "Booster_IncreaseSpeed",
         [&game] {
             // Both kinds of booster button are put up, 170 to either side of the middle, so a
             // saved frame shows the pair. Only the pre-game one on the left is sampled.
             game.LoadScene(2, "Level", [](Scene& s) {
                 BuildRenderShowcase();
                 BuildTestLevel(s);
                 Canvas* canvas = Canvas::Create("Screens");
                 const BoosterButtonDef look = BoosterButtonDef::Load();
                 BoosterKit::AddPreGameBooster<LookSpeedBooster>(canvas->transform(), "\u26A1", "SPEED",
                                                                 {-170, -420}, look);
                 BoosterKit::AddInGameBooster<BoosterIngame>(canvas->transform(), "AddMoreTime", "\u25F7",
                                                             "+15 SEC", {170, -420}, look);
             });
         },
         BoosterButtonDef::Load().face},
    };
    const char* dir = std::getenv("RECESS_RESULT_PNG_DIR");
    // All shots share one engine and one save, so each row must set whatever it depends on instead
    // of relying on the row before.
    for (const Shot& shot : shots) {
        shot.open();
        game.RunFor(1.5);  // panels and their pop-in animations settle
        // Requested before the next frame runs, so that the settled screen is the one captured.
        if (dir) renderer->RequestScreenshot(std::string(dir) + "/result_" + shot.name + ".png");
        game.RunFrames(1);
        std::vector<uint8_t> pixels;
        ASSERT_TRUE(renderer->ReadPixels(pixels)) << shot.name;
        GameObject* button = GameObject::Find(shot.button);
        ASSERT_NE(button, nullptr) << shot.name;
        // Just inside the face's left end, level with its middle: clear of the centred label.
        const Rect r = button->GetComponent<RectTransform>()->screenRect();
        // For a rect at (200, 600) that is 300 wide and 100 high this gives x = 200 + 18 = 218 and
        // y = 600 + 50 = 650. The casts drop any fraction to land on a whole pixel.
        const int x = static_cast<int>(r.x + r.width * 0.06f), y = static_cast<int>(r.y + r.height * 0.5f);
        const Color seen = PixelAt(pixels, renderer->frameWidth(), x, y);
        // Compared with a small tolerance, because a colour read back from 8-bit pixels is rounded
        // and need not equal the float value in the layout.
        EXPECT_LT(ColorDistance(seen, shot.face), 0.08f)
            << shot.name << ": (" << seen.r << ", " << seen.g << ", " << seen.b << ") at " << x << ", " << y;
    }
}
