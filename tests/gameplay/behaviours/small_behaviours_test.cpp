// The small scene behaviours: following, spinning, timed life, start-up pushes and poses, paths, traps.
#include "core/result/UIButtonRevive.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/behaviours/AddForceAtStart.h"
#include "gameplay/behaviours/AutoRotate.h"
#include "gameplay/behaviours/Billboard.h"
#include "gameplay/behaviours/FollowObject.h"
#include "gameplay/behaviours/MyPath.h"
#include "gameplay/behaviours/PlayAnimationOnStart.h"
#include "gameplay/behaviours/TimedLife.h"
#include "gameplay/behaviours/TrapDetect.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

// Steps small scene behaviours through a headless engine and checks what each did to its object. A
// test places its objects, attaches the behaviour and sets the public fields before the first
// frame, because several behaviours read them on their first run. Later checks in a test build on
// the state the earlier ones left, so their order matters. Timed checks fall clearly before or
// after a deadline, so that frame rounding cannot decide them.
GameObject* At(const char* name, const Vector3& p) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(p);
    return g;
}

}  // namespace

TEST(FollowObject, MovesTowardTheTargetInTheXYPlaneAfterTheUpdates) {
    HeadlessEngine game;
    GameObject* target = At("Target", {4, 2, 9});
    auto* follow = At("Follower", {0, 0, 3})->AddComponent<FollowObject>();
    follow->_valueLerp = 0.25f;
    follow->SetTargert(nullptr);  // does nothing: the target set in the scene stays
    follow->_target = target->transform();
    game.RunFrames(1);
    // A quarter of the way from (0, 0, 3) to (4, 2, 0). The target's z of 9 is ignored and the
    // follower's z is drawn to 0: 3 x 0.75 = 2.25.
    EXPECT_EQ(follow->transform()->position(), Vector3(1, 0.5f, 2.25f));
    game.RunFrames(60);
    EXPECT_LT(Vec3::Distance(follow->transform()->position(), {4, 2, 0}), 1e-3f) << "z goes to 0";

    follow->_valueLerp = 7;  // more than all of the gap is all of it
    target->transform()->SetPosition({-1, -1, 5});
    game.RunFrames(1);
    // The fraction is capped at 1, so the follower lands on the target's x and y instead of
    // overshooting.
    EXPECT_EQ(follow->transform()->position(), Vector3(-1, -1, 0));
}

TEST(FollowTransformY, ArmsAFifthOfASecondLaterAndKeepsTheHeightGapUntilDisabled) {
    HeadlessEngine game;
    GameObject* target = At("Target", {0, 5, 0});
    GameObject* follower = At("Follower", {3, 2, 4});
    // Switched off while it is wired up, because enabling starts the wait before arming and the
    // target should be set by then.
    follower->SetActive(false);
    auto* follow = follower->AddComponent<FollowTransformY>();
    follow->_target = target->transform();
    follower->SetActive(true);

    game.RunFor(0.05);
    target->transform()->SetPosition({0, 6, 0});
    game.RunFrames(1);
    EXPECT_FALSE(follow->_isActive);
    EXPECT_EQ(follower->transform()->position(), Vector3(3, 2, 4)) << "not armed before 0.1 s";

    game.RunFor(0.1);
    EXPECT_TRUE(follow->_isActive);
    // The offset is target minus follower, taken when it arms and not when it is enabled: (0, 6,
    // 0) - (3, 2, 4). The earlier target height of 5 would have given a y of 3.
    EXPECT_EQ(follow->_offset, Vector3(-3, 4, -4));
    target->transform()->SetPosition({9, 10, 9});
    game.RunFrames(1);
    // Only the offset's y is used: 10 - 4 = 6.
    EXPECT_EQ(follower->transform()->position(), Vector3(3, 6, 4)) << "height follows, x and z stay";

    follow->SetEnabled(false);
    EXPECT_FALSE(follow->_isActive);
    target->transform()->SetPosition({9, 20, 9});
    game.RunFrames(2);
    EXPECT_EQ(follower->transform()->position().y, 6);

    // Enabled and disabled again before it arms: the pending arming is dropped.
    follow->SetEnabled(true);
    game.RunFor(0.05);
    follow->SetEnabled(false);
    // Long enough that an arming still pending from the enable would have fired.
    game.RunFor(0.2);
    EXPECT_FALSE(follow->_isActive);
}

