// Scene registrations. Each scene is a builder function that creates its objects.
#include "app/lib/SceneRegistry.h"

#include "engine/core/Engine.h"
#include "core/SceneKit.h"
#include "core/result/ResultKit.h"
#include "engine/core/GameObject.h"
#include "games/game1/Game1Scene.h"
#include "games/game10/Game10Scene.h"
#include "games/game11/Game11Scene.h"
#include "games/game12/Game12Scene.h"
#include "games/game13/Game13Scene.h"
#include "games/game14/Game14Scene.h"
#include "games/game15/Game15Scene.h"
#include "games/game16/Game16Scene.h"
#include "games/game17/Game17Scene.h"
#include "games/game18/Game18Scene.h"
#include "games/game19/Game19Scene.h"
#include "games/game2/Game2Scene.h"
#include "games/game3/Game3Scene.h"
#include "games/game4/Game4Scene.h"
#include "games/game5/Game5Scene.h"
#include "games/game6/Game6Scene.h"
#include "games/game7/Game7Scene.h"
#include "games/game8/Game8Scene.h"
#include "games/game9/Game9Scene.h"

// Fills an engine with the scenes it can load, binding each build index to the function that
// builds that scene's objects. The loading and result scenes are bound here directly, while each
// mini-game binds its own through its Register function. Registration has to come before anything
// loads a scene or asks IsSceneRegistered: GameLevels::Existing calls this on a throwaway engine
// and then drops every listed level that has no registration. A new mini-game therefore needs its
// include and its Register call here to be counted as existing.
void RegisterGameScenes(Engine& engine) {
    engine.RegisterScene(SceneKit::kLoadingScene, "Loading", SceneKit::BuildLoadingScene);
    engine.RegisterScene(SceneKit::kResultScene, "Result", ResultKit::BuildResultScene);
    Game1::Register(engine);
    Game2::Register(engine);
    Game3::Register(engine);
    Game4::Register(engine);
    Game5::Register(engine);
    Game6::Register(engine);
    Game7::Register(engine);
    Game8::Register(engine);
    Game9::Register(engine);
    Game10::Register(engine);
    Game11::Register(engine);
    Game12::Register(engine);
    Game13::Register(engine);
    Game14::Register(engine);
    Game15::Register(engine);
    Game16::Register(engine);
    Game17::Register(engine);
    Game18::Register(engine);
    Game19::Register(engine);
}
