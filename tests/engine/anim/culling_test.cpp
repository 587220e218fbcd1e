// Figures no camera sees sample no pose, yet their playback, events and the pose of the first frame they
// are seen again are as if they had been watched all along.
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/ViewFrusta.h"
#include "engine/physics/PrimitiveColliders.h"
#include "tests/engine/anim/AnimTestRig.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

// One bone turning 0 to 60 degrees over a second, with an event every half second from a loop on a layer of
// no weight (its events fire, its pose shows nowhere).
const char* kTurning = R"({"name": "turning", "layers": [
    {"name": "Base", "default": "Turn", "states": [{"name": "Turn", "clip": "oneSecond"}], "transitions": []},
    {"name": "Steps", "default": "Loop", "states": [{"name": "Loop", "clip": "halfSecondLoop"}],
     "transitions": [], "weight": 0}]})";

/// A rig whose bone draws a small box, at `x` metres along the x axis.
struct DrawnRig : TestRig {
    int events = 0;
    explicit DrawnRig(float x) : TestRig(kTurning) {
        root->transform()->SetPosition({x, 0, 0});
        bone->gameObject()->AddComponent<MeshFilter>()->mesh = Mesh::CreateBox({0.3f, 0.3f, 0.3f});
        bone->gameObject()->AddComponent<MeshRenderer>();
        animator->onAnimationEvent += [this](const AnimationEvent&) { ++events; };
    }
};

/// Stands in for the renderer: the camera's frustum as a drawn frame starts.
struct Viewer {
    Camera* camera;
    Viewer() {
        GameObject* g = GameObject::Create("Main Camera");
        camera = g->AddComponent<Camera>();
        LookAt({0, 1, -8}, {0, 0, 0});
    }
    void LookAt(const Vector3& from, const Vector3& at) {
        camera->transform()->SetPosition(from);
        camera->transform()->LookAt(at);
    }
    void Refresh() {
        ViewFrusta* frusta = ViewFrusta::Get();
        frusta->Begin();
        frusta->Add(camera->projectionMatrix(540.0f / 960.0f) * camera->worldToCameraMatrix());
        frusta->End();
    }
};

void RunDrawnFor(HeadlessEngine& game, Viewer& viewer, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
        game.RunFrames(1);
        viewer.Refresh();
    }
}

