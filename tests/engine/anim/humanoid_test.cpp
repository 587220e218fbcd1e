// The procedural humanoid: its bones, how it stands, its colours from data, its plates and pose capture.
#include "engine/anim/Humanoid.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Texture.h"
#include "engine/core/Transform.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Builds humanoid figures in a headless engine and measures the result: the bone hierarchy, the
// world-space extent of the meshes, material colours and the pixels of the number plate. Most
// tests pass an empty controller name, which yields a figure without an Animator, so nothing moves
// the bones while they are measured; the pose and clip tests take the default controller because
// they need animation. Two helpers do the measuring, one by transforming mesh vertices to world
// space and one by counting dark pixels. Bones, captured poses and the list of names share one
// index order.
struct Bounds {
    // The box starts inside out, with min at the largest float and max at the lowest, so the first
    // vertex replaces both. For a figure without vertices it stays that way, with min above max.
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{-std::numeric_limits<float>::max()};
};

/// World bounds of every visible part of a figure.
Bounds PartBounds(GameObject* figure) {
    Bounds b;
    for (auto* r : figure->GetComponentsInChildren<MeshRenderer>()) {
        auto* f = r->GetComponent<MeshFilter>();
        // The matrix is read afresh on each call, so the bounds follow the pose the bones have at
        // that moment.
        const Matrix4x4 m = r->transform()->localToWorldMatrix();
        for (const Vector3& v : f->mesh->vertices) {
            // A w of 1 makes the matrix apply its translation too; with 0 the vertices would all
            // be measured around the origin.
            const Vector3 w(m * Vector4(v, 1));
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
        }
    }
    return b;
}

// Counts a pixel as ink when its red channel is below one half, which takes the digits to be
// darker than the plate behind them.
int InkPixels(const Texture2D& t) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            n += t.GetPixel(x, y).r < 0.5f ? 1 : 0;
    return n;
}

}  // namespace

TEST(HumanoidRig, HasEveryBoneUnderItsParent) {
    HeadlessEngine game;
    GameObject* figure = HumanoidBuilder::Build({.controller = ""});
    auto* h = figure->GetComponent<Humanoid>();
    ASSERT_NE(h, nullptr);
    // The names must stand in the order of the HumanBone enum and number kHumanBoneCount, because
    // the loop uses one index for the name, the enum value and the entry in bones().
    const char* names[] = {"pelvis",     "spine",      "chest",      "neck",       "head",       "shoulder_L",
                           "upperArm_L", "lowerArm_L", "hand_L",     "shoulder_R", "upperArm_R", "lowerArm_R",
                           "hand_R",     "hip_L",      "upperLeg_L", "lowerLeg_L", "foot_L",     "hip_R",
                           "upperLeg_R", "lowerLeg_R", "foot_R"};
    for (int i = 0; i < kHumanBoneCount; ++i) {
        SCOPED_TRACE(names[i]);
        Transform* bone = h->Bone(names[i]);
        ASSERT_NE(bone, nullptr);
        EXPECT_EQ(bone, h->Bone(static_cast<HumanBone>(i)));
        EXPECT_EQ(bone->gameObject()->name, names[i]);
        const HumanoidBone& info = h->bones()[static_cast<size_t>(i)];
        // A negative parent index marks the bone at the top of the hierarchy, which hangs directly
        // from the figure's own transform.
        Transform* parent =
            info.parent < 0 ? figure->transform() : h->Bone(static_cast<HumanBone>(info.parent));
        EXPECT_EQ(bone->parent(), parent);
        EXPECT_GT(info.length, 0);
        EXPECT_GT(info.radius, 0);
        // The axis must be a unit vector, since axis times length is used as the offset to the
        // next joint.
        EXPECT_NEAR(Vec3::Magnitude(info.axis), 1, 1e-5);
    }
    EXPECT_EQ(h->Bone("tail"), nullptr);
    ASSERT_NE(h->hatAnchor(), nullptr);
    EXPECT_TRUE(h->hatAnchor()->IsChildOf(h->Bone(HumanBone::Head)));
    EXPECT_EQ(figure->GetComponent<Animator>(), nullptr) << "no controller asked for, no animator";
}

TEST(HumanoidRig, RagdollPartsSpanFromJointToJoint) {
    HeadlessEngine game;
    auto* h = HumanoidBuilder::Build({.controller = ""})->GetComponent<Humanoid>();
    int bodies = 0;
    for (const auto& b : h->bones())
        bodies += b.ragdollBody ? 1 : 0;
    EXPECT_EQ(bodies, 11);
    // A limb's length reaches the next joint along its axis.
    const std::pair<HumanBone, HumanBone> limbs[] = {{HumanBone::UpperArmL, HumanBone::LowerArmL},
                                                     {HumanBone::UpperLegR, HumanBone::LowerLegR},
                                                     {HumanBone::Spine, HumanBone::Chest}};
    // The next bone's local position is measured in this bone's frame, so it equals the axis times
    // the length only if both describe the same segment; a body shaped from these values then ends
    // at the next joint.
    for (auto [bone, next] : limbs) {
        const HumanoidBone& info = h->bones()[static_cast<size_t>(bone)];
        EXPECT_TRUE(Vec3::Equal(h->Bone(next)->localPosition(), info.axis * info.length)) << info.name;
    }
}

