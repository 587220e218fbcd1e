// Bodies: force modes, kinematic switching, transform writes, constraints, sleep, drag and joints.
#include "engine/base/Log.h"
#include "engine/core/Mesh.h"
#include "engine/physics/Joints.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {
// Drives rigid bodies through forces, teleports, contacts, sleep and joints, and compares the
// result with simple motion sums. Each test builds a scene in its own headless engine, advances it
// by a counted number of physics steps and then reads the body or its transform. The step length
// here turns those counts into seconds, so 50 steps are one second, and it must agree with the
// step the engine simulates. Pushes are queued and act at the next step, whereas a set velocity
// can be read back at once; many tests depend on that order.
constexpr float kStep = 0.02f;

// With gravity off, the velocity changes only through what a test does to the body. The ball from
// MakeBall has to bring a Rigidbody, as the pointer is used unchecked. The default mass of 2 makes
// force and acceleration give different results.
Rigidbody* FloatingBody(const Vector3& position, float mass = 2) {
    GameObject* g = MakeBall("Body", position);
    auto* rb = g->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetMass(mass);
    return rb;
}
}  // namespace

TEST(Bodies, ForceModesAddTheirChangeOnceAtTheNextStep) {
    struct Case {
        ForceMode mode;
        // Force is divided by mass and spread over the step: 10 * 0.02 / 2 = 0.1. Acceleration
        // skips the mass (0.2), impulse skips the time (5), and velocity change skips both (10).
        float expectedVelocityX;  // after one step, for 10 along x on 2 kg
    };
    const Case cases[] = {
        {ForceMode::Force, 10 * kStep / 2},
        {ForceMode::Acceleration, 10 * kStep},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        HeadlessEngine game;
        Rigidbody* rb = FloatingBody({0, 5, 0});
        RunSteps(game, 1);
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(rb->velocity().x, 0) << "nothing changes before the step";
        RunSteps(game, 1);
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocityX, 1e-4f);
        RunSteps(game, 3);
        // A force that stayed on would have reached 0.4 after these four steps instead of 0.1.
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocityX, 1e-4f) << "applied once";
    }
}

TEST(Bodies, OffCentreAndExplosionPushesTurnAndFallOff) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody*)> push;
        bool moves;
        bool turns;
    };
    const Case cases[] = {
        {"force at the centre",
         [](Rigidbody* rb) {
             // A push through the centre of mass has no lever arm, so it moves the body without
             // turning it.
             rb->AddForceAtPosition({0, 0, 50}, rb->worldCenterOfMass());
         },
         true, false},
        {"force off centre",
         [](Rigidbody* rb) {
             // The arm (0.5, 0, 0) crossed with the force (0, 0, 50) gives a torque of -25 about
             // y, so the body moves and spins.
             rb->AddForceAtPosition({0, 0, 50}, rb->position() + Vector3(0.5f, 0, 0));
         },
         true, true},
        {"explosion in reach",
         [](Rigidbody* rb) { rb->AddExplosionForce(500, rb->position() + Vector3(-1, 0, 0), 3); }, true,
         false},
        {"explosion out of reach",
         [](Rigidbody* rb) { rb->AddExplosionForce(500, rb->position() + Vector3(-4, 0, 0), 3); }, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine game;
        Rigidbody* rb = FloatingBody({0, 5, 0});
        // Keeps damping from eating into the spin before it is read.
        rb->SetAngularDrag(0);
        RunSteps(game, 1);
        c.push(rb);
        RunSteps(game, 1);
        // Comparing the truth values checks both directions: a body that should stay still fails
        // as surely as one that should move.
        EXPECT_EQ(Vec3::Magnitude(rb->velocity()) > 0.01f, c.moves);
        EXPECT_EQ(Vec3::Magnitude(rb->angularVelocity()) > 0.01f, c.turns);
    }
}

