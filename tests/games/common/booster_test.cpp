// The scene-configured boosters: the action runs once per grant, a multiplier reads its increase when it is
// granted (the scene sets it after building the tile), and only a booster told to start play starts it.
#include "core/GameMaster.h"
#include "core/SceneKit.h"
#include "core/boosters/MultiplierBooster.h"
#include "engine/core/GameObject.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

TEST(SceneBoosters, AMultiplierAppliesOnePlusTheIncreaseSetAfterItWasBuiltAndStartsPlayOnlyWhenTold) {
    struct Case {
        bool startsGame;
        float increase;
        float speedAfter;  // from 10
    };
    const Case cases[] = {{false, 0.15f, 11.5f}, {true, 0.5f, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "starts play " << c.startsGame << ", increase " << c.increase);
        HeadlessEngine game;
        ScriptedServices services = ScriptedServices::Install();
        GameMaster* gm = SceneKit::AddGameMaster(true);
        game.RunFrames(1);
        const TypeStateGame before = gm->TypeStateGame;
        float speed = 10;
        auto* booster = GameObject::Create("Tile")->AddComponent<MultiplierBooster>(
            "IncreaseSpeed", [&](float factor) { speed *= factor; }, c.startsGame);
        booster->increaseValue = c.increase;
        EXPECT_EQ(booster->GetName(), "IncreaseSpeed");
        booster->Active();
        EXPECT_FLOAT_EQ(speed, c.speedAfter);
        EXPECT_EQ(gm->TypeStateGame != before, c.startsGame);
    }
}

TEST(SceneBoosters, AnActionBoosterWithoutAGameFlowStillAppliesItsAction) {
    HeadlessEngine game;
    int applied = 0;
    auto* booster = GameObject::Create("Tile")->AddComponent<ActionBooster>(
        "AddMagicStep", [&] { ++applied; }, true);
    booster->Active();
    EXPECT_EQ(applied, 1);
}
