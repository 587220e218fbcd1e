// Ragdolls on the procedural figure: the hand-over to physics and back, falling to rest, layers and settings.
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "gameplay/effects/RagdollControl.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The box is 1 high and centred at y = -0.5, so its top lies at y = 0, the height the resting
// checks measure from.
GameObject* Floor() {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    return floor;
}

// Holds plain pointers to parts of one figure and deletes nothing. It needs a running
// HeadlessEngine, so the tests declare it after `game`. The root is placed before the ragdoll is
// built on it.
struct Figure {
    GameObject* root = nullptr;
    Humanoid* humanoid = nullptr;
    RagdollControl* ragdoll = nullptr;
    Animator* animator = nullptr;

    explicit Figure(const Vector3& at = Vec3::zero) {
        root = HumanoidBuilder::Build();
        root->transform()->SetPosition(at);
        humanoid = root->GetComponent<Humanoid>();
        animator = root->GetComponent<Animator>();
        ragdoll = RagdollBuilder::Build(root);
    }
    Transform* Bone(HumanBone b) const { return humanoid->Bone(b); }
    // Takes the highest speed among the bodies. It starts from 0, so an empty ragdoll would also
    // count as still; the body count is checked in a separate test.
    float FastestBody() const {
        float v = 0;
        for (const auto& rb : ragdoll->rigidbodys())
            v = std::max(v, Vec3::Magnitude(rb->velocity()));
        return v;
    }
};

}  // namespace

TEST(Ragdoll, BuildsABodyOnEachOfTheElevenPartsJoinedToThePartAbove) {
    HeadlessEngine game;
    Figure f;
    ASSERT_NE(f.ragdoll, nullptr);
    EXPECT_EQ(f.ragdoll->rigidbodys().size(), 11u);
    EXPECT_EQ(f.ragdoll->colliders().size(), 11u);
    EXPECT_EQ(f.ragdoll->RootIK(), f.Bone(HumanBone::Pelvis));
    struct Case {
        HumanBone bone;
        HumanBone connectedTo;
        bool hinge;
    };
    // The table mixes left and right limbs and both joint kinds. The chest connects to the pelvis,
    // not to the spine between them, because the spine carries no rigidbody.
    const Case cases[] = {
        {HumanBone::Chest, HumanBone::Pelvis, false},     {HumanBone::Head, HumanBone::Chest, false},
        {HumanBone::UpperArmL, HumanBone::Chest, false},  {HumanBone::LowerArmR, HumanBone::UpperArmR, true},
        {HumanBone::UpperLegR, HumanBone::Pelvis, false}, {HumanBone::LowerLegL, HumanBone::UpperLegL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Humanoid::BoneName(c.bone));
        GameObject* g = f.Bone(c.bone)->gameObject();
        Joint* joint = g->GetComponent<Joint>();
        ASSERT_NE(joint, nullptr);
        // GetComponent<Joint> finds a joint of whichever kind, so the cast is what tells a hinge
        // from the others.
        EXPECT_EQ(dynamic_cast<HingeJoint*>(joint) != nullptr, c.hinge);
        EXPECT_EQ(joint->connectedBody(), f.Bone(c.connectedTo)->GetComponent<Rigidbody>());
    }
    EXPECT_EQ(f.Bone(HumanBone::Pelvis)->GetComponent<Joint>(), nullptr) << "the pelvis hangs on nothing";
    EXPECT_EQ(f.Bone(HumanBone::Spine)->GetComponent<Rigidbody>(), nullptr) << "rides on the pelvis";
    // Building is repeatable: a second call on the same root returns the existing control, so
    // callers need not check first.
    EXPECT_EQ(RagdollBuilder::Build(f.root), f.ragdoll) << "a second build keeps the first ragdoll";
}

TEST(Ragdoll, FiguresFromThePrefabAndFromASceneBuilderGetTheirRagdollAnimated) {
    for (bool inSceneBuilder : {false, true}) {
        SCOPED_TRACE(inSceneBuilder ? "built with a scene" : "instantiated");
        // A new engine for each round keeps the "Guard" of the first round from being found in the
        // second.
        HeadlessEngine game;
        const PrefabBuilder prefab = RagdollBuilder::FigurePrefab({.name = "Guard"});
        if (inSceneBuilder) {
            game.LoadScene(2, "Field", [&](Scene&) { GameObject::Instantiate(prefab); });
        } else {
            GameObject::Instantiate(prefab);
        }
        GameObject* g = GameObject::Find("Guard");
        ASSERT_NE(g, nullptr);
        auto* ragdoll = g->GetComponent<RagdollControl>();
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_EQ(ragdoll->rigidbodys().size(), 11u);
        EXPECT_FALSE(ragdoll->isRagdoll());
        EXPECT_TRUE(g->GetComponent<Animator>()->enabled());
        // There is no floor in this test, so bodies left to gravity would drop several units in
        // this second and take the head far below 1.4.
        game.RunFor(1);
        EXPECT_GT(g->GetComponent<Humanoid>()->Bone(HumanBone::Head)->position().y, 1.4f)
            << "kinematic bodies do not fall";
    }
}

