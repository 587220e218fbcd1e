// The first seconds: the loading scene's bar fills over its wait, and the first load's cover carries the
// title with the bar full, so the screen never goes blank between the loading scene and the level.
#include "core/GameMaster.h"
#include "core/LoadingControl.h"
#include "core/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"
#include "ui/UIAllGame.h"
#include "ui/home/UILoadingBar.h"

#include <gtest/gtest.h>

namespace {

float CoverAlpha(const UIAllGame* ui) {
    const GameObject* cover = ui->_loadingScene->gameObject();
    if (!cover->activeSelf()) return 0;
    const CanvasGroup* group = cover->GetComponent<CanvasGroup>();
    return group ? group->alpha : 1;
}

}  // namespace

TEST(LoadingScreen, TheBarFillsOverTheWaitAndOnlyTheFirstLoadsCoverCarriesTheTitleWithTheBarFull) {
    HeadlessEngine game;
    ScriptedServices::Install();
    StartLiveOps();
    game.engine().RegisterScene(SceneKit::kLoadingScene, "Loading", SceneKit::BuildLoadingScene);
    game.engine().RegisterScene(2, "Game", [](Scene&) { SceneKit::AddGameMaster(true); });
    auto op = SceneManager::LoadSceneAsync(SceneKit::kLoadingScene);
    game.RunUntil([&] { return op->isDone; }, 1, "the loading scene");
    const LoadingControl* control = FindObjectOfType<LoadingControl>();
    ASSERT_NE(control, nullptr);
    const UILoadingBar* bar = control->_loadingBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->progress(), 0.05f);

    const double start = Time::realtimeSinceStartup;
    const float wait = LoadingControl::kWaitBeforeAppOpen + LoadingControl::kWaitAfterAppOpen;
    float last = bar->progress();
    game.RunFor(wait * 0.5);
    EXPECT_NEAR(bar->progress(), 0.5f, 0.03f) << "the bar moves with the wait";
    while (Time::realtimeSinceStartup - start < wait - 0.1) {
        game.RunFrames(1);
        EXPECT_GE(bar->progress(), last);
        last = bar->progress();
    }

    // From the scene change on, the cover is the screen: it fades in over the loading scene and must show
    // the title card, full, until the level is there.
    UIAllGame* ui = UIAllGame::I();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->_firstLoadCard);
    game.RunUntil([&] { return CoverAlpha(ui) >= 1; }, 2, "the cover to close");
    EXPECT_TRUE(ui->_firstLoadCard->activeInHierarchy());
    const UILoadingBar* coverBar = nullptr;
    for (const UILoadingBar* b : FindObjectsOfType<UILoadingBar>())
        if (b != bar) coverBar = b;
    ASSERT_NE(coverBar, nullptr);
    EXPECT_TRUE(coverBar->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(coverBar->progress(), 1);
    game.RunUntil([&] { return !ui->_loadingScene->gameObject()->activeSelf(); }, 3, "the level to show");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);

    // A later load is a plain cover.
    GameMaster::I()->Reload();
    game.RunUntil([&] { return CoverAlpha(ui) >= 1; }, 2, "the cover of the reload");
    EXPECT_FALSE(ui->_firstLoadCard->activeSelf());
}
