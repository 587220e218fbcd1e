// The camera rig: which virtual camera is live, how the main camera blends to it, follow and look-at.
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The brain shares its object with the Camera it drives, so the tests can read the main camera's
// pose through brain->transform().
CameraBrain* MainCamera() {
    GameObject* g = GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->AddComponent<Camera>();
    return g->AddComponent<CameraBrain>();
}

// The yaw is in degrees. A shot asked for as disabled is enabled for a moment when the component
// is added, but no frame runs in between, so the rig does not get to pick it.
VirtualCamera* Shot(const char* name, const Vector3& position, float yaw, int priority, bool enabled = true) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(position);
    g->transform()->SetRotation(Quat::Euler(0, yaw, 0));
    auto* v = g->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->SetEnabled(enabled);
    return v;
}

// The curve the tests expect of a blend. It is flat at both ends and passes through 0.5 halfway,
// and Ease(0.25) is 0.0625 * 2.5 = 0.15625.
float Ease(float t) {
    return t * t * (3 - 2 * t);
}

TEST(CameraRig, BlendTakesTheBlendTimeEasedInAndOutInGameTime) {
    struct Case {
        float timeScale;
        int framesForTheBlend;
    };
    // A one second blend takes 60 frames at normal speed. At half speed each frame brings half as
    // much game time, so it takes 120.
    for (const Case c : {Case{1.0f, 60}, Case{0.5f, 120}}) {
        SCOPED_TRACE(c.timeScale);
        HeadlessEngine game;
        CameraBrain* brain = MainCamera();
        Camera* cam = brain->GetComponent<Camera>();
        // The frame counts above hold only for a blend of one second, so the test gives up here if
        // the default differs.
        ASSERT_FLOAT_EQ(brain->defaultBlend, 1.0f);  // from the rig's data
        VirtualCamera* a = Shot("a", {0, 0, 0}, 0, 10);
        a->fieldOfView = 60;
        VirtualCamera* b = Shot("b", {10, 0, 0}, 90, 20, false);
        b->fieldOfView = 40;
        game.RunFrames(1);
        EXPECT_EQ(brain->ActiveVirtualCamera(), a);
        EXPECT_FALSE(brain->IsBlending());  // the first live camera is put on at once
        EXPECT_EQ(cam->transform()->position(), Vector3(0, 0, 0));

        Time::timeScale = c.timeScale;
        b->SetEnabled(true);
        game.RunFrames(1);  // the change is seen: the blend starts from where the camera was
        EXPECT_EQ(brain->ActiveVirtualCamera(), b);
        ASSERT_TRUE(brain->IsBlending());
        EXPECT_FLOAT_EQ(cam->transform()->position().x, 0.0f);

        const int quarter = c.framesForTheBlend / 4;
        game.RunFrames(quarter);
        // Progress itself is linear, a quarter after a quarter of the frames. The position follows
        // the eased value, 10 * 0.15625 = 1.5625.
        EXPECT_NEAR(brain->activeBlend()->progress(), 0.25f, 1e-4f);
        EXPECT_NEAR(cam->transform()->position().x, 10 * Ease(0.25f), 1e-3f);
        game.RunFrames(quarter);
        // At half time the eased value is 0.5 as well, so position, field of view and yaw all
        // stand midway: x = 5, 50 degrees and 45 degrees.
        EXPECT_NEAR(cam->transform()->position().x, 5.0f, 1e-3f);
        EXPECT_NEAR(cam->fieldOfView, 50.0f, 1e-3f);
        EXPECT_NEAR(Quat::Angle(cam->transform()->rotation(), Quat::Euler(0, 45, 0)), 0.0f, 0.05f);

        // Together with the two quarters this stops one frame short of the end, at frame 59 of 60
        // or 119 of 120, so the blend must still be going.
        game.RunFrames(c.framesForTheBlend / 2 - 1);
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_LT(cam->transform()->position().x, 10.0f);
        game.RunFrames(1);
        EXPECT_FALSE(brain->IsBlending());
        // A finished blend is dropped and the pointer becomes null, so callers must check it
        // before they ask for progress.
        EXPECT_EQ(brain->activeBlend(), nullptr);
        EXPECT_FLOAT_EQ(cam->transform()->position().x, 10.0f);
        EXPECT_FLOAT_EQ(cam->fieldOfView, 40.0f);
    }
}