TEST(Ragdoll, OnThenOffRestoresTheBonesButNotTheRootAndTheAnimatorPlaysAgain) {
    HeadlessEngine game;
    Floor();
    // Away from the origin, so that returning to the root cannot be confused with returning to
    // zero.
    const Vector3 start{2, 0, 3};
    Figure f(start);
    // Lets the animator move the bones into its own pose before that pose is recorded.
    game.RunFrames(30);
    EXPECT_FALSE(f.ragdoll->isRagdoll());
    for (const auto& rb : f.ragdoll->rigidbodys())
        EXPECT_TRUE(rb->isKinematic()) << "animated bodies follow the bones";
    for (const auto& c : f.ragdoll->colliders())
        EXPECT_FALSE(c->enabled());

    // The pose the animator holds at this moment: what switching off must give back.
    std::vector<Vector3> localBefore;
    for (const auto& rb : f.ragdoll->rigidbodys())
        localBefore.push_back(rb->transform()->localPosition());

    // Must come before the push, since kinematic bodies ignore forces.
    f.ragdoll->ActiveRagdoll(true);
    EXPECT_FALSE(f.animator->enabled());
    f.ragdoll->AddForce({0, 0, -1500});  // a hard shove: the body ends well away from its root
    game.RunFor(3);
    const Vector3 pelvis = f.Bone(HumanBone::Pelvis)->position();
    EXPECT_GT(Vec3::Distance(pelvis, start), 1.0f) << "the body was thrown away from its root";
    EXPECT_EQ(f.root->transform()->position(), start) << "physics moves the bones, never the root";

    f.ragdoll->ActiveRagdoll(false);
    EXPECT_TRUE(f.animator->enabled());
    EXPECT_EQ(f.root->transform()->position(), start) << "the figure stands up where its root is";
    const auto& bodies = f.ragdoll->rigidbodys();
    // Each bone is back at the local position recorded when the ragdoll was made (the bind pose); the
    // animator then takes over from there.
    const auto origin = HumanoidBuilder::Build({.controller = ""})->GetComponent<Humanoid>();
    // No frame runs between switching off and these checks. A single one would let the animator
    // move the bones, and the exact comparison with the bind pose would fail.
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(bodies[i]->name());
        EXPECT_TRUE(bodies[i]->isKinematic());
        EXPECT_EQ(bodies[i]->transform()->localPosition(), origin->Bone(bodies[i]->name())->localPosition());
        EXPECT_EQ(bodies[i]->transform()->localRotation(), origin->Bone(bodies[i]->name())->localRotation());
    }
    for (const auto& c : f.ragdoll->colliders())
        EXPECT_FALSE(c->enabled());

    // Read after the switch and before further frames, so a larger value later can only come from
    // the animator running again.
    const float t0 = f.animator->GetNormalizedTime();
    game.RunFrames(20);
    EXPECT_GT(f.animator->GetNormalizedTime(), t0) << "the animator plays on";
    // Index i pairs with `localBefore` because both follow the order of rigidbodys(). The 0.05
    // leaves room for the animation being at another point than when the pose was recorded.
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_LT(Vec3::Distance(bodies[i]->transform()->localPosition(), localBefore[i]), 0.05f)
            << bodies[i]->name() << " is back in the animated pose";
    // The pelvis stands about 0.9 above the root, so it is expected near (2, 0.9, 3), not where
    // the body was thrown.
    EXPECT_LT(Vec3::Distance(f.Bone(HumanBone::Pelvis)->position(), start + Vector3(0, 0.9f, 0)), 0.15f)
        << "standing on its root again";
}

