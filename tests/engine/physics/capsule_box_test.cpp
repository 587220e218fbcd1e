// Capsules and boxes meeting: the pair limbs and floors make, resting, sliding off and carrying.
#include "tests/engine/physics/PhysicsKit.h"

#include <gtest/gtest.h>

namespace {

// Direction picks the long axis: 0 is x, 1 is y, 2 is z. The height of 1.5 includes the round
// caps, so the centre is 0.75 from each tip and 0.25 from the side. Without a body the capsule is
// a static collider.
GameObject* MakeCapsule(const std::string& tag, const Vector3& position, int direction,
                        bool withBody = true) {
    GameObject* g = MakeObject(tag, position);
    auto* capsule = g->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(1.5f);
    capsule->SetDirection(direction);
    if (withBody) g->AddComponent<Rigidbody>();
    return g;
}

}  // namespace

TEST(CapsuleBox, ACapsuleComesToRestOnABoxAtItsOwnSize) {
    struct Case {
        const char* what;
        int direction;
        Vector3 start;
        bool uprightHeld;
        float restHeight;  // of the capsule's centre above the floor's top
    };
    // Rest height is the radius, 0.25, when lying and half the height, 0.75, when standing. The
    // edge case spans x from 9.15 to 10.65, and its rotation is frozen too, so the overhanging end
    // cannot tip it.
    const Case cases[] = {
        {"lying along x", 0, {0, 2, 0}, false, 0.25f},
        {"lying along z", 2, {3, 1, -2}, false, 0.25f},
        {"standing, held upright", 1, {0, 2, 0}, true, 0.75f},
        {"lying across the floor's edge, centre over it", 0, {9.9f, 1, 0}, true, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEngine game;
        MakeFloor();
        GameObject* g = MakeCapsule("Limb", c.start, c.direction);
        auto* rb = g->GetComponent<Rigidbody>();
        if (c.uprightHeld) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
        RunSteps(game, 150);
        EXPECT_NEAR(g->transform()->position().y, c.restHeight, 0.03f) << "resting on the top face";
        EXPECT_LT(Vec3::Magnitude(rb->velocity()), 0.05f) << "still";
    }
}

TEST(CapsuleBox, ACapsuleSlidesDownATiltedBoxWithoutSinkingIntoIt) {
    HeadlessEngine game;
    GameObject* ramp = MakeObject("Ramp", {0, 0, 0});
    ramp->transform()->SetRotation(Quat::Euler(0, 0, 30));
    ramp->AddComponent<BoxCollider>()->SetSize({10, 1, 4});
    GameObject* g = MakeCapsule("Limb", {0, 1.2f, 0}, 2);
    // With no friction, gravity alone must move the capsule along the slope.
    g->GetComponent<Collider>()->SetMaterial(PhysicMaterial{.dynamicFriction = 0, .staticFriction = 0});
    const float startX = g->transform()->position().x;
    for (int k = 0; k < 40; ++k) {
        RunSteps(game, 2);
        // Height of the capsule's centre over the ramp's tilted top face, in the ramp's frame.
        const Vector3 local = ramp->transform()->InverseTransformPoint(g->transform()->position());
        // The box is 1 thick, so its top face is at local y 0.5. The capsule's axis runs along z,
        // the axis the ramp is turned about, so its centre must stay one radius above that face,
        // less 0.03.
        ASSERT_GT(local.y - 0.5f, 0.25f - 0.03f) << "step " << k << ": the capsule stays on the surface";
    }
    // Turning by +30 degrees about z lifts the ramp's +x end, so downhill is towards -x.
    EXPECT_LT(g->transform()->position().x, startX - 0.3f) << "it went down the slope";
}

TEST(CapsuleBox, ABoxFallingOnALyingCapsuleRestsOnIt) {
    HeadlessEngine game;
    MakeFloor();
    MakeCapsule("Log", {0, 0.25f, 0}, 0, false);  // a static log lying on the floor
    GameObject* crate = MakeObject("Crate", {0, 2, 0});
    crate->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    // Frozen rotation keeps the crate level on the log's curved top; free to turn, it could roll
    // off.
    crate->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    RunSteps(game, 150);
    // The log's top is at twice its radius, 0.5, and half the crate adds 0.2.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f + 0.2f, 0.03f) << "on top of the log";
}