TEST(CameraRig, LiveCameraIsTheHighestPriorityAndTheLatestEnabledAmongEquals) {
    HeadlessEngine game;
    CameraBrain* brain = MainCamera();
    VirtualCamera* low = Shot("low", {0, 0, 0}, 0, 5);
    VirtualCamera* high = Shot("high", {1, 0, 0}, 0, 20);
    VirtualCamera* twin = Shot("twin", {2, 0, 0}, 0, 20, false);
    struct Step {
        const char* what;
        std::function<void()> act;
        VirtualCamera* live;
    };
    // The steps build on each other and must stay in this order. After low is raised to 30 and
    // switched off, high is live again because it was enabled later than twin, and destroying high
    // leaves twin as the only one.
    const Step steps[] = {
        {"highest priority wins", [] {}, high},
        {"an equal enabled later takes over", [&] { twin->SetEnabled(true); }, twin},
        {"re-enabling the first makes it the latest",
         [&] {
             high->SetEnabled(false);
             high->SetEnabled(true);
         },
         high},
        {"a lower one enabled later does not",
         [&] {
             low->SetEnabled(false);
             low->SetEnabled(true);
         },
         high},
        {"raising a priority counts at once", [&] { low->priority = 30; }, low},
        {"switching the object off drops the camera", [&] { low->gameObject()->SetActive(false); }, high},
        {"destroying it drops it too (at the end of the frame)",
         [&] {
             Object::Destroy(high->gameObject());
             game.RunFrames(1);
         },
         twin},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // The rig makes its choice when a frame runs, so a change is visible in
        // ActiveVirtualCamera() only after this.
        game.RunFrames(1);
        EXPECT_EQ(brain->ActiveVirtualCamera(), s.live);
        EXPECT_TRUE(s.live->IsLive());
    }
}

