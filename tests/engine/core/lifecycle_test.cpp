// Callback order for objects made at load, at run time and switched on later; destruction; survivors.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

// Drives frames through a HeadlessEngine and checks which callbacks ran, and in what order, when
// objects are loaded, switched, reparented and destroyed. Probe components write each callback
// into a Journal, which is compared with an exact list, so an extra or missing call fails too.
// Where earlier entries would get in the way, a test notes the journal's size and reads only what
// Since returns after it. Scene tests look at the load operation's state and at which objects can
// still be found. The Journal is declared before the engine because locals are destroyed in
// reverse order.
TEST(Lifecycle, SceneLoadWakesEverythingBeforeAnyStartInHierarchyOrder) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine game;
    game.LoadScene(2, "order", [&](Scene&) {
        GameObject* a = GameObject::Create("a");
        a->AddComponent<Probe>(&j, "a1");
        a->AddComponent<Probe>(&j, "a2");
        GameObject* child = GameObject::Create("child", a->transform());
        child->AddComponent<Probe>(&j, "c");
        GameObject* b = GameObject::Create("b");
        b->AddComponent<Probe>(&j, "b");
        GameObject* off = GameObject::Create("off");
        off->AddComponent<Probe>(&j, "off");
        // Switched off after its probe was added, yet no "off.Awake" is expected: objects built by
        // a scene's loader wake only after the loader has returned, unlike those made at run time.
        off->SetActive(false);
    });
    // The argument true takes in inactive objects as well. With updates silenced, the journal
    // holds only wake and start calls.
    for (auto* p : FindObjectsOfType<Probe>(true))
        p->logUpdates = false;
    game.RunFrames(1);
    // Awake and OnEnable run as a pair for one component before the next one wakes. The child "c"
    // comes after both components of its parent and before the next root, "b".
    EXPECT_THAT(j, ElementsAre("a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "c.Awake", "c.OnEnable",
                               "b.Awake", "b.OnEnable", "a1.Start", "a2.Start", "c.Start", "b.Start"));
}

TEST(Lifecycle, RunTimeComponentWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine game;
    GameObject* g = GameObject::Create("g");
    g->AddComponent<Probe>(&j, "p");
    EXPECT_THAT(j, ElementsAre("p.Awake", "p.OnEnable"));
    // Two frames tell the one-time call from the repeated ones: Start appears once, Update and
    // LateUpdate twice.
    game.RunFrames(2);
    EXPECT_THAT(j, ElementsAre("p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate", "p.Update",
                               "p.LateUpdate"));
}

TEST(Lifecycle, NeverActiveObjectWakesInsideSetActiveAndStartsNextFrame) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine game;
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The object is already off when the probe is added, so the Awake that AddComponent would
    // otherwise cause is held back.
    parent->AddComponent<Probe>(&j, "parent");
    GameObject* kid = GameObject::Create("kid", parent->transform());
    kid->AddComponent<Probe>(&j, "kid");
    GameObject* hiddenKid = GameObject::Create("hidden", parent->transform());
    // This one is off by its own flag as well as through its parent, so switching the parent on
    // must leave it asleep.
    hiddenKid->SetActive(false);
    hiddenKid->AddComponent<Probe>(&j, "hidden");
    game.RunFrames(3);
    EXPECT_TRUE(j.empty());

    parent->SetActive(true);
    // No frame has run since SetActive, so the wake calls were made inside it, parent before
    // child. Start is left to the next frame.
    EXPECT_THAT(j, ElementsAre("parent.Awake", "parent.OnEnable", "kid.Awake", "kid.OnEnable"));
    EXPECT_TRUE(kid->activeInHierarchy());
    EXPECT_FALSE(hiddenKid->activeInHierarchy());

    size_t mark = j.size();
    game.RunFrames(1);
    EXPECT_THAT(Since(j, mark), ElementsAre("parent.Start", "kid.Start", "parent.Update", "kid.Update",
                                            "parent.LateUpdate", "kid.LateUpdate"));

    mark = j.size();
    // Switching an awake object off and on repeats only OnDisable and OnEnable, never Awake or
    // Start. Each call finishes the parent and the child before it returns.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(Since(j, mark),
                ElementsAre("parent.OnDisable", "kid.OnDisable", "parent.OnEnable", "kid.OnEnable"));
}

