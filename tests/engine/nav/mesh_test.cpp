// The baked mesh: carving blockers switched at run time, area masks, nearest-point queries, settings data.
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/nav/NavMeshObstacle.h"
#include "tests/engine/nav/NavFixture.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

using namespace navtest;

namespace {

// A 20 x 20 m floor split along x = 0 by walls that leave a 3 m doorway at z in [-1.5, 1.5], and a door
// that fills the doorway while its object is switched on.
GameObject* RoomWithDoor() {
    Floor(20, 20);
    // A centre at z = -5.75 with a depth of 8.5 covers z = -10 to -1.5, and the next wall mirrors
    // it from 1.5 to 10. Both reach the floor's edge, so the doorway is the one way across.
    Wall(0, -5.75f, 1, 8.5f);
    Wall(0, 5.75f, 1, 8.5f);
    GameObject* door = GameObject::Create("door");
    door->transform()->SetPosition({0, 1, 0});
    auto* obstacle = door->AddComponent<NavMeshObstacle>();
    // Matches the gap exactly: 3 m along z, as thick as the walls, and 2 m high around y = 1, so
    // it stands on the floor. A smaller box could leave a strip to slip past.
    obstacle->size = {1, 2, 3};
    obstacle->carve = true;
    // The room starts with the doorway open. Callers keep the returned pointer and shut the door
    // by switching the object on.
    door->SetActive(false);
    return door;
}

TEST(NavMeshBlockers, DoorSwitchedOnBlocksTheWayAndSwitchedOffOpensIt) {
    HeadlessEngine game;
    NavMeshAgent* agent = nullptr;
    GameObject* door = nullptr;
    game.LoadScene(2, "door", [&](Scene&) {
        door = RoomWithDoor();
        agent = Agent("walker", {-6, 0, 0});
    });
    const Vector3 goal{6, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
    // From x = -6 to x = 6 straight through the doorway is 12 m, so the value also shows that the
    // path takes no detour.
    EXPECT_NEAR(agent->remainingDistance(), 12.0f, 0.2f);
    game.RunFor(0.5);
    // Read after the first path and half a second of walking, so any later difference comes from
    // the door alone.
    const int bakes = NavMesh::bakeCount();

    door->SetActive(true);  // the doors shut while the agent is on its way
    bool passed = false;
    game.RunUntil(
        [&] {
            // The |= remembers a crossing even if the agent comes back before the run ends. The
            // line x = -0.5 is the door's near face.
            passed |= agent->transform()->position().x > -0.5f;
            return Arrived(*agent);
        },
        10, "the agent to stop at the shut door");
    // One switch costs one rebuild, however many frames the agent needs to come to a stop.
    EXPECT_EQ(NavMesh::bakeCount(), bakes + 1);
    EXPECT_FALSE(passed);
    // The carved edge lies an agent radius (0.5) short of the door face at -0.5, so the agent
    // should stop near x = -1.0. The bound leaves 0.1 m of slack.
    EXPECT_LT(agent->transform()->position().x, -0.9f);
    // A goal that can't be reached is still accepted: the call returns true and the status tells
    // that the path only goes part of the way.
    EXPECT_TRUE(agent->SetDestination(goal));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Partial);

    door->SetActive(false);
    // No frame runs between opening the door and this call, so the new path has to see the
    // reopened doorway at once.
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
    game.RunUntil([&] { return Arrived(*agent); }, 10, "the agent to go through the open door");
    EXPECT_LT(FlatDistance(agent->transform()->position(), goal), 0.1f);
}

TEST(NavMeshBlockers, CarvingObstacleRebuildsWhenItMovesOrStopsCarving) {
    HeadlessEngine game;
    GameObject* door = nullptr;
    game.LoadScene(2, "door", [&](Scene&) { door = RoomWithDoor(); });
    // No frames run in this test after the load. Each change to the door is followed directly by a
    // query, which must already answer for the changed mesh.
    door->SetActive(true);
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);

    // Taken after the query above, so the rebuild for switching the door on is already in the
    // count.
    const int bakes = NavMesh::bakeCount();
    door->transform()->SetPosition({0, 1, 0.05f});  // under the move threshold: nothing to do
    EXPECT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
    EXPECT_EQ(NavMesh::bakeCount(), bakes);