TEST(HumanoidRig, StandsOnItsFeetAtTheOriginFacingPlusZ) {
    HeadlessEngine game;
    GameObject* figure = HumanoidBuilder::Build({.controller = ""});
    auto* h = figure->GetComponent<Humanoid>();
    // The box covers the whole figure, hair and shoes included, so its lowest point is the sole
    // and its highest the top of the head.
    const Bounds b = PartBounds(figure);
    EXPECT_NEAR(b.min.y, 0, 0.01);
    EXPECT_NEAR(b.max.y, 1.8, 0.06);
    EXPECT_NEAR(h->height(), b.max.y, 0.03);
    EXPECT_NEAR((b.min.x + b.max.x) * 0.5f, 0, 0.01) << "centred left to right";

    const Vector3 head = h->Bone(HumanBone::Head)->position();
    // The path names each bone from the pelvis down, so it also breaks if a bone is renamed or
    // moved to another parent.
    const Vector3 eye = figure->transform()->Find("pelvis/spine/chest/neck/head/head.eye_L")->position();
    EXPECT_GT(eye.z, head.z + 0.1f) << "the face looks along +z";
    EXPECT_LT(eye.x, 0) << "the left eye is on the figure's left, -x";
    EXPECT_LT(h->Bone(HumanBone::HandL)->position().x, -0.15f);
    EXPECT_GT(h->Bone(HumanBone::HandR)->position().x, 0.15f);

    figure->transform()->SetPosition({3, 0, 4});
    // A yaw of 90 degrees turns +z into +x. The eye, more than 0.1 in front of the head's centre,
    // therefore moves from z to x and passes 3.1 when the figure stands at x = 3.
    figure->transform()->SetEulerAngles({0, 90, 0});
    // The head lies on the turning axis and stays at about x = 3, so the small tolerance only
    // absorbs rounding.
    EXPECT_GT(h->Bone(HumanBone::Head)->position().x, 3.0f - 1e-4f);
    EXPECT_GT(figure->transform()->Find("pelvis/spine/chest/neck/head/head.eye_L")->position().x, 3.1f)
        << "turned a quarter right, the face looks along +x";
}

TEST(HumanoidLook, ColoursComeFromTheData) {
    HeadlessEngine game;
    // The data mixes the accepted forms: a hex string, three numbers with alpha taken as 1, and
    // four numbers. A hex pair is divided by 255, so "10" becomes 16 / 255.
    const HumanoidDef def = HumanoidDef::FromJson(Json::parse(R"({"colors": {
        "top": "#FF0000", "trousers": [0, 1, 0], "skin": "#0000FF", "hair": "#101010", "shoes": [1, 1, 0, 1]}})"));
    GameObject* figure = HumanoidBuilder::Build(def, {.controller = ""});
    auto* h = figure->GetComponent<Humanoid>();
    const std::pair<HumanoidSlot, Color> expected[] = {
        {HumanoidSlot::Top, {1, 0, 0, 1}},   {HumanoidSlot::Trousers, {0, 1, 0, 1}},
        {HumanoidSlot::Skin, {0, 0, 1, 1}},  {HumanoidSlot::Hair, {16 / 255.0f, 16 / 255.0f, 16 / 255.0f, 1}},
        {HumanoidSlot::Shoes, {1, 1, 0, 1}},
    };
    for (auto [slot, color] : expected) {
        SCOPED_TRACE(Humanoid::SlotName(slot));
        const auto renderers = h->Renderers(slot);
        // Without this an empty list would let the loop below pass without comparing a single
        // colour.
        ASSERT_FALSE(renderers.empty());
        for (auto* r : renderers)
            EXPECT_EQ(r->materials.at(0)->color, color);
    }

    // The authored look, and recolouring one figure only.
    GameObject* a = HumanoidBuilder::Build({.name = "a", .controller = ""});
    // The second figure is the control: it is built from the same look, so a material shared
    // between the two would show up as a change of its colour.
    GameObject* b = HumanoidBuilder::Build({.name = "b", .controller = ""});
    EXPECT_EQ(a->GetComponent<Humanoid>()->GetColor(HumanoidSlot::Top),
              (Color{0x2A / 255.0f, 0x8C / 255.0f, 0x6E / 255.0f, 1}));
    a->GetComponent<Humanoid>()->SetColor(HumanoidSlot::Top, Color::Red());
    EXPECT_EQ(a->GetComponent<Humanoid>()->Renderers(HumanoidSlot::Top).front()->materials[0]->color,
              Color::Red());
    EXPECT_NE(b->GetComponent<Humanoid>()->GetColor(HumanoidSlot::Top), Color::Red());

    auto grey = Material::Create(Color::Grey());
    // SetMaterial puts the given object itself on the renderers, so the check compares pointers
    // and not colours.
    a->GetComponent<Humanoid>()->SetMaterial(HumanoidSlot::Skin, grey);
    for (auto* r : a->GetComponent<Humanoid>()->Renderers(HumanoidSlot::Skin))
        EXPECT_EQ(r->materials[0], grey);
}