TEST(Lifecycle, StartWaitsForTheFirstFrameTheComponentIsActiveAndEnabled) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine game;
    GameObject* g = GameObject::Create("g");
    Probe* p = g->AddComponent<Probe>(&j, "p");
    // AddComponent has already run Awake and OnEnable here, so only Start is still owed. The five
    // frames that follow must not deliver it while the component is disabled.
    p->SetEnabled(false);
    game.RunFrames(5);
    EXPECT_FALSE(p->started());
    p->SetEnabled(true);
    game.RunFrames(1);
    EXPECT_TRUE(p->started());
    EXPECT_THAT(j, ElementsAre("p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Start", "p.Update",
                               "p.LateUpdate"));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine game;
    GameObject* g = GameObject::Create("g");
    g->AddComponent<Probe>(&j, "p")->logUpdates = false;
    GameObject::Create("child", g->transform())->AddComponent<Probe>(&j, "c")->logUpdates = false;
    // The Ref turns false once its object is destroyed, so the test can ask about the object after
    // the raw pointer has become unusable.
    Ref<GameObject> handle(g);
    game.RunFrames(1);
    Object::Destroy(g);
    EXPECT_TRUE(handle);  // still there until the frame ends
    game.RunFrames(1);
    EXPECT_FALSE(handle);
    // Six entries come first: Awake, OnEnable and Start for each of the two probes, with updates
    // silenced. Destroying the parent takes the child along, and both are disabled before either
    // gets OnDestroy.
    EXPECT_THAT(Since(j, 6), ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
    HeadlessEngine game;
    GameObject* g = GameObject::Create("g");
    Ref<GameObject> handle(g);
    Object::Destroy(g, 1.0f);
    // 0.9 s is short of the 1.0 s delay; the further 0.2 s makes 1.1 s and passes it.
    game.RunFor(0.9);
    EXPECT_TRUE(handle);
    game.RunFor(0.2);
    EXPECT_FALSE(handle);
}

TEST(Lifecycle, SurvivorOutlivesASingleLoadWhileTheRestDie) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine game;
    game.LoadScene(2, "first", [&](Scene&) {
        GameObject* keep = GameObject::Create("keep");
        keep->AddComponent<Probe>(&j, "keep")->logUpdates = false;
        GameObject::DontDestroyOnLoad(keep);
        GameObject::Create("gone")->AddComponent<Probe>(&j, "gone")->logUpdates = false;
    });
    Ref<GameObject> keep(GameObject::Find("keep"));
    Ref<GameObject> gone(GameObject::Find("gone"));
    ASSERT_TRUE(keep && gone);
    game.RunFrames(1);
    // Taken after the first frame, so the wake and start entries of both probes fall before the
    // mark.
    size_t mark = j.size();
    game.LoadScene(3, "second", [](Scene&) { GameObject::Create("fresh"); });
    EXPECT_TRUE(keep);
    EXPECT_FALSE(gone);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    // Nothing is written for "keep": the load neither disables the survivor nor wakes it a second
    // time.
    EXPECT_THAT(Since(j, mark), ElementsAre("gone.OnDisable", "gone.OnDestroy"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "second");
}

TEST(Lifecycle, HeldBackLoadStaysAtNinetyPercentUntilAllowed) {
    HeadlessEngine game;
    game.engine().RegisterScene(4, "held", [](Scene&) { GameObject::Create("marker"); });
    auto op = SceneManager::LoadSceneAsync(4);
    // Must be cleared before any frame runs, or the load could finish first.
    op->allowSceneActivation = false;
    bool reported = false;
    op->completed.Connect([&](AsyncOperation& o) { reported = o.isDone && !o.failed; });
    // However many frames pass, the held load does not run its builder, which is why "marker"
    // cannot be found below.
    game.RunFrames(30);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("marker"), nullptr);
    op->allowSceneActivation = true;
    // One frame after the permission is enough for the rest: the builder runs, progress goes from
    // 0.9 to 1 and the completed signal fires.
    game.RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(reported);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(GameObject::Find("marker"), nullptr);
}

TEST(Lifecycle, LoadOfAnUnknownSceneFailsInsteadOfHanging) {
    HeadlessEngine game;
    auto op = SceneManager::LoadSceneAsync(77);
    // A failed load sets isDone too, so code waiting on it comes to an end; the failed flag tells
    // it from a good load.
    game.RunUntil([&] { return op->isDone; }, 1, "the failed load to report");
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "77"));
}