    // At z = 6 the 3 m door covers z = 4.5 to 7.5, wholly inside the wall that runs from 1.5 to
    // 10. The doorway is free, yet the move still costs a rebuild.
    door->transform()->SetPosition({0, 1, 6});  // slid aside into the wall
    EXPECT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
    EXPECT_EQ(NavMesh::bakeCount(), bakes + 1);
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);

    door->transform()->SetPosition({0, 1, 0});
    EXPECT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    // The object stays active and in the doorway; dropping the carve flag alone has to open the
    // way.
    door->GetComponent<NavMeshObstacle>()->carve = false;
    EXPECT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.Length(), 12.0f, 0.2f);
    // Three rebuilds since the count was taken: slid aside, put back, carving off. The 5 cm nudge
    // added none.
    EXPECT_EQ(NavMesh::bakeCount(), bakes + 3);
}

// A 20 x 20 m floor with a player-only strip across the middle (x in [-1, 1], z in [-8, 8]), open at both
// ends.
void FloorWithPlayerOnlyStrip() {
    Floor(20, 20);
    GameObject* holes = GameObject::Create("holes");
    auto* volume = holes->AddComponent<NavMeshModifierVolume>();
    // The volume sits at its object's position, which is left unset. The floor reaches z = 10 and
    // the strip z = 8, so 2 m stay open at either end for the way round.
    volume->size = {2, 1, 16};
    volume->area = NavArea::PlayerOnly;
}

// Runs the same walk twice, changing only the agent's area mask. Both agents must get a complete
// path; the length and the ground they step on tell the two routes apart.
TEST(NavMeshAreas, AgentWithoutThePlayerOnlyAreaWalksRoundItAndThePlayerCrosses) {
    struct Case {
        const char* who;
        int areaMask;
        bool crosses;
    };
    const Case cases[] = {
        {"player", NavMesh::AllAreas, true},
        {"bot", NavMesh::AllAreas & ~NavArea::Bit(NavArea::PlayerOnly), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        HeadlessEngine game;
        NavMeshAgent* agent = nullptr;
        game.LoadScene(2, "holes", [&](Scene&) {
            FloorWithPlayerOnlyStrip();
            agent = Agent(c.who, {-5, 0, 0});
            // Set while the scene is being built, so the mask is in place before the first path is
            // asked for.
            agent->areaMask = c.areaMask;
        });
        ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
        // Straight across is 10 m. Round the corners at (-1, 8) and (1, 8) it is about 8.9 + 2 +
        // 8.9 = 19.9 m, so 18 separates the routes with room to spare.
        if (c.crosses)
            EXPECT_NEAR(agent->remainingDistance(), 10.0f, 0.2f);
        else
            EXPECT_GT(agent->remainingDistance(), 18.0f);
        bool entered = false;
        game.RunUntil(
            [&] {
                const Vector3 p = agent->transform()->position();
                // The limits lie 5 cm inside the strip's edges (1 and 8), so an agent that brushes
                // along the border doesn't count as having entered.
                entered |= std::abs(p.x) < 0.95f && std::abs(p.z) < 7.95f;
                return Arrived(*agent);
            },
            20, "the agent to arrive");
        EXPECT_EQ(entered, c.crosses);
    }
}

TEST(NavMeshQueries, SamplePositionFindsTheNearestMeshPointWithinTheDistance) {
    HeadlessEngine game;
    game.LoadScene(2, "wall", [&](Scene&) {
        Floor(20, 20);
        Wall(0, 0, 1, 10);  // x in [-0.5, 0.5], z in [-5, 5]
        GameObject* hole = GameObject::Create("hole");
        hole->transform()->SetPosition({6, 0, 6});
        // No area is set here; the mask check at the end of the test expects this ground to be
        // player-only, so it pins the volume's default area. It covers x and z from 5 to 7.
        hole->AddComponent<NavMeshModifierVolume>()->size = {2, 1, 2};
    });
    struct Case {
        const char* what;
        Vector3 from;
        float maxDistance;
        int mask;
        bool found;
        // From (0, 0, 2) inside the wall it is 0.5 to the face plus 0.5 of agent radius, so 1.0.
        // From the middle of the 2 m player-only square it is 1.0 to the border, with no radius
        // added, because an area border is not a wall.
        float distance;  // expected distance when found (metres)
    };
    const int noPlayerOnly = NavMesh::AllAreas & ~NavArea::Bit(NavArea::PlayerOnly);
    const Case cases[] = {
        {"just above the floor", {4, 1, 3}, 2, NavMesh::AllAreas, true, 1.0f},
        {"on the floor", {-4, 0, -3}, 0.5f, NavMesh::AllAreas, true, 0.0f},
        {"high above the floor", {4, 5, 3}, 2, NavMesh::AllAreas, false, 0},
        {"beyond the floor's edge", {30, 0, 0}, 2, NavMesh::AllAreas, false, 0},
        {"inside the wall: pushed out past the agent radius", {0, 0, 2}, 2, NavMesh::AllAreas, true, 1.0f},
        {"on player-only ground, asked for every area", {6, 0, 6}, 1, NavMesh::AllAreas, true, 0.0f},
        {"on player-only ground, asked without it", {6, 0, 6}, 2, noPlayerOnly, true, 1.0f},
        {"negative distance", {4, 0, 3}, -1, NavMesh::AllAreas, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.from, c.maxDistance, hit, c.mask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        // After a miss only the two flags are checked; position and distance carry no promise
        // here.
        if (!c.found) continue;
        EXPECT_NEAR(hit.distance, c.distance, 0.1f);
        EXPECT_NEAR(hit.position.y, 0.0f, 0.05f);
        // The distance is measured in three dimensions, height included: from (4, 1, 3) down to
        // the floor is 1.0.
        EXPECT_NEAR(Vec3::Distance(hit.position, c.from), hit.distance, 1e-4f);
    }
    NavMeshHit hole;
    ASSERT_TRUE(NavMesh::SamplePosition({6, 0, 6}, 1, hole));
    EXPECT_EQ(hole.mask, NavArea::Bit(NavArea::PlayerOnly));
    EXPECT_EQ(NavMesh::GetAreaFromName("Player Only"), NavArea::PlayerOnly);
    EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
}

TEST(NavMeshQueries, RaycastStopsAtTheEdgeOfTheWalkableArea) {
    HeadlessEngine game;
    game.LoadScene(2, "wall", [&](Scene&) {
        Floor(20, 20);
        Wall(0, 0, 1, 20);
    });
    NavMeshHit hit;
    // True means the ray was blocked. The wall runs the whole depth of the floor.
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit));
    // The wall face is at x = -0.5; the mesh stops an agent radius short of it, to within one voxel.
    EXPECT_NEAR(hit.position.x, -1.0f, 0.2f);
    // From x = -5 to the mesh edge near -1 is 4 m. The normal points back towards the start of the
    // ray.
    EXPECT_NEAR(hit.distance, 4.0f, 0.2f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f);
    // This ray stays at x = -2 or less, clear of the edge near -1. It returns false and the hit
    // then holds the ray's end point.
    EXPECT_FALSE(NavMesh::Raycast({-5, 0, -3}, {-2, 0, 3}, hit));
    EXPECT_NEAR(Vec3::Distance(hit.position, {-2, 0, 3}), 0.0f, 0.05f);
}

