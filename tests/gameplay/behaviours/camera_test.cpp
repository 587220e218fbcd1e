// The shared follow camera and the camera shake.
#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/behaviours/CameraControl.h"
#include "gameplay/behaviours/CameraManager.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

// Runs the follow camera and the camera shake in a headless engine and compares the camera's pose
// with values worked out by hand. The fixture gives a tagged main camera, its follow component
// with known offset and speeds, and a separate target object. A follow test sets the fields it
// needs, hands over the target, switches following or orbiting on, and then steps frames, since
// the camera moves only as the engine runs. Wanted positions are the target's position plus the
// offset, with held axes treated apart.
struct CameraFixture {
    // Declared first because members are initialised in order, and the object members below need
    // an engine to be created in.
    HeadlessEngine game;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    CameraControl* cam = nullptr;
    GameObject* target = GameObject::Create("Player");

    CameraFixture() {
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>();
        cameraObject->transform()->SetPosition({1, 4, -6});
        cam = cameraObject->AddComponent<CameraControl>();
        cam->_offset = {0, 5, -8};
        // The per-frame speed (3) and the physics speed (2) differ, so a one-step check can tell
        // which of the two moved the camera.
        cam->_speedFollow = 3;
        cam->_speedFollowPhysic = 2;
        cam->_speedRotate = 2;
    }
    Transform* camT() const { return cameraObject->transform(); }
};

// The tolerance is a distance between points, not a limit per axis. Tests that wait for following
// to settle pass a looser 1e-3, because the camera closes a fraction of the gap each time and only
// approaches its goal.
bool Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    return Vec3::Distance(a, b) < tol;
}

}  // namespace

TEST(CameraControl, WithoutATargetItDoesNothing) {
    CameraFixture f;
    // Both modes are on, so a missing target has to stop following and orbiting alike.
    f.cam->ActiveFollow(true);
    f.cam->ActiveRotateAround(true);
    const Vector3 pos = f.camT()->position();
    const Quaternion rot = f.camT()->rotation();
    f.game.RunFor(1);
    EXPECT_EQ(f.camT()->position(), pos);
    EXPECT_EQ(f.camT()->rotation(), rot);

    f.cam->SetTarget(f.target->transform(), true);
    Object::Destroy(f.target);
    f.game.RunFrames(1);  // the target goes at the end of the frame
    // Read after that frame, because the target still exists during it and the camera may yet
    // move.
    const Vector3 left = f.camT()->position();
    f.game.RunFor(0.5);
    EXPECT_EQ(f.camT()->position(), left) << "a target that died is no target";
}

TEST(CameraControl, FollowsByAFractionOfTheGapEachFrame) {
    CameraFixture f;
    f.target->transform()->SetPosition({2, 0, 10});
    f.cam->SetTarget(f.target->transform());
    f.cam->ActiveFollow(true);
    const Vector3 before = f.camT()->position();
    f.game.RunFrames(1);
    // Target (2, 0, 10) plus offset (0, 5, -8).
    const Vector3 wanted{2, 5, 2};
    // One frame closes deltaTime x 3 of the gap: at 60 frames a second, 0.05 of it.
    EXPECT_TRUE(Near(f.camT()->position(), Vec3::Lerp(before, wanted, Time::deltaTime * 3)));
    f.game.RunFor(5);
    EXPECT_TRUE(Near(f.camT()->position(), wanted, 1e-3f));

    f.cam->ActiveFollow(false);
    f.target->transform()->SetPosition({0, 0, 30});
    f.game.RunFor(1);
    EXPECT_TRUE(Near(f.camT()->position(), wanted, 1e-3f)) << "following switched off";
}

TEST(CameraControl, HeldAxesKeepTheStartingPosition) {
    CameraFixture f;
    f.cam->_isKeepPosX = true;
    f.cam->_isKeepPosY = true;
    f.target->transform()->SetPosition({7, 3, 10});
    f.cam->SetTarget(f.target->transform());
    f.cam->ActiveFollow(true);
    f.game.RunFor(5);
    // Unheld, the goal would be (7, 8, 2). Held x and y stay at the camera's own 1 and 4, and z
    // still follows: 10 - 8 = 2.
    EXPECT_TRUE(Near(f.camT()->position(), {1, 4, 2}, 1e-3f));
}