TEST(AnimatorCulling, OnlyFiguresNobodySeesOrNeedsSkipTheirPose) {
    struct Case {
        const char* what;
        float x;
        AnimatorCullingMode mode;
        bool collider;
        bool skipped;
    } cases[] = {
        {"on screen", 0, AnimatorCullingMode::CullUnseen, false, false},
        {"off screen", 60, AnimatorCullingMode::CullUnseen, false, true},
        {"off screen, always animated", 60, AnimatorCullingMode::AlwaysAnimate, false, false},
        {"off screen, an enabled collider on a bone", 60, AnimatorCullingMode::CullUnseen, true, false},
        {"just off the edge, limbs could swing into view", 3.0f, AnimatorCullingMode::CullUnseen, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEngine game;
        Viewer viewer;
        viewer.Refresh();
        DrawnRig rig(c.x);
        rig.animator->cullingMode = c.mode;
        if (c.collider) rig.bone->gameObject()->AddComponent<BoxCollider>();
        DrawnRig watched(0);  // seen all along: what playback should have reached
        RunDrawnFor(game, viewer, 0.5);
        EXPECT_EQ(rig.animator->poseSkipped(), c.skipped);
        EXPECT_NEAR(rig.angle(), c.skipped ? 0.0f : watched.angle(), 0.5f);
        EXPECT_FLOAT_EQ(rig.animator->GetNormalizedTime(), watched.animator->GetNormalizedTime());
        EXPECT_EQ(rig.events, watched.events) << "events fire seen or not";
        EXPECT_GT(watched.events, 0);
    }
}

/// A figure out of view, and its twin beside it that always animates, played for a while in a drawn run.
class UnseenFigure : public ::testing::Test {
protected:
    HeadlessEngine game;
    Viewer viewer;
    DrawnRig away{60}, reference{60};
    void PlayUnseen(double seconds) {
        viewer.Refresh();
        reference.animator->cullingMode = AnimatorCullingMode::AlwaysAnimate;
        RunDrawnFor(game, viewer, seconds);
        ASSERT_TRUE(away.animator->poseSkipped());
    }
};

TEST_F(UnseenFigure, ShowsTheRightPoseInTheFirstFrameItIsSeenAgain) {
    PlayUnseen(0.25);
    game.RunFrames(1);
    viewer.LookAt({60, 1, -8}, {60, 0, 0});  // a camera cut, after the frame's animation ran
    viewer.Refresh();                        // as the renderer does before drawing
    EXPECT_FALSE(away.animator->poseSkipped());
    EXPECT_NEAR(away.angle(), reference.angle(), 0.01f);
    EXPECT_GT(away.angle(), 10.0f);
    RunDrawnFor(game, viewer, 0.25);
    EXPECT_NEAR(away.angle(), reference.angle(), 0.01f);
}

TEST_F(UnseenFigure, LeavesItsBonesUpToDateWhenSwitchedOff) {
    // A ragdoll takes over from the bones as the animator switches off.
    PlayUnseen(0.5);
    away.animator->SetEnabled(false);
    EXPECT_NEAR(away.angle(), reference.angle(), 0.01f);
    EXPECT_GT(away.angle(), 20.0f);
}

TEST(AnimatorCulling, HeadlessRunsPoseEveryFigure) {
    // Without a drawn frame nothing is known to be unseen: game logic reading bones sees them posed.
    HeadlessEngine game;
    DrawnRig away(60), near(0);
    game.RunFor(0.5);
    EXPECT_FALSE(away.animator->poseSkipped());
    EXPECT_NEAR(away.angle(), near.angle(), 0.01f);
    EXPECT_GT(away.angle(), 20.0f);
}

TEST(AnimatorCulling, FiguresForTheScreenOnlyPoseNothingHeadlessUnlessABoneCarriesACollider) {
    // Their playback goes on, and a switch-off (a ragdoll taking over) leaves the bones as if posed all
    // along.
    enum class Collider { None, OnTheFigure, OnABone, OnABoneLater };
    const struct Case {
        const char* what;
        Collider collider;
        bool skipped;
    } cases[] = {
        {"no collider", Collider::None, true},
        {"a collider on the figure's own object, which the pose never moves", Collider::OnTheFigure, true},
        {"a collider on a bone", Collider::OnABone, false},
        {"a collider added to a bone while the pose was skipped", Collider::OnABoneLater, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEngine game;
        DrawnRig rig(0), reference(0);
        rig.animator->cullingMode = AnimatorCullingMode::CullUnseenAndHeadless;
        if (c.collider == Collider::OnTheFigure) rig.root->AddComponent<BoxCollider>();
        if (c.collider == Collider::OnABone) rig.bone->gameObject()->AddComponent<BoxCollider>();
        game.RunFor(0.25);
        if (c.collider == Collider::OnABoneLater) {
            EXPECT_TRUE(rig.animator->poseSkipped());
            rig.bone->gameObject()->AddComponent<BoxCollider>();
            game.RunFrames(1);
        }
        EXPECT_EQ(rig.animator->poseSkipped(), c.skipped);
        EXPECT_NEAR(rig.angle(), c.skipped ? 0.0f : reference.angle(), 0.01f);
        EXPECT_EQ(rig.events, reference.events);
        rig.animator->SetEnabled(false);
        EXPECT_NEAR(rig.angle(), reference.angle(), 0.01f);
        EXPECT_GT(rig.angle(), 10.0f);
    }
}

}  // namespace
