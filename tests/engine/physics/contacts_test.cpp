// Contact and trigger callbacks: enter, stay, exit, who receives them, and the switch-on/off rules.
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Contacts, FallingBallLandsWithEnterOnBothSidesAndExitsWhenLifted) {
    Journal j;
    HeadlessEngine game;
    GameObject* floor = MakeFloor("Ground");
    auto* floorProbe = floor->AddComponent<ContactProbe>(&j, "floor");
    GameObject* ball = MakeBall("Ball", {0, 2, 0});
    auto* ballProbe = ball->AddComponent<ContactProbe>(&j, "ball");

    // The predicate is checked between steps, not inside callbacks, so when the wait ends both
    // sides of the landing are already in the journal.
    game.RunUntil([&] { return !j.empty(); }, 3, "the ball to land");
    // Pairs are called in creation order: the floor came first.
    EXPECT_THAT(j, ElementsAre("floor.CollisionEnter:Ball", "ball.CollisionEnter:Ground"));
    // A reference into the probe, not a copy: another enter on the ball would change what it
    // shows.
    const Collision& hit = ballProbe->lastEnter;
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.05f);
    // The normal points towards the object receiving the callback, so the two sides see opposite
    // signs.
    EXPECT_GT(hit.GetContact(0).normal.y, 0.99f);  // pushes the ball up, out of the floor
    // The centre falls from 2 to 0.5, a drop of 1.5, which gives sqrt(2 * 9.81 * 1.5), about 5.42.
    // It is positive although the ball moves down, because the velocity is the other object's
    // relative to the receiver.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f),
                0.3f);  // the ground meets it at impact speed
    EXPECT_GT(hit.impulse.y, 0);
    EXPECT_EQ(hit.collider, floor->GetComponent<Collider>());
    EXPECT_LT(floorProbe->lastEnter.GetContact(0).normal.y, -0.99f);  // pushes the floor down

    RunSteps(game, 10);
    EXPECT_EQ(j.size(), 2u) << "resting gives stays only";
    // Stays are counted on the probe and not written to the journal, so resting leaves the
    // journal's size at 2.
    EXPECT_GE(ballProbe->stays, 10);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);

    // Moving the ball only changes its pose. The lost contact is noticed by the next step, which
    // raises the exits in the same order as the enters.
    ball->transform()->SetPosition({0, 5, 0});
    EXPECT_EQ(j.size(), 2u) << "nothing from inside a transform write";
    RunSteps(game, 1);
    EXPECT_THAT(j, ElementsAre("floor.CollisionEnter:Ball", "ball.CollisionEnter:Ground",
                               "floor.CollisionExit:Ball", "ball.CollisionExit:Ground"));
}

TEST(Contacts, CallbacksReachColliderObjectAndBodyObjectOnBothSides) {
    Journal j;
    HeadlessEngine game;
    GameObject* trigger = MakeTrigger("Zone", {0, 0, 0}, {4, 4, 4});
    trigger->AddComponent<ContactProbe>(&j, "zone");
    GameObject* body = MakeObject("Player", {0, 0, 0});
    auto* rb = body->AddComponent<Rigidbody>();
    // Without gravity the player stays at the zone's centre.
    rb->SetUseGravity(false);
    body->AddComponent<ContactProbe>(&j, "body");
    GameObject* part = MakeObject("Hand", {0, 0, 0});
    part->transform()->SetParent(body->transform());
    part->AddComponent<SphereCollider>()->SetRadius(0.3f);
    part->AddComponent<ContactProbe>(&j, "hand");

    RunSteps(game, 1);
    // The collider's own object is called first, then the object holding its body. The zone has no
    // body, so it is called once, and it is told of Hand, the collider that entered, not of
    // Player.
    EXPECT_THAT(j, ElementsAre("zone.TriggerEnter:Hand", "hand.TriggerEnter:Zone", "body.TriggerEnter:Zone"));
    EXPECT_EQ(part->GetComponent<Collider>()->attachedRigidbody(), rb);
}