TEST(Lifecycle, AdditiveSceneLoadsBesideTheActiveOneAndUnloads) {
    HeadlessEngine game;
    game.LoadScene(2, "main", [](Scene&) { GameObject::Create("main-object"); });
    game.engine().RegisterScene(20, "map", [](Scene&) { GameObject::Create("map-object"); });
    auto op = SceneManager::LoadSceneAsync(20, LoadSceneMode::Additive);
    game.RunUntil([&] { return op->isDone; }, 1, "the map to load");
    ASSERT_NE(op->scene, nullptr);
    // An additive load leaves the active scene as it was, so the new scene has to be reached
    // through the operation.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "main");
    EXPECT_EQ(op->scene->FindFirst<Transform>()->gameObject()->name, "map-object");
    // Unloading takes the scene pointer from the load operation and removes that scene's objects
    // only; "main-object" stays.
    auto unload = SceneManager::UnloadSceneAsync(op->scene);
    game.RunUntil([&] { return unload->isDone; }, 1, "the map to unload");
    EXPECT_EQ(GameObject::Find("map-object"), nullptr);
    EXPECT_NE(GameObject::Find("main-object"), nullptr);
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentSwitchesTheChildOff) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine game;
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* g = GameObject::Create("g");
    g->AddComponent<Probe>(&j, "g")->logUpdates = false;
    g->transform()->SetPosition({1, 2, 3});
    off->transform()->SetPosition({10, 0, 0});
    // SetParent keeps the world position and works out the local one: x is 1 - 10 = -9, while y
    // and z stay because the parent has 0 there.
    g->transform()->SetParent(off->transform());
    EXPECT_FALSE(g->activeInHierarchy());
    // The object's own flag is untouched; it is off only through its parent. That is why detaching
    // it is enough to switch it on again.
    EXPECT_TRUE(g->activeSelf());
    EXPECT_TRUE(Vec3::Equal(g->transform()->position(), {1, 2, 3}));
    EXPECT_TRUE(Vec3::Equal(g->transform()->localPosition(), {-9, 2, 3}));
    g->transform()->SetParent(nullptr);
    EXPECT_TRUE(g->activeInHierarchy());
    // No frame is run in this test, so no Start appears: the OnDisable and second OnEnable come
    // from inside the two SetParent calls.
    EXPECT_THAT(j, ElementsAre("g.Awake", "g.OnEnable", "g.OnDisable", "g.OnEnable"));
}

TEST(Lifecycle, LookupsFollowDepthFirstPreOrderAndIncludeInactiveWhenAsked) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine game;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* a1 = GameObject::Create("a1", a->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    // Added in the order a1, b, a, so the expected a, a1, b can only come from walking the tree,
    // not from the order of adding.
    a1->AddComponent<Probe>(&j, "a1");
    b->AddComponent<Probe>(&j, "b");
    a->AddComponent<Probe>(&j, "a");
    a->SetActive(false);
    auto all = root->GetComponentsInChildren<Probe>(true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->gameObject(), a);
    EXPECT_EQ(all[1]->gameObject(), a1);
    EXPECT_EQ(all[2]->gameObject(), b);
    // Without true, inactive objects are passed over: "a" is off and "a1" is off beneath it, which
    // leaves "b" as the first match.
    EXPECT_EQ(root->GetComponentInChildren<Probe>()->gameObject(), b);
    // The path is relative to the transform it is called on, and it finds objects that are
    // switched off.
    EXPECT_EQ(root->transform()->Find("a/a1")->gameObject(), a1);
    // The search begins at the object itself, so a1 gets its own probe although its parent has one
    // too.
    EXPECT_EQ(a1->GetComponentInParent<Probe>(), a1->GetComponent<Probe>());
    EXPECT_EQ(FindObjectOfType<Probe>()->gameObject(), b);
}

namespace {
/// Switches an object on or off from its Update, once.
class Switcher : public Component {
public:
    GameObject* target = nullptr;
    bool on = true;
    bool armed = false;
    void Update() override {
        if (!armed || !target) return;
        // Cleared before the call, so each arming switches the target once; a test has to arm it
        // again for another switch.
        armed = false;
        target->SetActive(on);
    }
};
}  // namespace

TEST(Lifecycle, AnObjectSwitchedOnByAnEarlierUpdateRunsItsOwnLaterInThatFrame) {
    // The passes walk only the objects that were on; one switched on during a pass still gets its turn.
    Journal j;  // outlives the engine, whose shutdown still writes to it
    HeadlessEngine game;
    // Created before "later", so its Update comes first and the switch happens while the Update
    // pass is still running.
    auto* switcher = GameObject::Create("switcher")->AddComponent<Switcher>();
    GameObject* later = GameObject::Create("later");
    later->AddComponent<Probe>(&j, "later");
    game.RunFrames(1);  // started
    later->SetActive(false);
    GameObject::Create("newcomer");  // the passes' lists are worked out again while `later` is off
    game.RunFrames(2);
    const size_t off = j.size();
    switcher->target = later;
    switcher->armed = true;
    game.RunFrames(1);
    // No Start in the list, since the probe started in the first frame. OnEnable, Update and
    // LateUpdate all fall within the one frame.
    EXPECT_THAT(Since(j, off), ElementsAre("later.OnEnable", "later.Update", "later.LateUpdate"));

    switcher->on = false;
    switcher->armed = true;
    game.RunFrames(2);
    // Two more frames add just OnDisable: the object loses its Update in the very frame it is
    // switched off, not from the next one.
    EXPECT_THAT(Since(j, off), ElementsAre("later.OnEnable", "later.Update", "later.LateUpdate",
                                           "later.OnDisable"));
}