TEST(NavMeshBake, OnlyActiveStaticMeshesAreWalkableAndALoadRebakes) {
    HeadlessEngine game;
    game.LoadScene(2, "mixed", [&](Scene&) {
        GameObject* moving = Floor(10, 10);
        // Floor() marks its object static, so the flag has to be cleared here, before the scene is
        // baked.
        moving->isStatic = false;  // a platform that moves: not part of the mesh
        GameObject* hidden = Floor(10, 10);
        hidden->transform()->SetPosition({30, 0, 0});
        hidden->SetActive(false);
        Floor(10, 10)->transform()->SetPosition({-30, 0, 0});
    });
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1, hit));
    EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 0}, 1, hit));
    EXPECT_TRUE(NavMesh::SamplePosition({-30, 0, 0}, 1, hit));
    // Counted once the first scene has answered queries, so the check at the end sees only what
    // the second load costs.
    const int bakes = NavMesh::bakeCount();

    game.LoadScene(3, "next", [&](Scene&) { Floor(10, 10); });
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 1, hit));
    EXPECT_FALSE(NavMesh::SamplePosition({-30, 0, 0}, 1, hit));
    // One load gives one bake, although two queries followed it. The old floor at x = -30 must be
    // gone with its scene.
    EXPECT_EQ(NavMesh::bakeCount(), bakes + 1);
}