TEST(Bodies, SwitchingToKinematicZeroesBothVelocitiesAndStopsGravity) {
    HeadlessEngine game;
    GameObject* g = MakeBall("Ball", {0, 5, 0});
    auto* rb = g->GetComponent<Rigidbody>();
    RunSteps(game, 5);
    rb->SetVelocity({3, 0, 0});
    rb->SetAngularVelocity({0, 2, 0});
    // Still queued when the body turns kinematic. It has to be dropped, or it would throw the ball
    // upwards once the body is dynamic again.
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    rb->SetKinematic(true);
    EXPECT_EQ(rb->velocity(), Vec3::zero);
    EXPECT_EQ(rb->angularVelocity(), Vec3::zero);
    const Vector3 at = g->transform()->position();
    RunSteps(game, 10);
    // Exact equality is meant: ten steps must not shift a kinematic body at all.
    EXPECT_EQ(g->transform()->position(), at);
    EXPECT_EQ(rb->velocity(), Vec3::zero);

    // Dynamic again: it starts from rest and falls.
    rb->SetKinematic(false);
    EXPECT_EQ(rb->velocity(), Vec3::zero);
    RunSteps(game, 5);
    // Five steps of free fall at 9.81 m/s² give about -0.98 m/s. A leftover impulse would show as
    // upward speed.
    EXPECT_LT(rb->velocity().y, -0.5f);
}

TEST(Bodies, TransformWriteTeleportsADynamicBodyAndKeepsItsVelocity) {
    HeadlessEngine game;
    Rigidbody* rb = FloatingBody({0, 0, 0});
    rb->SetVelocity({0, 0, 2});
    RunSteps(game, 5);
    // By now the body has drifted to z = 0.2. The write puts it back to z = 0, so one more step at
    // 2 m/s gives 0.04; without the teleport reaching the simulation it would be 0.24.
    rb->transform()->SetPosition({10, 3, 0});
    EXPECT_EQ(rb->velocity(), Vector3(0, 0, 2));
    RunSteps(game, 1);
    EXPECT_NEAR(rb->transform()->position().x, 10, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().z, 2 * kStep, 1e-4f);
    EXPECT_EQ(rb->velocity(), Vector3(0, 0, 2));
}

TEST(Bodies, AMovedParentCarriesADynamicChildBody) {
    HeadlessEngine game;
    GameObject* rope = MakeObject("Rope", {0, 0, 0});
    Rigidbody* rb = FloatingBody({0, 0, 0});
    rb->transform()->SetParent(rope->transform());
    RunSteps(game, 2);
    // The parent is moved by a transform write, and its child body has to follow by the same 4 m.
    // The next test covers the opposite case, a parent moved by the simulation.
    rope->transform()->SetPosition({0, 0, 4});
    RunSteps(game, 1);
    EXPECT_NEAR(rb->position().z, 4, 1e-4f);
}

TEST(Bodies, AFreeChildBodyStaysWhereTheSimulationHasItWhileItsParentBodyFalls) {
    HeadlessEngine game;
    GameObject* parent = MakeBall("Falling", {0, 10, 0});
    Rigidbody* child = FloatingBody({3, 10, 0});
    child->transform()->SetParent(parent->transform());
    // 30 steps are 0.6 s, in which a free fall covers about 1.8 m, enough to bring the parent
    // below 9.
    RunSteps(game, 30);
    EXPECT_LT(parent->transform()->position().y, 9) << "the parent fell";
    EXPECT_NEAR(child->transform()->position().y, 10, 1e-3f) << "the physics' own write of the parent "
                                                                "does not drag a free body along";
    EXPECT_NEAR(child->transform()->position().x, 3, 1e-3f);
}

TEST(Bodies, KinematicPlatformLiftsWhatRestsOnItAndDropsItWhenItMovesAway) {
    HeadlessEngine game;
    // Half a metre thick and centred at y = -0.25, so its top lies at y = 0, where the box's
    // underside rests.
    GameObject* platform = MakeObject("Platform", {0, -0.25f, 0});
    platform->AddComponent<BoxCollider>()->SetSize({4, 0.5f, 4});
    platform->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* box = MakeObject("Box", {0, 0.5f, 0});
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    RunSteps(game, 20);
    ASSERT_NEAR(box->transform()->position().y, 0.5f, 0.05f);

    for (int i = 0; i < 50; ++i) {  // up 2 m over a second, as a tween would
        // 0.04 m per 0.02 s step is 2 m/s. The box must pick up that speed from a platform moved
        // only through its transform.
        platform->transform()->Translate({0, 0.04f, 0}, Space::World);
        RunSteps(game, 1);
    }
    EXPECT_NEAR(box->transform()->position().y, 2.5f, 0.1f) << "carried up";

    EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().y, 2, 0.1f) << "moving with the platform";
    platform->transform()->SetPosition({0, -20, 0});  // gone from under it at once
    // The box still rises at 2 m/s when the support goes. Over 1.2 s it gains 2.4 m from that and
    // loses about 7 m to gravity, which takes it from 2.5 to well below zero.
    RunSteps(game, 60);
    EXPECT_LT(box->transform()->position().y, 0) << "falls once its support is gone";
}