TEST(Ragdoll, AFigureFallsAndComesToRestOnTheFloorInOnePiece) {
    HeadlessEngine game;
    Floor();
    Figure f;
    game.RunFrames(5);
    // Where each jointed part's pivot sits in the part above it, standing.
    std::vector<Vector3> pivotsStanding;
    // Each pivot is stored in the local space of the body above it. Falling and turning as a whole
    // leaves these values alone, so a change means that a joint has pulled apart.
    for (const auto& rb : f.ragdoll->rigidbodys())
        if (const Joint* joint = rb->GetComponent<Joint>())
            pivotsStanding.push_back(
                joint->connectedBody()->transform()->InverseTransformPoint(rb->transform()->position()));
    f.ragdoll->ActiveRagdoll(true);
    f.ragdoll->AddForce({0, 0, -300});
    game.RunFor(5);
    EXPECT_LT(f.FastestBody(), 0.25f) << "at rest";
    for (const auto& rb : f.ragdoll->rigidbodys())
        EXPECT_TRUE(rb->IsSleeping()) << rb->name() << " asleep: a still figure costs the simulation nothing";
    // A standing pelvis is at about 0.9, so below 0.4 rules out a figure that came to rest upright
    // or kneeling high.
    EXPECT_LT(f.Bone(HumanBone::Pelvis)->position().y, 0.4f) << "lying down";
    EXPECT_LT(f.Bone(HumanBone::Head)->position().y, 0.5f);
    for (const auto& rb : f.ragdoll->rigidbodys())
        EXPECT_GT(rb->transform()->position().y, -0.05f) << rb->name() << " stays above the floor";
    // Joints hold: every part's pivot is still where it was on the part above it.
    size_t i = 0;
    // Walks the bodies in the same order and with the same joint filter as the recording loop.
    for (const auto& rb : f.ragdoll->rigidbodys())
        if (const Joint* joint = rb->GetComponent<Joint>()) {
            const Vector3 pivot =
                joint->connectedBody()->transform()->InverseTransformPoint(rb->transform()->position());
            // The index advances only for bodies with a joint. Moving the increment out of this
            // branch would shift every later pair, as the pelvis has no joint and no stored pivot.
            EXPECT_LT(Vec3::Distance(pivot, pivotsStanding[i++]), 0.03f) << rb->name() << " came loose";
        }
    // The hinge angle is signed: negative is the forward direction, where 15 degrees of give is
    // accepted, and backwards the limit checked is 135.
    for (HumanBone knee : {HumanBone::LowerLegL, HumanBone::LowerLegR}) {
        const float angle = f.Bone(knee)->GetComponent<HingeJoint>()->angle();
        EXPECT_GT(angle, -15.0f) << "knees do not bend forwards";
        EXPECT_LT(angle, 135.0f);
    }
}

TEST(Ragdoll, ThePushGoesToEveryBodyAndTheLayerToEveryBodysObject) {
    HeadlessEngine game;
    // Started 5 units up with no floor, so no contact can disturb the speeds measured below.
    Figure f({0, 5, 0});
    game.RunFrames(2);
    // Pushed while still animated, to show that the force is dropped and not applied once the
    // ragdoll is switched on.
    f.ragdoll->AddForce({0, 0, 500});
    game.RunFor(0.1);
    EXPECT_LT(f.FastestBody(), 0.5f) << "a kinematic ragdoll takes no push (it only follows the animator)";

    f.ragdoll->ActiveRagdoll(true);
    f.ragdoll->AddForce({0, 0, 500});
    game.RunFor(0.1);
    // Gravity acts along y, so speed along z has to come from the push. Checking each body shows
    // that the force is not given to the pelvis alone.
    for (const auto& rb : f.ragdoll->rigidbodys())
        EXPECT_GT(rb->velocity().z, 0.5f) << rb->name();

    f.ragdoll->ChangeLayer(15);
    for (const auto& rb : f.ragdoll->rigidbodys())
        EXPECT_EQ(rb->gameObject()->layer, 15);
    EXPECT_EQ(f.root->layer, 0) << "the root is not a body";
    // A layer out of range is refused as a whole: the head keeps 15 from the valid call above and
    // does not fall back to 0.
    game.ExpectMistake("layer 40");
    f.ragdoll->ChangeLayer(40);
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "layer 40"));
    EXPECT_EQ(f.Bone(HumanBone::Head)->gameObject()->layer, 15);
}