TEST(NavMeshSettingsData, BadValuesKeepTheirDefaultsWithAWarning) {
    struct Case {
        const char* json;
        float radius;
        float slope;
        float walkableCost;
        // One warning for each refused value: the case with a text slope and a huge radius expects
        // 2, while a document that isn't an object expects just 1.
        int warnings;
    };
    const Case cases[] = {
        {R"({"agentRadius": 0.3, "maxSlope": 30, "areas": [{"name": "Walkable", "cost": 2}]})", 0.3f, 30, 2,
         0},
        {R"({"agentRadius": -1})", 0.5f, 45, 1, 1},
        {R"({"maxSlope": "steep", "agentRadius": 1e9})", 0.5f, 45, 1, 2},
        {R"({"areas": [{"name": "Walkable", "cost": 0.2}]})", 0.5f, 45, 1, 1},
        {R"({"areas": "none"})", 0.5f, 45, 1, 1},
        {R"([1, 2, 3])", 0.5f, 45, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh capture for each case keeps one case's warnings out of the next one's count.
        LogCapture log;
        const NavMeshSettings s = NavMeshSettings::FromJson(Json::parse(c.json));
        EXPECT_FLOAT_EQ(s.agentRadius, c.radius);
        EXPECT_FLOAT_EQ(s.maxSlope, c.slope);
        EXPECT_FLOAT_EQ(s.areaCost[NavArea::Walkable], c.walkableCost);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    }
    LogCapture log;
    const NavMeshSettings shipped = NavMeshSettings::Load();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_FLOAT_EQ(shipped.agentHeight, 2.0f);
    EXPECT_EQ(shipped.areaName[NavArea::PlayerOnly], "Player Only");
}

}  // namespace

// The doorway of RoomWithDoor's walls baked as an area of its own (3), open to every agent.
void RoomWithDoorArea() {
    Floor(20, 20);
    Wall(0, -5.75f, 1, 8.5f);
    Wall(0, 5.75f, 1, 8.5f);
    GameObject* doorway = GameObject::Create("doorway");
    auto* volume = doorway->AddComponent<NavMeshModifierVolume>();
    volume->size = {1, 1, 3};
    // The number must match the one passed to SetAreaEnabled in the test below, or the switch
    // would act on some other area.
    volume->area = 3;
}

TEST(NavMeshAreas, AnAreaSwitchedOffShutsItsDoorwayForAgentsAndQueriesWithoutARebuild) {
    HeadlessEngine game;
    NavMeshAgent* walker = nullptr;
    NavMeshAgent* pusher = nullptr;
    game.LoadScene(2, "doorway", [&](Scene&) {
        RoomWithDoorArea();
        walker = Agent("walker", {-6, 0, 0});
        pusher = Agent("pusher", {-6, 0, 4});
    });
    const Vector3 goal{6, 0, 0};
    ASSERT_TRUE(walker->SetDestination(goal));
    EXPECT_EQ(walker->pathStatus(), NavMeshPathStatus::Complete);
    game.RunFor(0.5);
    const int bakes = NavMesh::bakeCount();

    // Unlike the carving door, this changes which areas may be used and leaves the mesh as baked;
    // the bake count is compared to prove it.
    NavMesh::SetAreaEnabled(3, false);  // shut while the walker is on its way
    EXPECT_FALSE(NavMesh::IsAreaEnabled(3));
    bool passed = false;
    game.RunUntil(
        [&] {
            passed |= walker->transform()->position().x > -0.5f;
            return Arrived(*walker);
        },
        10, "the walker to stop at the shut doorway");
    EXPECT_FALSE(passed);
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, goal, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    // A push by hand stops at the doorway's edge too.
    for (int i = 0; i < 120; ++i) {
        // 120 moves add up to 12 m in x and about -4 m in z. From (-6, 4) that aims at (6, 0),
        // drifting down to the doorway's height in z, so an open doorway could let the agent
        // through.
        pusher->Move({0.1f, 0, -0.033f});
        game.RunFrames(1);
    }
    // The area itself begins at x = -0.5 and, unlike a wall, its border isn't set back by the
    // agent radius, hence -0.4 here against -0.9 for the carved door.
    EXPECT_LT(pusher->transform()->position().x, -0.4f);
    EXPECT_EQ(NavMesh::bakeCount(), bakes) << "no rebuild";

    NavMesh::SetAreaEnabled(3, true);
    // The walker stopped at the shut doorway, so it is given the goal again to get a path through.
    ASSERT_TRUE(walker->SetDestination(goal));
    EXPECT_EQ(walker->pathStatus(), NavMeshPathStatus::Complete);
    game.RunUntil([&] { return Arrived(*walker); }, 10, "the walker through the open doorway");
    EXPECT_LT(FlatDistance(walker->transform()->position(), goal), 0.1f);
    EXPECT_EQ(NavMesh::bakeCount(), bakes);
}