TEST(Bodies, MovePositionOfAKinematicBodyPushesADynamicOne) {
    HeadlessEngine game;
    MakeFloor();
    GameObject* pusher = MakeObject("Pusher", {-2, 0.5f, 0});
    pusher->AddComponent<BoxCollider>();
    auto* pusherBody = pusher->AddComponent<Rigidbody>();
    pusherBody->SetKinematic(true);
    GameObject* crate = MakeObject("Crate", {0, 0.5f, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    RunSteps(game, 5);
    for (int i = 1; i <= 50; ++i) {
        // Computed from i instead of added up, so rounding doesn't build up and the last step
        // lands on -2 + 3 = 1. There is a gap at first; the pusher reaches the crate about a third
        // of the way through.
        pusherBody->MovePosition({-2 + 0.06f * static_cast<float>(i), 0.5f, 0});
        RunSteps(game, 1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1, 1e-4f) << "the transform follows the move";
    EXPECT_GT(crate->transform()->position().x, 1.5f) << "pushed ahead";
}

TEST(Bodies, ConstraintsFreezeTheirAxes) {
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        bool falls;
        bool turns;
    };
    const Case cases[] = {
        {"none", RigidbodyConstraints::None, true, true},
        {"position y", RigidbodyConstraints::FreezePositionY, false, true},
        {"rotation", RigidbodyConstraints::FreezeRotation, true, false},
        {"all", RigidbodyConstraints::FreezeAll, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine game;
        GameObject* g = MakeBall("Ball", {0, 5, 0});
        auto* rb = g->GetComponent<Rigidbody>();
        rb->SetConstraints(c.constraints);
        rb->AddTorque({0, 0, 5}, ForceMode::VelocityChange);
        // The upward start gives a frozen y axis two things to resist, this velocity and gravity.
        // A free ball is near y = 4.6 after 0.4 s, below the 4.9 limit, while a frozen one stays
        // at 5.
        rb->SetVelocity({0, 1, 0});
        RunSteps(game, 20);
        EXPECT_EQ(g->transform()->position().y < 4.9f, c.falls);
        // At 5 rad/s for 0.4 s a free ball turns by roughly 115 degrees, so 1 degree is enough to
        // tell it from a frozen one.
        EXPECT_EQ(Quat::Angle(g->transform()->rotation(), Quat::identity) > 1.0f, c.turns);
    }
}

TEST(Bodies, SleepHoldsTheBodyUntilWokenOrPushed) {
    HeadlessEngine game;
    GameObject* g = MakeBall("Ball", {0, 5, 0});
    auto* rb = g->GetComponent<Rigidbody>();
    RunSteps(game, 1);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    const float y = g->transform()->position().y;
    RunSteps(game, 10);
    // The ball hangs in mid-air with gravity on, so only sleep can hold it exactly in place.
    EXPECT_EQ(g->transform()->position().y, y);
    rb->WakeUp();
    RunSteps(game, 5);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(g->transform()->position().y, y);

    // A body resting on the ground falls asleep by itself, and a push wakes it.
    MakeFloor();
    // Puts the ball's centre one radius above the floor and takes away its speed, so it is at rest
    // from the start and has four seconds to fall asleep.
    g->transform()->SetPosition({0, 0.5f, 0});
    rb->SetVelocity(Vec3::zero);
    RunSteps(game, 200);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 3, 0}, ForceMode::VelocityChange);
    RunSteps(game, 1);
    EXPECT_FALSE(rb->IsSleeping());
    // One step at 3 m/s lifts the ball about 0.056 m, from 0.5 to some 0.556.
    EXPECT_GT(g->transform()->position().y, 0.52f);
}

TEST(Bodies, DragSlowsAndNoGravityFloats) {
    HeadlessEngine game;
    Rigidbody* rb = FloatingBody({0, 5, 0});
    rb->SetDrag(5);
    rb->SetVelocity({10, 0, 0});
    RunSteps(game, 50);
    // A drag of 5 over one second leaves well under a hundredth of the 10 m/s, about 0.05 to 0.07.
    // It must stay above zero, as drag slows a body but never turns it back.
    EXPECT_LT(rb->velocity().x, 0.1f);
    EXPECT_GT(rb->velocity().x, 0);
    EXPECT_NEAR(rb->transform()->position().y, 5, 1e-5f);
}

TEST(Bodies, BouncinessAndRollingFrictionShapeHowABallComesToRest) {
    // Drops a ball, then rolls it, in a fresh engine for each call. The first result is the
    // greatest height after landing, the second the speed left after five seconds of rolling.
    auto run = [](float bounciness, float rolling) {
        HeadlessEngine game;
        GameObject* floor = MakeFloor();
        PhysicMaterial surface;
        surface.bounciness = bounciness;
        surface.rollingFriction = rolling;
        floor->GetComponent<Collider>()->SetMaterial(surface);
        GameObject* ball = MakeBall("Ball", {0, 2, 0}, 0.5f);
        // Ball and floor get the same material, so neither side of the contact brings in default
        // values.
        ball->GetComponent<Collider>()->SetMaterial(surface);
        float highestAfterFirstContact = 0;
        bool landed = false;
        for (int i = 0; i < 100; ++i) {
            RunSteps(game, 1);
            const float y = ball->transform()->position().y;
            if (y < 0.55f) landed = true;
            // Heights count only after the first landing, or the drop from y = 2 would be the
            // highest point. The 1.5 m fall takes about 0.55 s of the two seconds simulated.
            if (landed) highestAfterFirstContact = std::max(highestAfterFirstContact, y);
        }
        ball->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
        RunSteps(game, 250);
        return std::pair{highestAfterFirstContact, ball->GetComponent<Rigidbody>()->velocity().x};
    };
    EXPECT_LT(run(0, 0).first, 0.6f) << "no bounce";
    EXPECT_GT(run(0.8f, 0).first, 1.0f) << "bounces back up";
    EXPECT_GT(run(0, 0).second, 1.5f) << "rolls on";
    EXPECT_LT(run(0, 0.1f).second, 0.5f) << "rolling friction brings it to rest";
}

TEST(Bodies, StaticMeshFloorHoldsABodyAndBadMeshesAreSkippedWithAWarning) {
    HeadlessEngine game;
    GameObject* ground = MakeObject("Ground", {0, 0, 0});
    ground->AddComponent<MeshFilter>()->mesh = Mesh::CreatePlane(10, 10, 2);
    // No mesh is set on the collider itself; it has to pick up the one from the MeshFilter on the
    // same object.
    ground->AddComponent<MeshCollider>();
    GameObject* ball = MakeBall("Ball", {0, 2, 0});
    RunSteps(game, 100);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);

    auto broken = std::make_shared<Mesh>();
    broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Index 7 spoils the only full triangle, as there are three vertices, and the fourth index
    // can't form another. Nothing usable is left, which brings the warning checked below.
    broken->indices = {0, 1, 7, 2};  // an index past the end, and a stray one
    GameObject* wall = MakeObject("Broken", {0, 0, 0});
    wall->AddComponent<MeshCollider>()->SetSharedMesh(broken);
    GameObject* empty = MakeObject("Empty", {0, 0, 0});
    empty->AddComponent<MeshCollider>();
    RunSteps(game, 2);
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "no usable triangles"));
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "has no mesh"));
    // The broken collider was added at the spot where the ball rests, and it must neither push the
    // ball nor spoil the floor under it.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
}

