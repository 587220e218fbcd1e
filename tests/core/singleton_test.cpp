// The single-instance rule of managers.
#include "core/Singleton.h"
#include "engine/core/Scene.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {
// Passing itself to the template gives each manager type an instance of its own, so Keeper and
// SceneManagerLike do not compete for one slot.
class Keeper : public Singleton<Keeper> {
public:
    int record = 0;
};
class SceneManagerLike : public Singleton<SceneManagerLike> {
public:
    // The flag ties the instance to its scene: the next load takes it away, while a Keeper, which
    // leaves the flag alone, survives.
    SceneManagerLike() { m_IsNeedDestroy = true; }
};
}  // namespace

TEST(Singleton, ASecondInstanceIsDestroyedWithAWarningAndTheFirstKeepsItsState) {
    HeadlessEngine game;
    game.LoadScene(2, "two keepers", [](Scene&) {
        GameObject::Create("first")->AddComponent<Keeper>()->record = 42;
        GameObject::Create("second")->AddComponent<Keeper>();
    });
    game.RunFrames(1);
    EXPECT_EQ(GameObject::Find("second"), nullptr);
    ASSERT_NE(Keeper::I(), nullptr);
    EXPECT_EQ(Keeper::I()->gameObject()->name, "first");
    // 42 identifies the first instance; the second still has the initial 0.
    EXPECT_EQ(Keeper::I()->record, 42);
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "Instance of <Keeper> already exist, so destroy it!"));
}

TEST(Singleton, SurvivesLoadsUnlessItBelongsToItsScene) {
    HeadlessEngine game;
    game.LoadScene(2, "first", [](Scene&) {
        GameObject::Create("keeper")->AddComponent<Keeper>();
        GameObject::Create("local")->AddComponent<SceneManagerLike>();
    });
    // Proves the instance existed, so that the null after the next load means it was removed.
    ASSERT_NE(SceneManagerLike::I(), nullptr);
    game.LoadScene(3, "second", [](Scene&) {});
    EXPECT_NE(Keeper::I(), nullptr);
    EXPECT_EQ(SceneManagerLike::I(), nullptr);
}

TEST(Singleton, LookupFindsAnActiveInstanceAndForgetsADestroyedOne) {
    HeadlessEngine game;
    EXPECT_EQ(Keeper::I(), nullptr);
    GameObject* g = GameObject::Create("keeper");
    g->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::I(), g->GetComponent<Keeper>());
    Object::Destroy(g);
    // Destruction is completed by running a frame, so the lookup is checked after it.
    game.RunFrames(1);
    EXPECT_EQ(Keeper::I(), nullptr);
}

TEST(Singleton, ANewEngineStartsWithNoInstance) {
    {
        // The inner scope ends this engine with its keeper still in place, before the next one
        // starts.
        HeadlessEngine game;
        GameObject::Create("keeper")->AddComponent<Keeper>();
        EXPECT_NE(Keeper::I(), nullptr);
    }
    HeadlessEngine fresh;
    EXPECT_EQ(Keeper::I(), nullptr);
}