TEST(CameraControl, LeansItsYawAwayFromTheTargetsSide) {
    struct Case {
        float targetX;
        float yaw;  // the wanted yaw, degrees
    };
    for (const Case& c : {Case{3, -5}, Case{-3, 5}, Case{0, 0}}) {
        SCOPED_TRACE(c.targetX);
        // A fresh fixture for each case, so none starts from the turn the last one left.
        CameraFixture f;
        f.cam->_wantedRotation = {20, 30, 0};  // the authored yaw is replaced at once
        f.target->transform()->SetPosition({c.targetX, 0, 0});
        f.cam->SetTarget(f.target->transform());
        f.cam->ActiveFollow(true);
        f.game.RunFor(6);
        // Compared exactly because the wanted yaw is set outright, while the camera's rotation
        // eases toward it and needs a tolerance. The pitch of 20 is kept.
        EXPECT_EQ(f.cam->_wantedRotation.y, c.yaw);
        EXPECT_LT(Quat::Angle(f.camT()->rotation(), Quat::Euler(20, c.yaw, 0)), 0.05f);
    }
}

TEST(CameraControl, LooksAtTheTargetWhenAsked) {
    CameraFixture f;
    f.target->transform()->SetPosition({3, 0, 4});
    f.cam->SetTarget(f.target->transform(), false, true);
    f.cam->ActiveFollow(true);
    f.game.RunFrames(3);
    const Vector3 toTarget = Vec3::Normalized(f.target->transform()->position() - f.camT()->position());
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.9999
    // allows about 0.8 degrees.
    EXPECT_GT(Vec3::Dot(f.camT()->forward(), toTarget), 0.9999f);
}

TEST(CameraControl, APhysicsTargetIsFollowedOnPhysicsStepsOnly) {
    CameraFixture f;
    f.cam->_isKeepPosX = true;
    f.target->transform()->SetPosition({4, 1, 10});
    // The second argument marks a physics target, which moves the follow from frames to physics
    // steps.
    f.cam->SetTarget(f.target->transform(), true);
    f.cam->ActiveFollow(true);
    const Vector3 before = f.camT()->position();
    const int64_t steps = Time::fixedStepCount;
    // A frame need not contain a physics step, so frames run until the count changes. The check
    // after the loop makes sure that just one step was taken.
    while (Time::fixedStepCount == steps)
        f.game.RunFrames(1);
    // One physics step: the fraction is step length x physics speed; a held x goes to 0.
    EXPECT_EQ(Time::fixedStepCount, steps + 1);
    // The goal is (4, 1, 10) + (0, 5, -8) = (4, 6, 2) with the held x put to 0, not kept at 1 as
    // in per-frame following. Measuring from the position before the loop also shows that frames
    // without a step moved nothing.
    EXPECT_TRUE(Near(f.camT()->position(), Vec3::Lerp(before, {0, 6, 2}, Time::fixedDeltaTime * 2)));
    EXPECT_EQ(f.camT()->rotation(), Quat::identity) << "no per-frame turning for a physics target";
    f.game.RunFor(6);
    EXPECT_TRUE(Near(f.camT()->position(), {0, 6, 2}, 1e-3f));
}

TEST(CameraControl, OrbitsTheTargetAtItsTurningSpeed) {
    CameraFixture f;
    f.camT()->SetPosition({0, 2, -5});
    f.cam->_speedRotate = 30;
    f.cam->SetTarget(f.target->transform());
    f.cam->ActiveRotateAround(true);
    f.game.RunFrames(60);
    const Vector3 p = f.camT()->position();
    EXPECT_NEAR(Vec3::Magnitude(Vector3(p.x, 0, p.z)), 5, 1e-3f) << "same distance";
    EXPECT_NEAR(p.y, 2, 1e-4f);
    // The orbit turns by minus the speed about the vertical: -30 degrees a second.
    const float turned = Vec3::SignedAngle({0, 0, -5}, {p.x, 0, p.z}, Vec3::up);
    // No frame ran before these 60, so Time::time is the whole time spent orbiting, about one
    // second. The tolerance of 0.5 degrees is one frame's turn.
    EXPECT_NEAR(turned, -30.0f * static_cast<float>(Time::time), 0.5f);
}

