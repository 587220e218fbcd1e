// Bodies made of several colliders, bodies added and removed at run time, and scenes coming and going.
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {
/// A bar with a ball at each end, each ball on its own child object; the body's origin is the middle.
struct Dumbbell {
    GameObject* root = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    // The balls are placed in world space before being parented, so the layout relies on SetParent
    // keeping world positions. The colliders sit on the children while the one Rigidbody sits on
    // the root, which makes both balls part of the same body.
    Dumbbell(const Vector3& at, Journal* j) {
        root = MakeObject("Dumbbell", at);
        root->AddComponent<Rigidbody>();
        root->AddComponent<ContactProbe>(j, "body");
        left = MakeObject("Left", at + Vector3(-1, 0, 0));
        left->transform()->SetParent(root->transform());
        left->AddComponent<SphereCollider>()->SetRadius(0.5f);
        left->AddComponent<ContactProbe>(j, "left");
        right = MakeObject("Right", at + Vector3(1, 0, 0));
        right->transform()->SetParent(root->transform());
        right->AddComponent<SphereCollider>()->SetRadius(0.5f);
        right->AddComponent<ContactProbe>(j, "right");
    }
};
}  // namespace

TEST(Compound, EveryColliderOfABodyMakesItsOwnPairs) {
    Journal j;
    HeadlessEngine game;
    MakeFloor()->AddComponent<ContactProbe>(&j, "floor");
    Dumbbell d({0, 2, 0}, &j);
    game.RunUntil([&] { return Count(j, "floor.CollisionEnter:Right") > 0; }, 3, "the dumbbell to land");
    // The wait ends at the right ball's first touch, so these extra steps let the body settle
    // before its pose is measured.
    RunSteps(game, 60);
    EXPECT_NEAR(d.root->transform()->position().y, 0.5f, 0.05f) << "rests on both balls";
    EXPECT_NEAR(d.root->transform()->eulerAngles().z, 0, 2.0f);
    // A child's probe hears just its own ball's contact, while the probe on the root hears one
    // enter for each ball, hence 2 below.
    EXPECT_EQ(Count(j, "left.CollisionEnter:Ground"), 1);
    EXPECT_EQ(Count(j, "right.CollisionEnter:Ground"), 1);
    EXPECT_EQ(Count(j, "body.CollisionEnter:Ground"), 2) << "the body's object hears both";
    EXPECT_EQ(Count(j, "floor.CollisionEnter:Left"), 1);

    // Queries name the very collider hit.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 0}, Vec3::down, hit));
    EXPECT_EQ(hit.collider, d.right->GetComponent<Collider>());
    // The hit names the child's collider but the transform of the body that owns it.
    EXPECT_EQ(hit.transform, d.root->transform());
    EXPECT_NEAR(hit.point.y, 1, 0.02f);
    // The sphere reaches down to y 0.3, which is above the floor's top at 0, so the left ball is
    // the sole match.
    std::vector<Collider*> near = Physics::OverlapSphere({-1, 0.5f, 0}, 0.2f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0], d.left->GetComponent<Collider>());

    // One ball switched off: the other still holds the pair with the floor.
    j.clear();
    // Disabling a collider raises no exit for it, and the right ball's own pair with the floor
    // must go on undisturbed.
    d.left->GetComponent<Collider>()->SetEnabled(false);
    RunSteps(game, 3);
    EXPECT_EQ(Count(j, "right.CollisionExit:Ground"), 0);
    EXPECT_EQ(Count(j, "left.CollisionExit:Ground"), 0);
    // This ray runs down through the place of the disabled ball, so it must reach the floor.
    ASSERT_TRUE(Physics::Raycast({-1, 5, 0}, Vec3::down, hit));
    EXPECT_EQ(hit.collider->tag(), "Ground");
}

TEST(Compound, AddingAndRemovingABodyMakesCollidersDynamicAndStaticAgain) {
    Journal j;
    HeadlessEngine game;
    MakeFloor()->AddComponent<ContactProbe>(&j, "floor");
    GameObject* crate = MakeObject("Crate", {0, 3, 0});
    crate->AddComponent<BoxCollider>();
    RunSteps(game, 20);
    // Compared exactly: without a Rigidbody, gravity must not move the crate at all.
    EXPECT_EQ(crate->transform()->position().y, 3) << "a bare collider stays put";

    auto* rb = crate->AddComponent<Rigidbody>();
    EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), rb);
    game.RunUntil([&] { return !j.empty(); }, 3, "the crate to land");
    EXPECT_THAT(j, ElementsAre("floor.CollisionEnter:Crate"));

    // Lifted clear of the floor first, so that a crate still being simulated would visibly fall
    // during the 20 steps below.
    crate->transform()->SetPosition({0, 3, 0});
    Object::Destroy(rb);
    // Destroy takes effect by the end of this frame, not at the call. The height is read after it,
    // because the body may still move before it is gone.
    game.RunFrames(1);
    EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    const float y = crate->transform()->position().y;
    RunSteps(game, 20);
    EXPECT_EQ(crate->transform()->position().y, y) << "static again";
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vec3::down, hit));
    // The collider outlives its body and still answers queries, now as static geometry.
    EXPECT_EQ(hit.collider, crate->GetComponent<Collider>());
}

TEST(Compound, LoadingAnotherSceneTakesTheOldBodiesOut) {
    Journal j;
    HeadlessEngine game;
    game.LoadScene(2, "yard", [&](Scene&) {
        MakeFloor()->AddComponent<ContactProbe>(&j, "floor");
        MakeBall("Ball", {0, 1, 0});
        MakeTrigger("Zone", {0, 0.5f, 0}, {2, 2, 2})->AddComponent<ContactProbe>(&j, "zone");
    });
    game.RunUntil([&] { return Count(j, "floor.CollisionEnter:Ball") == 1; }, 3, "the ball to land");
    // The zone covers y from -0.5 to 1.5 and the ball starts inside it, so it enters once and is
    // still inside when the scene is replaced.
    EXPECT_EQ(Count(j, "zone.TriggerEnter:Ball"), 1);
    // Just the ball counts as a body; the floor and the zone are bare colliders.
    EXPECT_EQ(PhysicsWorld::Get()->stats().bodies, 1);

    game.LoadScene(3, "empty", [](Scene&) {});
    RunSteps(game, 3);
    EXPECT_EQ(PhysicsWorld::Get()->stats().bodies, 0);
    EXPECT_EQ(PhysicsWorld::Get()->stats().colliders, 0);
    // The ball was touching the floor and sitting in the zone when the scene went, so pairs left
    // behind would show here.
    EXPECT_EQ(PhysicsWorld::Get()->stats().touchingPairs, 0);
    EXPECT_EQ(Count(j, "zone.TriggerExit:Ball"), 0) << "unloading is no exit";
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vec3::down));
}