TEST(CameraRig, CutAndOwnBlendTimesOverrideTheDefault) {
    struct Case {
        const char* what;
        bool cut;
        float blendTime;
        int framesBlending;  // frames after the switch frame
    };
    // A negative blend time stands for the brain's default, while zero is a real value and
    // switches at once. The cut flag needs no blend time of its own: it wins although -1 would
    // otherwise give 60 frames.
    const Case cases[] = {
        {"cut", true, -1, 0},
        {"zero blend time", false, 0, 0},
        {"own half second", false, 0.5f, 30},
        {"the default", false, -1, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEngine game;
        CameraBrain* brain = MainCamera();
        Shot("a", {0, 0, 0}, 0, 10);
        VirtualCamera* b = Shot("b", {10, 0, 0}, 0, 20, false);
        b->cut = c.cut;
        b->blendTime = c.blendTime;
        // Camera a has to be live first. The first live camera is put on without a blend, so if b
        // came first there would be nothing to measure.
        game.RunFrames(1);
        b->SetEnabled(true);
        game.RunFrames(1);
        int frames = 0;
        // The cap turns a blend that never ends into a wrong count instead of a test that hangs.
        // The longest case needs 60 frames.
        while (brain->IsBlending() && frames < 200) {
            game.RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesBlending);
        EXPECT_FLOAT_EQ(brain->transform()->position().x, 10.0f);
    }
}

// Switches the live camera in its Update and, exactly one blend time later, notes where the camera was.
class SwitchAndWatch : public Component {
public:
    VirtualCamera* next = nullptr;
    CameraBrain* brain = nullptr;
    // A negative value means the delayed call has not run yet. The camera only moves between x = 0
    // and x = 10, so a real reading cannot be mistaken for it.
    float seenX = -1;
    bool seenBlending = false;
    void Update() override {
        // Nothing happens until the test has set next. Enabling it makes later updates return
        // here, so the call is scheduled only once.
        if (!next || next->enabled()) return;
        next->SetEnabled(true);
        // The delay starts in the same frame as the switch and is as long as the blend, so the
        // call and the blend's last step fall in the same frame. The callback uses this object,
        // which must still exist by then.
        Invoke(
            [this] {
                seenX = brain->transform()->position().x;
                seenBlending = brain->IsBlending();
            },
            brain->defaultBlend);
    }
};

TEST(CameraRig, DelayedCallOfTheBlendTimeStillSeesThePreviousPose) {
    HeadlessEngine game;
    CameraBrain* brain = MainCamera();
    Shot("a", {0, 0, 0}, 0, 10);
    VirtualCamera* b = Shot("b", {10, 0, 0}, 0, 20, false);
    game.RunFrames(1);
    auto* watch = GameObject::Create("watch")->AddComponent<SwitchAndWatch>();
    watch->brain = brain;
    watch->next = b;
    game.RunUntil([&] { return watch->seenX >= 0; }, 3, "the delayed call");
    // The call runs before the rig in the frame the blend ends: the camera still shows the last step.
    EXPECT_TRUE(watch->seenBlending);
    // Ease(59/60) is about 0.99918, so the expected x is 9.9918. The tolerance of 0.001 is tight
    // enough to reject the final 10.
    EXPECT_NEAR(watch->seenX, 10 * Ease(59.0f / 60.0f), 1e-3f);
    // The frame has run to its end by now, so the rig has taken its last step after the delayed
    // call.
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(brain->transform()->position().x, 10.0f);
}

TEST(CameraRig, FollowAndLookAtTrackTheirTargetsWithDamping) {
    HeadlessEngine game;
    CameraBrain* brain = MainCamera();
    GameObject* hero = GameObject::Create("hero");
    // The shot starts far from the hero, so a first update that only eased towards the target
    // would be plain to see.
    VirtualCamera* chase = Shot("chase", {50, 50, 50}, 0, 10);
    chase->follow = hero->transform();
    chase->followOffset = {0, 2, -5};
    chase->lookAt = hero->transform();
    chase->lookAtOffset = {0, 1, 0};
    game.RunFrames(1);
    // The first update goes straight to the target, damping or not.
    EXPECT_EQ(brain->transform()->position(), Vector3(0, 2, -5));
    // The camera stands at (0, 2, -5) and looks at (0, 1, 0), the hero plus the look-at offset.
    // The difference is (0, -1, 5).
    EXPECT_NEAR(Vec3::Angle(brain->transform()->forward(), Vector3(0, -1, 5)), 0.0f, 0.05f);
    EXPECT_EQ(chase->transform()->position(), Vector3(0, 2, -5));

    hero->transform()->SetPosition({4, 0, 0});
    game.RunFrames(1);
    EXPECT_EQ(brain->transform()->position(), Vector3(4, 2, -5));

    chase->followDamping = 1.0f;
    hero->transform()->SetPosition({14, 0, 0});
    game.RunFrames(30);
    const float halfway = brain->transform()->position().x;
    // After half the damping time the camera must be on its way but not there. An exponential
    // approach that leaves 1 % of the gap after a second leaves 10 % here, about x = 13, which is
    // inside these bounds.
    EXPECT_GT(halfway, 4.5f);
    EXPECT_LT(halfway, 13.5f);
    game.RunFrames(30);
    EXPECT_NEAR(brain->transform()->position().x, 14.0f, 0.1f + 1e-3f);  // 99 % of the 10 m gap

    chase->offsetInTargetSpace = true;
    chase->followDamping = 0;
    hero->transform()->SetRotation(Quat::Euler(0, 90, 0));
    game.RunFrames(1);
    // Turned by the hero's 90 degree yaw, the offset (0, 2, -5) becomes (-5, 2, 0). Added to the
    // hero at (14, 0, 0) it gives (9, 2, 0), reached in one frame because damping is off again.
    EXPECT_NEAR(Vec3::Distance(brain->transform()->position(), {9, 2, 0}), 0.0f, 1e-4f);
}

TEST(CameraRig, WithNoLiveCameraTheGameDrivesTheMainCamera) {
    HeadlessEngine game;
    CameraBrain* brain = MainCamera();
    VirtualCamera* shot = Shot("shot", {3, 4, 5}, 0, 10, false);
    brain->transform()->SetPosition({-1, 1, -1});
    game.RunFrames(2);
    EXPECT_EQ(brain->transform()->position(), Vector3(-1, 1, -1));
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);

    shot->SetEnabled(true);
    game.RunFrames(1);
    // Coming from no live camera, the shot is put on in full in one frame, with no blend from the
    // old place.
    EXPECT_EQ(brain->transform()->position(), Vector3(3, 4, 5));
    shot->SetEnabled(false);
    game.RunFrames(1);
    // One frame has already let the rig drop the shot, so from here on a position set by the game
    // must stay as it is.
    brain->transform()->SetPosition({7, 7, 7});
    game.RunFrames(2);
    EXPECT_EQ(brain->transform()->position(), Vector3(7, 7, 7));

    // A shake offset rides on whatever the rig puts on.
    shot->SetEnabled(true);
    brain->poseOffset = {0, 0.5f, 0};
    game.RunFrames(1);
    // The offset is added to the shot's own position: 4 + 0.5 = 4.5 in y.
    EXPECT_EQ(brain->transform()->position(), Vector3(3, 4.5f, 5));
}

}  // namespace