TEST(CameraControl, TheWinShotMovesAndTurnsOverItsTime) {
    CameraFixture f;
    f.cam->_posGameWin = {0, 3, 2};
    f.cam->_rotGameWin = {10, 180, 0};
    f.camT()->SetPosition({1, 4, 20});
    f.cam->MoveToPosGameWin(0.5f);
    f.game.RunFor(0.25);
    EXPECT_FALSE(Near(f.camT()->position(), {0, 3, 22}, 0.1f));
    f.game.RunFor(0.35);
    // The z is 2 + 20 = 22, taken from where the camera stood when the move began; x and y are
    // used as given.
    EXPECT_TRUE(Near(f.camT()->position(), {0, 3, 22}, 1e-3f))
        << "the win position shifted by the camera's z";
    EXPECT_LT(Quat::Angle(f.camT()->rotation(), Quat::Euler(10, 180, 0)), 0.1f);

    const Vector3 look{5, 0, 30};
    // A new starting z shows that the shift is worked out again for each call: 2 + 10 = 12.
    f.camT()->SetPosition({1, 4, 10});
    f.cam->MoveToPosGameWin(look, 0.5f);
    f.game.RunFor(0.6);
    EXPECT_TRUE(Near(f.camT()->position(), {0, 3, 12}, 1e-3f));
    EXPECT_GT(Vec3::Dot(f.camT()->forward(), Vec3::Normalized(look - f.camT()->position())), 0.999f);

    f.target->transform()->SetPosition({-5, 3, 12});
    f.cam->LookAtTarget(f.target->transform(), 0.3f);
    f.game.RunFor(0.4);
    EXPECT_GT(Vec3::Dot(f.camT()->forward(), Vec3::Normalized(Vector3(-5, 3, 12) - f.camT()->position())),
              0.999f);
}

TEST(CameraManager, ShakesTheMainCameraAfterTheDelayAndSettlesBack) {
    CameraFixture f;
    auto* shaker = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    // Strength is set per axis; the zero on z is what the loop below relies on.
    shaker->_valueShake = {0.5f, 0.5f, 0};
    const Vector3 rest = f.camT()->position();
    shaker->ShakeCamera(0.5f, 0.25f);
    f.game.RunFor(0.2);
    EXPECT_EQ(f.camT()->position(), rest) << "still waiting";
    float furthest = 0;
    // These 15 frames span roughly 0.2 s to 0.45 s, across the end of the delay and into the
    // shake. The largest distance is kept because a single frame may happen to lie near the rest
    // position.
    for (int i = 0; i < 15; ++i) {
        f.game.RunFrames(1);
        furthest = std::max(furthest, Vec3::Distance(f.camT()->position(), rest));
        EXPECT_EQ(f.camT()->position().z, rest.z) << "no strength on z, no jolt on z";
    }
    EXPECT_GT(furthest, 0.05f);
    // The bound is the length of the strength vector, about 0.707, reached if x and y both jolt
    // fully at once.
    EXPECT_LE(furthest, Vec3::Magnitude(Vector3(0.5f, 0.5f, 0)) + 1e-4f);
    f.game.RunFor(0.5);
    EXPECT_TRUE(Near(f.camT()->position(), rest));
}

TEST(CameraManager, WithNoCameraTheShakeIsSkippedWithAWarning) {
    // The fixture is left out on purpose, so there is no main camera to find; the handle that
    // comes back is already inactive.
    HeadlessEngine game;
    auto* shaker = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    EXPECT_FALSE(shaker->ShakeCamera(0.5f, 0).IsActive());
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "no camera"));
}