TEST(HumanoidLook, BadLookDataWarnsAndKeepsTheDefaults) {
    LogCapture log;
    const HumanoidDef defaults;
    const HumanoidDef def = HumanoidDef::FromJson(Json::parse(R"({
        "proportions": {"upperLeg": -1, "headRadius": "big"},
        "colors": {"top": "green", "cape": "#FFFFFF"}, "plate": [1]})"));
    // One warning for each bad entry: the negative length, the size that is not a number, the
    // unreadable colour, the unknown slot "cape" and the plate with one number.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    EXPECT_FLOAT_EQ(def.proportions.upperLeg, defaults.proportions.upperLeg);
    EXPECT_FLOAT_EQ(def.proportions.headRadius, defaults.proportions.headRadius);
    EXPECT_EQ(def.colors[0], defaults.colors[0]);
    EXPECT_EQ(def.plateSize, defaults.plateSize);
}

TEST(HumanoidLook, ThePlatesShowTheNumber) {
    HeadlessEngine game;
    auto* h = HumanoidBuilder::Build({.controller = "", .number = 456})->GetComponent<Humanoid>();
    ASSERT_NE(h->plateTexture(), nullptr);
    const int ink456 = InkPixels(*h->plateTexture());
    EXPECT_GT(ink456, 20);
    // One digit in place of three needs less ink, which shows that the texture was redrawn and not
    // drawn over.
    h->SetNumber(1);
    EXPECT_LT(InkPixels(*h->plateTexture()), ink456);
    EXPECT_GT(InkPixels(*h->plateTexture()), 0);
    // A negative number stands for no number and leaves the plate blank.
    h->SetNumber(-1);
    EXPECT_EQ(InkPixels(*h->plateTexture()), 0);
    EXPECT_EQ(h->Renderers(HumanoidSlot::Plate).size(), 2u) << "chest and back";
}

TEST(HumanoidPose, CaptureAndRestoreGiveBackEveryBoneButNotTheRoot) {
    HeadlessEngine game;
    GameObject* figure = HumanoidBuilder::Build();
    auto* h = figure->GetComponent<Humanoid>();
    auto* animator = figure->GetComponent<Animator>();
    animator->Play("Run");
    game.RunFor(0.3);
    // Taken in mid-stride, so the stored pose differs from the one the figure was built in.
    const HumanoidPose running = h->CapturePose();

    animator->SetEnabled(false);  // as the ragdoll hand-over does
    // Turning each bone to the same odd angle means a bone that RestorePose skipped would show up
    // below.
    for (const auto& b : h->bones())
        b.transform->SetLocalEulerAngles({40, 10, -20});
    figure->transform()->SetPosition({2, 0, 7});
    h->RestorePose(running);
    // The pose stores its positions and rotations in the order of bones(), and both are local to
    // the parent, which is why moving the root does not disturb them.
    for (size_t i = 0; i < h->bones().size(); ++i) {
        Transform* t = h->bones()[i].transform.get();
        EXPECT_TRUE(Vec3::Equal(t->localPosition(), running.positions[i]));
        EXPECT_LT(Quat::Angle(t->localRotation(), running.rotations[i]), 0.01f) << h->bones()[i].name;
    }
    EXPECT_TRUE(Vec3::Equal(figure->transform()->position(), {2, 0, 7}))
        << "the figure stands up where it lies";
}

TEST(HumanoidClips, GroundedMovesKeepTheFeetOnTheGround) {
    HeadlessEngine game;
    GameObject* figure = HumanoidBuilder::Build();
    auto* animator = figure->GetComponent<Animator>();
    for (const char* state :
         {"Idle", "Walk", "Pose", "Crouch", "Sit", "Push", "Pull_Right", "FightIdle", "Stunned"}) {
        SCOPED_TRACE(state);
        for (float t : {0.0f, 0.2f, 0.45f, 0.7f, 0.9f}) {
            animator->Play(state, 0, t);
            // Evaluating with zero elapsed time applies the pose at exactly t, with no frame run
            // in between.
            animator->Evaluate(0);
            const Bounds b = PartBounds(figure);
            // The lowest point of any part is measured, not just the feet, so a hand or knee that
            // sinks through the floor fails as well. The band leaves a little room on both sides
            // for blending between keys.
            EXPECT_GT(b.min.y, -0.06f) << "at " << t;
            EXPECT_LT(b.min.y, 0.09f) << "at " << t;
        }
    }
}