TEST(AutoRotate, SpinsAtItsBaseSpeedPlusADrawFromTheRangeWithoutTouchingTheGamesDraws) {
    HeadlessEngine game;
    Random::InitState(99);
    // Learns which number the seed gives first, then seeds again. If the behaviours draw from or
    // reseed this generator, the same call after the frame gives another number.
    const int expectedDraw = Random::Range(0, 1000000);
    Random::InitState(99);

    auto* spin = GameObject::Create("Fan")->AddComponent<AutoRotate>();
    spin->_dirRotate = {0, 1, 0};
    spin->_speedRotate = 90;
    spin->_randomSpeedAdd = {10, 20};
    spin->_space = Space::World;
    auto* other = GameObject::Create("Fan2")->AddComponent<AutoRotate>();
    other->_randomSpeedAdd = {10, 20};
    game.RunFrames(1);
    EXPECT_EQ(Random::Range(0, 1000000), expectedDraw) << "the game's generator was not reseeded or drawn";
    // The base speed of 90 plus a draw from 10 to 20. It is read after a frame because the draw is
    // made on the first run.
    EXPECT_GE(spin->_speed, 100);
    EXPECT_LE(spin->_speed, 110);
    EXPECT_NE(spin->_speed, other->_speed) << "each object draws its own speed";

    const float yaw0 = spin->transform()->eulerAngles().y;
    game.RunFrames(30);
    // The signed shortest difference copes with the yaw wrapping at 360. Thirty frames turn at
    // most about 55 degrees, well short of the half turn where the sign would become ambiguous.
    const float turned = Mathf::DeltaAngle(yaw0, spin->transform()->eulerAngles().y);
    EXPECT_NEAR(turned, spin->_speed * 30.0f / 60.0f, 0.05f);
}

TEST(AddForceAtStart, PushesItsBodyUpwardAndOutwardOnItsFirstRun) {
    HeadlessEngine game;
    // The direction is random, so several seeds are tried; the speed must come out the same for
    // each.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        GameObject* rock = At("Rock", {0, 10, 0});
        rock->AddComponent<SphereCollider>()->SetRadius(0.2f);
        auto* rb = rock->AddComponent<Rigidbody>();
        // Without gravity, the velocity measured below comes from the push alone.
        rb->SetUseGravity(false);
        rb->SetMass(2);
        auto* push = rock->AddComponent<AddForceAtStart>();
        push->_valueForce = 100;
        game.RunFor(0.1);
        const Vector3 v = rb->velocity();
        // The force acts for one physics step, so the speed gained is force x step length / mass.
        // A direction that was not of unit length would scale it.
        EXPECT_NEAR(Vec3::Magnitude(v), 100 * Time::fixedDeltaTime / 2, 1e-3f) << "a unit direction";
        EXPECT_GE(v.y, 0) << "never downward";
        // The next rock starts at the same point, so this one has to be gone first or the two
        // colliders would overlap.
        Object::Destroy(rock);
        game.RunFrames(1);
    }
    At("NoBody", {0, 0, 0})->AddComponent<AddForceAtStart>();
    game.RunFrames(1);
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "no Rigidbody"));
}

TEST(DestroyByTime, CountsFromItsFirstRunNotFromCreation) {
    HeadlessEngine game;
    GameObject* shard = GameObject::Create("Shard");
    shard->SetActive(false);
    shard->AddComponent<DestroyByTime>()->_timeDelay = 1;
    // The reference turns false once the object is destroyed, where a raw pointer would dangle.
    Ref<GameObject> ref = shard;
    // Twice the delay passes while the object is inactive, and none of it counts.
    game.RunFor(2);
    ASSERT_TRUE(ref) << "never run, never destroyed";
    shard->SetActive(true);
    game.RunFor(0.9);
    EXPECT_TRUE(ref);
    game.RunFor(0.2);
    EXPECT_FALSE(ref);
}

TEST(HideByTime, HidesAfterEachEnableAndReArmsEveryTimeItIsSwitchedOn) {
    HeadlessEngine game;
    GameObject* hint = GameObject::Create("Hint");
    hint->AddComponent<HideByTime>()->_timeHide = 1;
    game.RunFor(1.05);
    EXPECT_FALSE(hint->activeSelf());

    hint->SetActive(true);
    game.RunFor(0.6);
    hint->SetActive(false);  // switched off early, then on again: a full second from now
    hint->SetActive(true);
    game.RunFor(0.6);
    // 1.2 s have passed since the first of these enables but 0.6 s since the second, so a count
    // left over from the first would have hidden it by now.
    EXPECT_TRUE(hint->activeSelf()) << "the first count did not carry over";
    game.RunFor(0.5);
    EXPECT_FALSE(hint->activeSelf());
}