TEST(Contacts, ColliderSwitchedToTriggerStopsPushingAndRaisesTriggerEvents) {
    Journal j;
    HeadlessEngine game;
    GameObject* shelf = MakeObject("Shelf", {0, 1, 0});
    auto* shelfBox = shelf->AddComponent<BoxCollider>();
    shelfBox->SetSize({4, 0.2f, 4});
    shelf->AddComponent<ContactProbe>(&j, "shelf");
    // The shelf's top is at 1 + 0.1 = 1.1, so a ball of radius 0.5 starts exactly at its rest
    // height of 1.6.
    GameObject* ball = MakeBall("Ball", {0, 1.6f, 0}, 0.5f);
    ball->AddComponent<ContactProbe>(&j, "ball");
    RunSteps(game, 30);
    ASSERT_NEAR(ball->transform()->position().y, 1.6f, 0.05f) << "resting on the shelf";
    // Drops the collision enters from the landing, so that the lists below hold just what the
    // switch causes.
    j.clear();

    shelfBox->SetTrigger(true);
    EXPECT_TRUE(shelfBox->isTrigger());
    EXPECT_THAT(j, IsEmpty());
    RunSteps(game, 1);
    // The solid contact ends without any CollisionExit; the pair starts afresh as a trigger pair.
    EXPECT_THAT(j, ElementsAre("shelf.TriggerEnter:Ball", "ball.TriggerEnter:Shelf"));
    RunSteps(game, 40);
    // With its centre below 0 the ball's top is under 0.5, clear of the shelf's underside at 0.9,
    // so the trigger exits must have come as well.
    EXPECT_LT(ball->transform()->position().y, 0) << "fell through";
    EXPECT_THAT(j, ElementsAre("shelf.TriggerEnter:Ball", "ball.TriggerEnter:Shelf", "shelf.TriggerExit:Ball",
                               "ball.TriggerExit:Shelf"));
}

namespace {
/// A body held still inside a trigger, so only the switches under test change the pair.
struct TriggerScene {
    // Both probes write here, so the order of entries is the order of the calls. They are given
    // its address, so a TriggerScene must not be copied or moved.
    Journal j;
    GameObject* zone = nullptr;
    GameObject* body = nullptr;
    // The zone is made before the body, which puts its callback first in each expected list. It
    // reaches 2 units each way and the ball has no gravity, so the ball stays inside unless a test
    // moves it.
    explicit TriggerScene(bool zoneStartsOff) {
        zone = MakeTrigger("Zone", {0, 0, 0}, {4, 4, 4});
        zone->AddComponent<ContactProbe>(&j, "zone");
        if (zoneStartsOff) zone->GetComponent<Collider>()->SetEnabled(false);
        body = MakeBall("Runner", {0, 0, 0});
        body->GetComponent<Rigidbody>()->SetUseGravity(false);
        body->AddComponent<ContactProbe>(&j, "runner");
    }
};
}  // namespace

