// Scene queries: rays skip triggers, the collider at the origin and disabled ones; masks; overlaps; names.
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
/// A unit box at x = `x` on the ray from the origin along +x.
Collider* WallAt(float x, const std::string& tag, int layer = 0) {
    GameObject* g = MakeObject(tag, {x, 0, 0});
    g->layer = layer;
    return g->AddComponent<BoxCollider>();
}

// Casts along +x for up to 100 units and returns the tag of the nearest collider, or "none" on a
// miss. Tests compare tags, so the walls of one scene need distinct ones.
std::string FirstHit(const Vector3& origin = Vec3::zero, uint32_t mask = Physics::kDefaultRaycastLayers,
                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, Vec3::right, hit, 100, mask, q)) return "none";
    return hit.collider->tag();
}
}  // namespace

TEST(Queries, RayReportsTheNearestHitWithItsDetails) {
    HeadlessEngine game;
    // Far is made before the nearer box, so picking the first collider created would fail the
    // checks below.
    WallAt(10, "Far");
    GameObject* body = MakeObject("Body", {5, 0, 0});
    body->AddComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* part = MakeObject("Part", {5, 0, 0});
    // The part must stay at world x = 5 after parenting; were its position taken as local, the box
    // would sit at x = 10 and the distance would be 9.5.
    part->transform()->SetParent(body->transform());
    auto* partBox = part->AddComponent<BoxCollider>();

    RaycastHit hit;
    // The near face is at 5 - 0.5 = 4.5. Counted in multiples of this direction, whose length is
    // 2, the distance would be 2.25, so 4.5 shows it is in world units.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));  // the direction need not be unit length
    EXPECT_EQ(hit.collider, partBox);
    EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, body->transform()) << "the body's transform, not the part's";
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);

    // A reach of 4.0 stops short of the face at 4.5. The struct still holds the Part result, so
    // the null collider after this shows that a miss clears it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::right, hit, 4.0f)) << "out of reach";
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::zero, hit)) << "no direction";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::left)) << "nothing behind";

    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, Vec3::right);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->tag(), "Part");
    EXPECT_EQ(all[1].collider->tag(), "Far");
}