TEST(PlayAnimationOnStart, PlaysTheNamedStateOnItsFirstRun) {
    HeadlessEngine game;
    GameObject* figure = HumanoidBuilder::Build();
    auto* play = figure->AddComponent<PlayAnimationOnStart>();
    play->_animationName = "Dance";
    // Checked before any frame has run, to show that the change of state comes from the first run
    // and not from adding the component.
    EXPECT_TRUE(figure->GetComponent<Animator>()->IsInState("Idle"));
    game.RunFrames(1);
    EXPECT_TRUE(figure->GetComponent<Animator>()->IsInState("Dance"));

    At("Bare", {})->AddComponent<PlayAnimationOnStart>()->_animationName = "Dance";
    game.RunFrames(1);
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "no Animator"));
}

TEST(MyPath, GivesTheMarkersWorldPositionsInOrder) {
    HeadlessEngine game;
    auto* path = GameObject::Create("Path")->AddComponent<MyPath>();
    GameObject* parent = At("Rig", {10, 0, 0});
    GameObject* a = At("A", {1, 2, 3});
    GameObject* b = GameObject::Create("B", parent->transform());
    // The local position under a parent at (10, 0, 0) gives the world position (10, 1, 0), which
    // tells world coordinates from local ones.
    b->transform()->SetLocalPosition({0, 1, 0});
    GameObject* c = At("C", {-1, 0, 0});
    path->_paths = {a->transform(), b->transform(), c->transform()};
    EXPECT_EQ(path->GetPaths(), (std::vector<Vector3>{{1, 2, 3}, {10, 1, 0}, {-1, 0, 0}}));
    Object::Destroy(b);
    game.RunFrames(1);
    // A destroyed marker is left out and the others keep their order, so the result can be shorter
    // than the list of markers.
    EXPECT_EQ(path->GetPaths(), (std::vector<Vector3>{{1, 2, 3}, {-1, 0, 0}}));
}

TEST(Billboard, TurnsTheWayTheMainCameraLooks) {
    HeadlessEngine game;
    GameObject* cam = At("Main Camera", {0, 8, -8});
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->LookAt(Vector3(3, 0, 2));
    auto* sign = At("Sign", {3, 1, 2})->AddComponent<Billboard>();
    auto* label = At("Label", {0, 1, 0})->AddComponent<Billboard>();
    label->_yawOnly = true;
    game.RunFrames(1);
    // The sign copies the camera's whole rotation, its downward pitch included, and does not turn
    // to face the camera's position.
    EXPECT_LT(Quat::Angle(sign->transform()->rotation(), cam->transform()->rotation()), 0.01f);
    EXPECT_NEAR(label->transform()->up().y, 1, 1e-5f) << "upright";
    // With yaw only, the label shares the camera's heading but drops its pitch, so it stays
    // upright.
    EXPECT_NEAR(Mathf::DeltaAngle(label->transform()->eulerAngles().y, cam->transform()->eulerAngles().y), 0,
                0.01f);
}

TEST(TrapDetect, ATrapThatCaughtThePlayerIsReTaggedOnARevive) {
    HeadlessEngine game;
    // Made before the traps, so that the revive event exists when they come to listen for it.
    GameObject::Create("Revive")->AddComponent<UIButtonRevive>();
    GameObject* floor = At("Floor", {0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});

    struct Trap {
        GameObject* object;
        TrapDetect* detect;
    };
    auto makeTrap = [](const char* name, const Vector3& at) {
        GameObject* g = At(name, at);
        g->SetTag("Trap");
        g->AddComponent<BoxCollider>();
        return Trap{g, g->AddComponent<TrapDetect>()};
    };
    Trap hit = makeTrap("Spikes", {0, 0.5f, 0});
    Trap missed = makeTrap("Saw", {8, 0.5f, 0});
    // The player drops from y = 2 onto the trap at the origin; the other trap, 8 units away along
    // x, is out of its reach.
    GameObject* player = At("Player", {0, 2, 0});
    player->SetTag("Player");
    player->AddComponent<SphereCollider>()->SetRadius(0.3f);
    player->AddComponent<Rigidbody>();
    game.RunFor(1.5);
    EXPECT_TRUE(hit.detect->HasDetected);
    EXPECT_FALSE(missed.detect->HasDetected);

    UIButtonRevive::I()->OnRevive.Invoke();
    // The event reaches both traps, but only the one that has detected the player changes its tag.
    EXPECT_EQ(hit.object->tag(), "Player_Collect");
    EXPECT_EQ(missed.object->tag(), "Trap");

    Object::Destroy(hit.object);
    game.RunFrames(1);
    UIButtonRevive::I()->OnRevive.Invoke();  // a destroyed trap has let go of the event
    EXPECT_EQ(missed.object->tag(), "Trap");
}