TEST(Contacts, SwitchingATriggerOnOverABodyGivesEnterAtTheNextStepOnly) {
    struct Case {
        const char* name;
        std::function<void(TriggerScene&)> switchOff;
        std::function<void(TriggerScene&)> switchOn;
    };
    // The pair can come alive from either side: through the zone's collider, the zone's object or
    // the body's object. All three must give the same two enters.
    const Case cases[] = {
        {"collider enabled", [](TriggerScene& s) { s.zone->GetComponent<Collider>()->SetEnabled(false); },
         [](TriggerScene& s) { s.zone->GetComponent<Collider>()->SetEnabled(true); }},
        {"object switched on", [](TriggerScene& s) { s.zone->SetActive(false); },
         [](TriggerScene& s) { s.zone->SetActive(true); }},
        {"body's object switched on", [](TriggerScene& s) { s.body->SetActive(false); },
         [](TriggerScene& s) { s.body->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine game;
        TriggerScene s(false);
        // Switched off before the first step, so the pair has never been reported. That is why the
        // journal is still empty after three steps.
        c.switchOff(s);
        RunSteps(game, 3);
        ASSERT_THAT(s.j, IsEmpty());
        c.switchOn(s);
        EXPECT_THAT(s.j, IsEmpty()) << "no callback from inside the switch";
        // The overlap already exists, but it is found and reported by the step, not by the switch.
        RunSteps(game, 1);
        EXPECT_THAT(s.j, ElementsAre("zone.TriggerEnter:Runner", "runner.TriggerEnter:Zone"));
    }
}

TEST(Contacts, SwitchingOffGivesNoExitNowOrLaterAndOnAgainGivesAFreshEnter) {
    struct Case {
        const char* name;
        std::function<void(TriggerScene&, bool)> set;
    };
    // One function does both on and off, so the same four switches serve for the missing exit and
    // for the fresh enter.
    const Case cases[] = {
        {"trigger collider",
         [](TriggerScene& s, bool on) { s.zone->GetComponent<Collider>()->SetEnabled(on); }},
        {"trigger object", [](TriggerScene& s, bool on) { s.zone->SetActive(on); }},
        {"body collider", [](TriggerScene& s, bool on) { s.body->GetComponent<Collider>()->SetEnabled(on); }},
        {"body object", [](TriggerScene& s, bool on) { s.body->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine game;
        TriggerScene s(false);
        // The pair has to be reported first; otherwise a missing exit would prove nothing.
        RunSteps(game, 2);
        ASSERT_THAT(s.j, ElementsAre("zone.TriggerEnter:Runner", "runner.TriggerEnter:Zone"));
        s.j.clear();
        c.set(s, false);
        EXPECT_THAT(s.j, IsEmpty());
        RunSteps(game, 5);
        EXPECT_THAT(s.j, IsEmpty()) << "no exit later either";
        // Off and on again between two steps is a fresh pair too.
        c.set(s, true);
        // This step raises the first two enters of the final list. The off and on that follow
        // raise the other two, even though the overlap looks the same at both steps.
        RunSteps(game, 1);
        c.set(s, false);
        c.set(s, true);
        RunSteps(game, 1);
        // Four enters and no exit between them: a script that counts enters against exits will not
        // balance when things are switched off.
        EXPECT_THAT(s.j, ElementsAre("zone.TriggerEnter:Runner", "runner.TriggerEnter:Zone",
                                     "zone.TriggerEnter:Runner", "runner.TriggerEnter:Zone"));
    }
}

TEST(Contacts, TeleportOutAndBackGivesExitThenFreshEnter) {
    HeadlessEngine game;
    TriggerScene s(false);
    RunSteps(game, 2);
    s.j.clear();
    // The zone ends 2 units from the origin, so 50 is far outside. The step after each move is
    // what lets the engine notice it.
    s.body->transform()->SetPosition({50, 0, 0});
    RunSteps(game, 1);
    s.body->transform()->SetPosition({0, 0, 0});
    RunSteps(game, 1);
    EXPECT_THAT(s.j, ElementsAre("zone.TriggerExit:Runner", "runner.TriggerExit:Zone",
                                 "zone.TriggerEnter:Runner", "runner.TriggerEnter:Zone"));
    // Out and back between two steps is no change at all.
    s.j.clear();
    // Overlaps are compared from step to step, so a position that is restored before the next step
    // leaves no trace. Switching off and on differs: that drops the pair and makes a new one.
    s.body->transform()->SetPosition({50, 0, 0});
    s.body->transform()->SetPosition({0, 0, 0});
    RunSteps(game, 2);
    EXPECT_THAT(s.j, IsEmpty());
}

TEST(Contacts, KinematicAndMovedTriggersReportAgainstBodiesButBareCollidersNeverMeet) {
    Journal j;
    HeadlessEngine game;
    // A kinematic trigger swept through a resting body, and a bare trigger moved into a bare wall.
    GameObject* blade = MakeTrigger("Blade", {-5, 0.5f, 0}, {0.2f, 1, 1});
    // A kinematic body is moved by its transform and not by forces, yet it still makes the blade a
    // body for pairing.
    blade->AddComponent<Rigidbody>()->SetKinematic(true);
    blade->AddComponent<ContactProbe>(&j, "blade");
    MakeFloor();
    GameObject* ball = MakeBall("Ball", {0, 0.5f, 0});
    ball->AddComponent<ContactProbe>(&j, "ball");
    GameObject* needle = MakeTrigger("Needle", {5, 0.5f, 5}, {0.2f, 0.2f, 0.2f});
    needle->AddComponent<ContactProbe>(&j, "needle");
    GameObject* wall = MakeObject("Wall", {5, 0.5f, 8});
    wall->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    wall->AddComponent<ContactProbe>(&j, "wall");
    RunSteps(game, 5);
    // Forgets what happened while the ball settled on the floor.
    j.clear();

    // Over 60 steps the blade goes from x -5 to 7, right through the ball at 0. The needle goes
    // from z 5 to 11, right through the wall, which spans 7.5 to 8.5. Both passes are complete, so
    // an enter and an exit would each have had their chance.
    for (int i = 0; i < 60; ++i) {
        blade->transform()->Translate({0.2f, 0, 0}, Space::World);
        needle->transform()->Translate({0, 0, 0.1f}, Space::World);
        RunSteps(game, 1);
    }
    EXPECT_EQ(Count(j, "blade.TriggerEnter:Ball"), 1);
    EXPECT_EQ(Count(j, "ball.TriggerEnter:Blade"), 1);
    EXPECT_EQ(Count(j, "blade.TriggerExit:Ball"), 1);
    // Neither needle nor wall has a Rigidbody, and two bare colliders form no pair even when one
    // is a trigger.
    EXPECT_EQ(Count(j, "needle.TriggerEnter:Wall"), 0);
    EXPECT_EQ(Count(j, "wall.TriggerEnter:Needle"), 0);
    EXPECT_EQ(Count(j, "ball.CollisionExit:Ground"), 0) << "a trigger pushes nothing";
}

TEST(Contacts, KinematicBodyOnTheGroundMakesNoContacts) {
    Journal j;
    HeadlessEngine game;
    MakeFloor();
    GameObject* top = MakeBall("Top", {0, 0.5f, 0});
    top->GetComponent<Rigidbody>()->SetKinematic(true);
    top->AddComponent<ContactProbe>(&j, "top");
    RunSteps(game, 10);
    // The ball touches the floor from the start, but a kinematic body against a static collider
    // raises nothing.
    EXPECT_THAT(j, IsEmpty());
    top->GetComponent<Rigidbody>()->SetKinematic(false);
    RunSteps(game, 3);
    // Once the body is dynamic the same touch counts as new. The floor has no probe, so there is a
    // single entry.
    EXPECT_THAT(j, ElementsAre("top.CollisionEnter:Ground"));
}

TEST(Contacts, IgnoredLayersNeitherCollideNorTrigger) {
    Journal j;
    HeadlessEngine game;
    // The floor and the room share layer 9, so one ignored pair of layers covers both the solid
    // and the trigger case.
    MakeFloor()->layer = 9;
    GameObject* room = MakeTrigger("Room", {0, 1, 0}, {4, 2, 4});
    room->layer = 9;
    room->AddComponent<ContactProbe>(&j, "room");
    GameObject* dead = MakeBall("Dead", {0, 1, 0});
    dead->layer = 15;
    Physics::IgnoreLayerCollision(15, 9);
    // Asked in the opposite order to the call above: the setting holds both ways round.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 15));
    RunSteps(game, 60);
    EXPECT_THAT(j, IsEmpty());
    EXPECT_LT(dead->transform()->position().y, -1) << "fell through the floor";

    // A body moved onto an ignored layer while inside leaves the room.
    GameObject* alive = MakeBall("Alive", {0, 1, 0});
    alive->GetComponent<Rigidbody>()->SetUseGravity(false);
    RunSteps(game, 1);
    ASSERT_THAT(j, ElementsAre("room.TriggerEnter:Alive"));
    // Writing the layer raises nothing by itself; the next step reads it and ends the pair. Unlike
    // switching off, this does give an exit.
    alive->layer = 15;
    RunSteps(game, 1);
    EXPECT_THAT(j, ElementsAre("room.TriggerEnter:Alive", "room.TriggerExit:Alive"));
}

namespace {
/// Destroys whatever enters it.
class Shredder : public Component {
public:
    // The destruction is requested in the middle of delivering callbacks, so it affects who is
    // still called for this same pair.
    void OnTriggerEnter(Collider* other) override { Object::Destroy(other->gameObject()); }
};
}  // namespace

TEST(Contacts, ADestroyedObjectGetsNoFurtherCallbacks) {
    Journal j;
    HeadlessEngine game;
    // The shredder is made first, so its side of each pair is called first.
    GameObject* shredder = MakeTrigger("Shredder", {0, 0, 0}, {4, 4, 4});
    // Added before the probe, so the victim is already marked for destruction when the probe's
    // turn comes. The probe still hears the enter; it is the victim's side that is dropped.
    shredder->AddComponent<Shredder>();
    shredder->AddComponent<ContactProbe>(&j, "shredder");
    GameObject* victim = MakeBall("Victim", {0, 0, 0});
    victim->GetComponent<Rigidbody>()->SetUseGravity(false);
    victim->AddComponent<ContactProbe>(&j, "victim");
    // Tells whether the object still exists, which the raw pointer cannot once it is gone.
    Ref<GameObject> handle(victim);

    RunSteps(game, 1);
    EXPECT_THAT(j, ElementsAre("shredder.TriggerEnter:Victim"))
        << "the victim's side is skipped once destroyed";
    // The frame carries out the pending destruction, after which the handle tests false.
    game.RunFrames(1);
    EXPECT_FALSE(handle);
    RunSteps(game, 5);
    EXPECT_THAT(j, ElementsAre("shredder.TriggerEnter:Victim")) << "and the shredder sees no exit";
}

TEST(Contacts, SameSceneGivesTheSameRestPositions) {
    // Each call builds and tears down its own engine, so the second run starts from nothing.
    // Positions are returned by value because the boxes do not outlive that engine.
    auto settle = [] {
        HeadlessEngine game;
        MakeFloor();
        std::vector<GameObject*> boxes;
        // The boxes form a loose, uneven tower: box 4 starts at x 0.3, y 5.0, z 0 and is turned by
        // 68 degrees. Spacing of 1.1 leaves a gap of 0.1 between unit boxes, so they start apart
        // and fall onto one another.
        for (int i = 0; i < 12; ++i) {
            GameObject* g =
                MakeObject("Box", {0.3f * static_cast<float>(i % 3), 0.6f + 1.1f * static_cast<float>(i),
                                   0.2f * static_cast<float>(i % 2)});
            g->transform()->SetEulerAngles({0, 17.0f * static_cast<float>(i), 0});
            g->AddComponent<BoxCollider>();
            g->AddComponent<Rigidbody>();
            boxes.push_back(g);
        }
        RunSteps(game, 200);
        std::vector<Vector3> rest;
        for (GameObject* g : boxes)
            rest.push_back(g->transform()->position());
        return rest;
    };
    const std::vector<Vector3> first = settle();
    const std::vector<Vector3> second = settle();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Tested for equality and not with a tolerance, since the rule is that both runs end in
        // the same place.
        EXPECT_EQ(first[i], second[i]) << "box " << i;
        // Half a unit box is 0.5, so a centre below 0.49 means that it sank in.
        EXPECT_GT(first[i].y, 0.49f) << "box " << i << " sank into the floor or another box";
    }
}

TEST(Contacts, ABodyAsleepOnTheFloorRaisesNoStaysAndStaysTouching) {
    Journal j;
    HeadlessEngine game;
    MakeFloor()->AddComponent<ContactProbe>(&j, "floor");
    GameObject* ball = MakeBall("Ball", {0, 0.5f, 0});
    auto* probe = ball->AddComponent<ContactProbe>(&j, "ball");
    auto* rb = ball->GetComponent<Rigidbody>();
    RunSteps(game, 200);
    ASSERT_TRUE(rb->IsSleeping());
    // Later counts are compared with this one, because the ball did collect stays before it fell
    // asleep.
    const int stays = probe->stays;
    RunSteps(game, 20);
    EXPECT_EQ(probe->stays, stays) << "asleep: no stay callbacks";
    EXPECT_EQ(Count(j, "ball.CollisionExit:Ground"), 0) << "still touching: no exit";
    // A sideways change of speed wakes the body without lifting it off the floor, so the touch is
    // never broken.
    rb->AddForce({0.5f, 0, 0}, ForceMode::VelocityChange);
    RunSteps(game, 3);
    EXPECT_GT(probe->stays, stays) << "awake again: the stays resume";
    // The journal is not cleared in this test, so the count covers landing, sleep and waking
    // together.
    EXPECT_EQ(Count(j, "ball.CollisionEnter:Ground"), 1) << "one touch all along";
}