TEST(Queries, RaysSkipTriggersTheColliderAtTheOriginAndDisabledColliders) {
    struct Case {
        const char* name;
        std::function<void(Collider* nearWall)> change;
        Vector3 origin;
        QueryTriggerInteraction q;
        const char* expected;
    };
    // Expecting "Far" rather than "none" shows that the ray carries on past a skipped collider
    // instead of ending there. The "origin inside" row starts at the centre of Near.
    const Case cases[] = {
        {"nothing changed", [](Collider*) {}, {0, 0, 0}, QueryTriggerInteraction::UseGlobal, "Near"},
        {"trigger skipped",
         [](Collider* c) { c->SetTrigger(true); },
         {0, 0, 0},
         QueryTriggerInteraction::UseGlobal,
         "Far"},
        {"trigger asked for",
         [](Collider* c) { c->SetTrigger(true); },
         {0, 0, 0},
         QueryTriggerInteraction::Collide,
         "Near"},
        {"origin inside", [](Collider*) {}, {5, 0, 0}, QueryTriggerInteraction::UseGlobal, "Far"},
        {"collider disabled",
         [](Collider* c) { c->SetEnabled(false); },
         {0, 0, 0},
         QueryTriggerInteraction::UseGlobal,
         "Far"},
        {"object switched off",
         [](Collider* c) { c->gameObject()->SetActive(false); },
         {0, 0, 0},
         QueryTriggerInteraction::UseGlobal,
         "Far"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps a wall that was disabled or made a trigger out of the
        // next one.
        HeadlessEngine game;
        Collider* nearWall = WallAt(5, "Near");
        WallAt(10, "Far");
        // The step comes before the change, so a query that relied on state kept from that step
        // would still report Near.
        RunSteps(game, 1);
        c.change(nearWall);  // queries see it at once, no step needed
        EXPECT_EQ(FirstHit(c.origin, Physics::kDefaultRaycastLayers, c.q), c.expected);
    }
}

TEST(Queries, RaysAndOverlapsFollowLayerMasks) {
    HeadlessEngine game;
    LayerMask::SetLayerName(8, "Glass");
    LayerMask::SetLayerName(9, "Wall");
    // The names must be registered first, since NameToLayer gives -1 for an unknown one.
    WallAt(5, "Glass", LayerMask::NameToLayer("Glass"));
    WallAt(10, "Wall", LayerMask::NameToLayer("Wall"));
    WallAt(15, "Hidden", 2);

    EXPECT_EQ(FirstHit({0, 0, 0}, Physics::kAllLayers), "Glass");
    EXPECT_EQ(FirstHit({0, 0, 0}, LayerMask::GetMask("Wall")), "Wall");
    EXPECT_EQ(FirstHit({0, 0, 0}, LayerMask::GetMask("Wall", "Glass")), "Glass");
    // An unregistered name sets no bit that matches any of these walls.
    EXPECT_EQ(FirstHit({0, 0, 0}, LayerMask::GetMask("Nothing")), "none");
    // x = 12 lies past Wall, which ends at 10.5, and before Hidden, which starts at 14.5, so the
    // mask alone decides the result.
    EXPECT_EQ(FirstHit({12, 0, 0}), "none") << "the default mask skips Ignore Raycast";
    EXPECT_EQ(FirstHit({12, 0, 0}, Physics::kAllLayers), "Hidden");

    // The sphere spans x = 4.5 to 10.5 and reaches both the Glass and the Wall box; only the mask
    // leaves Glass out.
    std::vector<Collider*> found = Physics::OverlapSphere({7.5f, 0, 0}, 3, LayerMask::GetMask("Wall"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->tag(), "Wall");
}

TEST(Queries, OverlapSphereFindsWhatIsInsideOrTouching) {
    HeadlessEngine game;
    MakeFloor();
    GameObject* ball = MakeBall("Ball", {0, 0.5f, 0});
    Collider* ballCollider = ball->GetComponent<Collider>();
    WallAt(3, "Wall");
    MakeTrigger("Zone", {0, 0.5f, 0}, {1, 1, 1});
    MakeObject("Far", {30, 0, 0})->AddComponent<SphereCollider>();
    RunSteps(game, 1);

    auto tags = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs)
            out.push_back(c->tag());
        return out;
    };
    EXPECT_THAT(tags(Physics::OverlapSphere({0, 0.5f, 0}, 0.1f)), ElementsAre("Ball"))
        << "a small sphere inside";
    // At radius 0.6 the sphere dips to y = -0.1 and meets the floor. ElementsAre checks order too,
    // and the expected lists follow the order in which the objects were made.
    EXPECT_THAT(tags(Physics::OverlapSphere({0, 0.5f, 0}, 0.6f)), ElementsAre("Ground", "Ball"));
    EXPECT_THAT(tags(Physics::OverlapSphere({0, 0.5f, 0}, 0.6f, Physics::kAllLayers,
                                            QueryTriggerInteraction::Collide)),
                ElementsAre("Ground", "Ball", "Zone"));
    // The wall's near face is at x = 2.5, so a radius of 2.6 just reaches it. Zone is in range as
    // well but stays out, because triggers must be asked for.
    EXPECT_THAT(tags(Physics::OverlapSphere({0, 0.5f, 0}, 2.6f)), ElementsAre("Ground", "Ball", "Wall"));
    EXPECT_THAT(Physics::OverlapSphere({0, 10, 0}, 1), IsEmpty());
    EXPECT_TRUE(Physics::CheckSphere({3, 0, 0}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({0, 10, 0}, 1));

    ballCollider->SetEnabled(false);
    EXPECT_THAT(tags(Physics::OverlapSphere({0, 0.5f, 0}, 0.1f)), IsEmpty());
}

TEST(Queries, ABareColliderMovedByItsTransformIsFoundWhereItIsNow) {
    HeadlessEngine game;
    Collider* card = WallAt(5, "Card");
    RunSteps(game, 1);
    // The card has no Rigidbody and no step follows the move, so the query itself must take up the
    // new transform. The miss along +x shows that the old place is empty.
    card->transform()->SetPosition({0, 0, 5});
    EXPECT_EQ(FirstHit(), "none");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit, Physics::kInfinity));
    EXPECT_EQ(hit.collider, card);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    card->transform()->SetLocalScale({1, 1, 4});  // scaled: its face is now at z = 3
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
    EXPECT_NEAR(card->bounds().size().z, 4, 1e-4f);
}

TEST(Queries, SphereCastHitsWhatTheSphereMeetsButNotWhatItStartsIn) {
    HeadlessEngine game;
    WallAt(0, "Start");
    GameObject* post = MakeObject("Post", {6, 0.8f, 0});
    post->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::right, hit, 100)) << "a thin ray passes under the post";
    // The post starts at x = 5.5 and its underside is at y = 0.3. The sphere touches that edge
    // when its centre is sqrt(0.25 - 0.09) = 0.4 before it, so the centre travels 5.5 - 0.4 = 5.1.
    // The Start box holds the sphere at the outset and must not count as a hit.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vec3::right, hit, 100));
    EXPECT_EQ(hit.collider->tag(), "Post");
    // Touches the post's lower front edge; box edges are rounded by a few centimetres in sweeps.
    EXPECT_NEAR(hit.distance, 5.5f - std::sqrt(0.25f - 0.09f), 0.05f);
}