TEST(Bodies, JointsHoldBodiesTogether) {
    HeadlessEngine game;
    // A chain hanging from a fixed point: cone-twist to the world, then hinge, then fixed.
    GameObject* upper = MakeObject("Upper", {0, 5, 0});
    upper->AddComponent<CapsuleCollider>()->SetHeight(1);
    upper->AddComponent<Rigidbody>();
    // No connected body is set, so this joint ties the capsule to the world at its anchor: centre
    // y = 5 plus 0.5 gives 5.5.
    auto* shoulder = upper->AddComponent<CharacterJoint>();
    shoulder->SetAnchor({0, 0.5f, 0});
    shoulder->SetAxis({0, 1, 0});
    shoulder->SetSwingAxis({1, 0, 0});
    GameObject* lower = MakeObject("Lower", {0, 4, 0});
    lower->AddComponent<CapsuleCollider>()->SetHeight(1);
    auto* lowerBody = lower->AddComponent<Rigidbody>();
    auto* elbow = lower->AddComponent<HingeJoint>();
    elbow->SetConnectedBody(upper->GetComponent<Rigidbody>());
    // The lower capsule's top, 4 + 0.5 = 4.5, is also the upper one's bottom, 5 - 0.5, so the
    // bodies start with the joint already closed.
    elbow->SetAnchor({0, 0.5f, 0});
    elbow->SetAxis({1, 0, 0});
    elbow->SetUseLimits(true);
    elbow->SetLimits(-30, 30);
    GameObject* hand = MakeObject("Hand", {0, 3.4f, 0});
    hand->AddComponent<SphereCollider>()->SetRadius(0.1f);
    hand->AddComponent<Rigidbody>()->SetMass(0.2f);
    hand->AddComponent<FixedJoint>()->SetConnectedBody(lowerBody);

    RunSteps(game, 5);
    // Pushes along z, across the hinge's x axis, so the elbow has to bend and is driven towards
    // its limits.
    lowerBody->AddForce({0, 0, 5}, ForceMode::Impulse);
    float worstAngle = 0;
    for (int i = 0; i < 150; ++i) {
        RunSteps(game, 1);
        // Taken after each step, because the angle at the end alone would miss an overshoot in
        // mid-swing.
        worstAngle = std::max(worstAngle, std::abs(elbow->angle()));
    }
    const Vector3 shoulderAt = upper->transform()->TransformPoint({0, 0.5f, 0});
    EXPECT_LT(Vec3::Distance(shoulderAt, {0, 5.5f, 0}), 0.05f) << "hangs from its anchor";
    // Both points are the elbow seen from its two bodies, and a gap between them means the joint
    // has pulled apart.
    EXPECT_LT(Vec3::Distance(upper->transform()->TransformPoint({0, -0.5f, 0}),
                             lower->transform()->TransformPoint({0, 0.5f, 0})),
              0.05f)
        << "elbow holds";
    // The hand started 0.6 below the lower capsule's centre (4 - 3.4), so the same local point
    // tells where it belongs however the arm has swung.
    EXPECT_LT(
        Vec3::Distance(hand->transform()->position(), lower->transform()->TransformPoint({0, -0.6f, 0})),
        0.05f)
        << "hand stays fixed";
    EXPECT_LT(worstAngle, 35.0f) << "hinge limits hold (they are slightly soft)";
    // Guards the check above, which would also pass if the elbow had never bent.
    EXPECT_GT(worstAngle, 5.0f) << "the hinge moved at all";

    // Removed at run time, the hand drops away.
    Object::Destroy(hand->GetComponent<FixedJoint>());
    game.RunFrames(1);
    RunSteps(game, 30);
    EXPECT_GT(
        Vec3::Distance(hand->transform()->position(), lower->transform()->TransformPoint({0, -0.6f, 0})),
        0.5f);
}