TEST(Ragdoll, TheCharactersOwnBodyOnItsRootStaysOutOfTheSwitch) {
    HeadlessEngine game;
    GameObject* root = HumanoidBuilder::Build();
    // The root's own body and collider are added before the build, so the builder meets them and
    // still has to count just the eleven parts.
    auto* moveBody = root->AddComponent<Rigidbody>();
    moveBody->SetUseGravity(false);
    auto* bodyCollider = root->AddComponent<CapsuleCollider>();
    auto* ragdoll = RagdollBuilder::Build(root, true);
    EXPECT_TRUE(ragdoll->isRagdoll()) << "built ragdolled";
    EXPECT_EQ(ragdoll->rigidbodys().size(), 11u);
    // Having started ragdolled, this is a real change of state. It makes the parts kinematic and
    // disables their colliders, and the root's pair must come through unaffected.
    ragdoll->ActiveRagdoll(false);
    EXPECT_FALSE(moveBody->isKinematic());
    EXPECT_TRUE(bodyCollider->enabled());
}

TEST(Ragdoll, AnObjectWithoutAFigureGetsNoRagdoll) {
    // A missing figure and an object without a Humanoid are separate mistakes with separate
    // messages, but both give null, so callers must check the result.
    HeadlessEngine game({.expectedMistakes = {"no Humanoid", "no figure given"}});
    EXPECT_EQ(RagdollBuilder::Build(GameObject::Create("Crate")), nullptr);
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "no Humanoid"));
    EXPECT_EQ(RagdollBuilder::Build(nullptr), nullptr);
}

TEST(Ragdoll, SettingsFromDataKeepTheirDefaultsWhereValuesAreBad) {
    HeadlessEngine game;
    const RagdollDef defaults;
    struct Case {
        const char* json;
        const char* warning;  // empty: no warning
    };
    // Each row but the first holds values that are wrong in one way: out of range, an unknown
    // name, the wrong type, reversed limits or a wrong outermost value. The twist [30, -30], for
    // example, has its lower limit above its upper one.
    const Case cases[] = {
        {R"({"parts": {"head": {"mass": 2.5}}})", ""},
        {R"({"parts": {"head": {"mass": -1}}})", "\"head\".\"mass\""},
        {R"({"parts": {"tail": {"mass": 2}}})", "part 'tail'"},
        {R"({"parts": {"lowerLeg": {"joint": {"type": "ball"}}}})", "\"lowerLeg\".\"type\""},
        {R"({"parts": {"chest": {"joint": {"twist": [30, -30]}}}})", "\"chest\".\"twist\""},
        {R"({"drag": "lots"})", "\"drag\""},
        {R"({"settleSeconds": -2, "settleDistance": "near"})", "\"settleSeconds\""},
        {R"([1, 2])", "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Without this, a warning from an earlier row could satisfy the check for a later one.
        game.log().Clear();
        // The parse result is dereferenced unchecked, so each row has to be valid JSON; only its
        // meaning may be wrong.
        const RagdollDef def = RagdollDef::FromJson(*JsonUtil::Parse(c.json));
        if (*c.warning) {
            EXPECT_TRUE(game.log().Contains(LogLevel::Warning, c.warning));
        } else {
            EXPECT_EQ(game.log().Count(LogLevel::Warning), 0);
        }
        // Checked for every row, since none supplies a valid replacement for these fields. A bad
        // value must leave its own default in place and not disturb the others.
        EXPECT_EQ(def.drag, defaults.drag);
        EXPECT_EQ(def.settleSeconds, defaults.settleSeconds);
        EXPECT_EQ(def.settleDistance, defaults.settleDistance);
        const auto& chest = def.parts[static_cast<size_t>(RagdollPart::Chest)];
        EXPECT_EQ(chest.twist, defaults.parts[static_cast<size_t>(RagdollPart::Chest)].twist);
        EXPECT_EQ(def.parts[static_cast<size_t>(RagdollPart::LowerLeg)].joint, RagdollJointType::Hinge);
    }
    // Index 2 is the head. The loop would also pass if FromJson ignored its input and returned the
    // defaults, so this shows that the good mass of 2.5 gets through.
    EXPECT_EQ(RagdollDef::FromJson(*JsonUtil::Parse(cases[0].json)).parts[2].mass, 2.5f);
}

TEST(Ragdoll, TheAuthoredSettingsReadWithoutComplaint) {
    HeadlessEngine game;
    const RagdollDef& def = RagdollDef::Default();
    // Counted after Default() has been called, so warnings from reading the settings in that call
    // are included.
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 0);
    EXPECT_EQ(def.parts[static_cast<size_t>(RagdollPart::LowerArm)].joint, RagdollJointType::Hinge);
    EXPECT_EQ(def.parts[static_cast<size_t>(RagdollPart::LowerLeg)].joint, RagdollJointType::Hinge);
    EXPECT_EQ(def.parts[static_cast<size_t>(RagdollPart::UpperArm)].joint, RagdollJointType::Cone);
}