TEST(Queries, ColliderBoundsFollowShapeAndTransform) {
    HeadlessEngine game;
    GameObject* g = MakeObject("Capsule", {1, 2, 3});
    auto* capsule = g->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3);
    // Direction 0 lays the capsule along x. The height includes the round ends, so the x size is 3
    // and the y size is the diameter, 1. The centre offset lifts y from 2 to 3.
    capsule->SetDirection(0);
    capsule->SetCenter({0, 1, 0});
    Bounds b = capsule->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.center.y, 3, 1e-4f);
    EXPECT_NEAR(b.size().x, 3, 1e-4f);
    EXPECT_NEAR(b.size().y, 1, 1e-4f);
    capsule->SetEnabled(false);
    EXPECT_EQ(capsule->bounds().size(), Vec3::zero);
}

TEST(Queries, LayerNamesHaveDefaultsAndResetWithEachEngine) {
    {
        HeadlessEngine game;
        EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
        EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
        EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
        EXPECT_EQ(LayerMask::NameToLayer("Dead"), -1);
        EXPECT_EQ(LayerMask::GetMask("Default", "Water"), (1u << 0) | (1u << 4));
        LayerMask::SetLayerName(15, "Dead");
        EXPECT_EQ(LayerMask::NameToLayer("Dead"), 15);
        EXPECT_EQ(LayerMask::LayerToName(15), "Dead");
        // A mask has 32 bits, so layer 40 cannot be represented; the call must log an error.
        LayerMask::SetLayerName(40, "Nope");
        EXPECT_TRUE(game.log().Contains(LogLevel::Error, "outside 0..31"));
    }
    // The first engine was destroyed at the end of the inner scope, so its layer name must not be
    // seen here.
    HeadlessEngine next;
    EXPECT_EQ(LayerMask::NameToLayer("Dead"), -1);
}

TEST(Queries, ARayMeetsATurnedScaledBoxWhereTheGeneralCastMeetsIt) {
    // The nearest hit on a lone box is worked out on its own; RaycastAll goes through Bullet's cast.
    HeadlessEngine game;
    GameObject* g = MakeObject("Crate", {3, 1, 2});
    g->transform()->SetRotation(Quat::Euler({20, 35, -10}));
    g->transform()->SetLocalScale({2, 0.5f, 1.5f});
    // Size times scale gives a box of 2 by 1 by 1.5. Its corners lie about 1.35 from the centre,
    // so no rotation lifts it above y = 2.35 and the "past it" ray at y = 4 clears it.
    g->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
    struct Ray {
        const char* what;
        Vector3 origin;
        Vector3 direction;
        bool hits;
    };
    const Ray rays[] = {
        {"straight at it", {-5, 1, 2}, {1, 0, 0}, true},
        {"slanting down onto it", {3, 6, 0}, {0, -1, 0.4f}, true},
        {"from behind", {9, 1.3f, 4}, {-1, 0, -0.3f}, true},
        {"past it", {-5, 4, 2}, {1, 0, 0}, false},
        {"away from it", {-5, 1, 2}, {-1, 0, 0}, false},
        {"from inside it", {3, 1, 2}, {1, 0, 0}, false},
    };
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.what);
        RaycastHit hit;
        const bool hits = Physics::Raycast(r.origin, r.direction, hit, 50);
        const std::vector<RaycastHit> all = Physics::RaycastAll(r.origin, r.direction, 50);
        ASSERT_EQ(hits, r.hits);
        // Asserted rather than expected, because all[0] is read below and a missing hit would read
        // past the end.
        ASSERT_EQ(all.size(), r.hits ? 1u : 0u);
        if (!hits) continue;
        EXPECT_NEAR(hit.distance, all[0].distance, 2e-3f);
        EXPECT_NEAR(Vec3::Distance(hit.point, all[0].point), 0, 2e-3f);
        // A dot product above 0.999 allows about 2.5 degrees between the two normals.
        EXPECT_GT(Vec3::Dot(hit.normal, all[0].normal), 0.999f);
        EXPECT_LT(Vec3::Dot(hit.normal, Vec3::Normalized(r.direction)), 0) << "the normal faces the ray";
    }
}