TEST(Bodies, EverySetterKeepsTheBodyFiniteForNaNAndBothInfinities) {
    struct Setter {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*apply)(Rigidbody&, float bad);
    };
    // clang-format off
    const Setter setters[] = {
        {"SetMass", [](Rigidbody& rb, float v) { rb.SetMass(v); }},
        {"SetDrag", [](Rigidbody& rb, float v) { rb.SetDrag(v); }},
        {"SetAngularDrag", [](Rigidbody& rb, float v) { rb.SetAngularDrag(v); }},
        {"SetMaxAngularVelocity", [](Rigidbody& rb, float v) { rb.SetMaxAngularVelocity(v); }},
        {"SetVelocity", [](Rigidbody& rb, float v) { rb.SetVelocity({v, 0, 0}); }},
        {"SetAngularVelocity", [](Rigidbody& rb, float v) { rb.SetAngularVelocity({0, v, 0}); }},
        {"AddForce", [](Rigidbody& rb, float v) { rb.AddForce({0, v, 0}); }},
        {"AddForce impulse", [](Rigidbody& rb, float v) { rb.AddForce({v, 0, 0}, ForceMode::Impulse); }},
        {"AddRelativeForce", [](Rigidbody& rb, float v) { rb.AddRelativeForce({0, 0, v}); }},
        {"AddTorque", [](Rigidbody& rb, float v) { rb.AddTorque({v, 0, 0}); }},
        {"AddForceAtPosition force", [](Rigidbody& rb, float v) { rb.AddForceAtPosition({v, 0, 0}, {0, 1, 0}); }},
        {"AddForceAtPosition point", [](Rigidbody& rb, float v) { rb.AddForceAtPosition({1, 0, 0}, {0, v, 0}); }},
        {"AddExplosionForce force", [](Rigidbody& rb, float v) { rb.AddExplosionForce(v, {0, 0, 0}, 5); }},
        {"AddExplosionForce radius", [](Rigidbody& rb, float v) { rb.AddExplosionForce(10, {0, 0, 0}, v); }},
        {"MovePosition", [](Rigidbody& rb, float v) { rb.MovePosition({0, v, 0}); }},
        {"SphereCollider.SetRadius",
         [](Rigidbody& rb, float v) { rb.GetComponent<SphereCollider>()->SetRadius(v); }},
        {"SphereCollider.SetCenter",
         [](Rigidbody& rb, float v) { rb.GetComponent<SphereCollider>()->SetCenter({0, v, 0}); }},
    };
    // clang-format on
    const float bads[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
    // All the setters share this engine, so a bad number that got into the simulation could also
    // show up in a later case.
    HeadlessEngine game;
    for (const Setter& setter : setters) {
        for (float bad : bads) {
            SCOPED_TRACE(std::string(setter.name) + " with " + std::to_string(bad));
            // A mass of 3 differs from the helper's default of 2, so the check below can tell a
            // kept mass from one that was reset.
            Rigidbody* rb = FloatingBody({0, 1, 0}, 3);
            RunSteps(game, 1);
            setter.apply(*rb, bad);
            // Two steps let a bad value spread from the body into its position and rotation, where
            // the checks below would find it.
            RunSteps(game, 2);
            EXPECT_EQ(rb->mass(), 3) << "a bad mass is refused";
            // Zero is allowed: a setter may keep the old value or clamp, as long as the result is
            // finite and not negative.
            for (float v : {rb->drag(), rb->angularDrag(), rb->maxAngularVelocity()})
                EXPECT_TRUE(std::isfinite(v) && v >= 0) << v;
            const Vector3 p = rb->transform()->position(), vel = rb->velocity(), w = rb->angularVelocity();
            const Quaternion q = rb->transform()->rotation();
            for (float c : {p.x, p.y, p.z, vel.x, vel.y, vel.z, w.x, w.y, w.z, q.x, q.y, q.z, q.w})
                EXPECT_TRUE(std::isfinite(c)) << c;
            // An infinite blast radius reaches the body like any large one; every other bad value is refused.
            const bool reaches = std::string(setter.name) == "AddExplosionForce radius" && bad > 0;
            // NaN and minus infinity both fail the 'bad > 0' test, so only the plus-infinity
            // radius is excused. A good force at a bad point must be refused as a whole. With
            // gravity off, exact zero is a fair demand.
            if (!reaches) EXPECT_EQ(vel, Vec3::zero) << "a refused push moves nothing";
            // Removes the body before the next case, which puts its own at the same spot;
            // otherwise the two would overlap and push each other.
            Object::Destroy(rb->gameObject());
            game.RunFrames(1);
        }
    }
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "mass"));
}
