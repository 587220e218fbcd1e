// Agents on a baked mesh: paths ready at once, walking round walls, stopping, disabling, warping, crowds.
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/engine/nav/NavFixture.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

using namespace navtest;

namespace {

// A 20 x 20 m floor split by a wall along x = 0 that leaves a 4 m gap at the far end (z from 6 to 10).
void WallWithGapAtTheEnd() {
    Floor(20, 20);
    // Centred at z = -2 with a depth of 16, the wall covers z from -10 to 6; its thickness covers
    // x from -0.5 to 0.5.
    Wall(0, -2, 1, 16);
}

TEST(NavAgent, SetDestinationReturnsWithThePathReadyAndTheAgentWalksRoundTheWall) {
    HeadlessEngine game;
    NavMeshAgent* agent = nullptr;
    // The floor and walls have to be created inside this callback to be part of the mesh that is
    // baked for the scene. The agent made here is on that mesh as soon as LoadScene returns,
    // before any frame has run.
    game.LoadScene(2, "gap", [&](Scene&) {
        WallWithGapAtTheEnd();
        agent = Agent("walker", {-5, 0, -5});
    });
    ASSERT_TRUE(agent->isOnNavMesh());
    const Vector3 goal{5, 0, -5};
    // No frame runs between this call and the checks below, so the path has to be computed inside
    // SetDestination itself.
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
    // Straight across is 10 m; round the end of the wall it is about 26 m.
    const float first = agent->remainingDistance();
    // The lower bound rules out the 10 m straight line; the range is wide because the exact length
    // depends on how closely the path rounds the wall's end.
    EXPECT_GT(first, 20.0f);
    EXPECT_LT(first, 32.0f);
    std::vector<Vector3> corners;
    agent->GetPathCorners(corners);
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(FlatDistance(corners.back(), goal), 0.1f);

    bool crossedTheWall = false;
    float previous = first;
    bool remainingGrew = false;
    // The condition also works as a probe: whenever it is called it records wall crossings and
    // growing distances before it answers. At 3.5 m/s the walk of about 26 m takes some 7.5 s,
    // well inside the limit of 20.
    game.RunUntil(
        [&] {
            const Vector3 p = agent->transform()->position();
            // True when the agent's centre is within the wall's thickness at a z that the wall
            // covers; going through the gap has z above 6 and does not count.
            if (std::abs(p.x) < 0.5f && p.z < 6.0f) crossedTheWall = true;
            if (agent->hasPath()) {
                // Compares with the previous sample, not with the start, so a detour halfway would
                // show. The 5 cm of slack absorbs small corrections.
                remainingGrew |= agent->remainingDistance() > previous + 0.05f;
                previous = agent->remainingDistance();
            }
            return Arrived(*agent);
        },
        20, "the agent to arrive");
    EXPECT_FALSE(crossedTheWall);
    EXPECT_FALSE(remainingGrew);
    // With no stopping distance set, reaching the goal ends the path and the remaining distance
    // reads zero.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_LT(FlatDistance(agent->transform()->position(), goal), 0.1f);
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.05f);
    EXPECT_LT(Vec3::Magnitude(agent->velocity()), 0.01f);
}

TEST(NavAgent, UnreachableDestinationGivesAPartialPathToTheNearestReachablePoint) {
    HeadlessEngine game;
    NavMeshAgent* agent = nullptr;
    game.LoadScene(2, "islands", [&](Scene&) {
        Floor(20, 20);
        Wall(0, 0, 1, 20);  // splits the floor in two halves with no way across
        agent = Agent("walker", {-5, 0, 0});
    });
    // The call succeeds even though the goal cannot be reached. A caller that cares has to look at
    // pathStatus().
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Partial);
    game.RunUntil([&] { return Arrived(*agent); }, 10, "the agent to stop at the wall");
    // The wall face is at x = -0.5 and the mesh ends an agent radius of 0.5 m before it, so the
    // nearest reachable point is near x = -1.0.
    EXPECT_LT(agent->transform()->position().x, -0.9f);
    EXPECT_GT(agent->transform()->position().x, -1.3f);
}

TEST(NavAgent, StoppingDistanceBrakesShortAndKeepsThePath) {
    HeadlessEngine game;
    NavMeshAgent* agent = nullptr;
    game.LoadScene(2, "open", [&](Scene&) {
        Floor(20, 20);
        agent = Agent("walker", {-6, 0, 0});
        agent->stoppingDistance = 1.5f;
    });
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    game.RunUntil([&] { return Arrived(*agent); }, 10, "the agent to stop short");
    // Arrived() accepts a squared speed of up to 0.5, about 0.7 m/s, so the agent may still be
    // rolling. The extra half second lets it come to rest before its speed is checked.
    game.RunFor(0.5);
    // The agent rests short of its goal, so unlike a full arrival this leaves the path in place
    // with some distance remaining.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LE(agent->remainingDistance(), 1.5f);
    EXPECT_GT(agent->remainingDistance(), 0.5f);
    EXPECT_LT(Vec3::Magnitude(agent->velocity()), 0.01f);
}

TEST(NavAgent, StoppedAgentHaltsOnItsPathAndResumesWhenCleared) {
    HeadlessEngine game;
    NavMeshAgent* agent = nullptr;
    game.LoadScene(2, "open", [&](Scene&) {
        Floor(20, 20);
        agent = Agent("walker", {-6, 0, 0});
    });
    agent->SetDestination({6, 0, 0});
    game.RunFor(1.0);
    agent->SetStopped(true);
    game.RunFor(1.5);  // braking from 3.5 m/s at 8 m/s^2 takes under half a second
    const Vector3 held = agent->transform()->position();
    game.RunFor(1.0);
    EXPECT_LT(Vec3::Distance(agent->transform()->position(), held), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_TRUE(agent->isStopped());

    // No new destination is given: the agent has to finish on the path it kept while stopped.
    agent->SetStopped(false);
    game.RunUntil([&] { return Arrived(*agent); }, 10, "the agent to resume and arrive");
    EXPECT_LT(FlatDistance(agent->transform()->position(), {6, 0, 0}), 0.1f);
}

TEST(NavAgent, DisabledAgentFreezesIgnoresCommandsAndSnapsToTheMeshWhenEnabled) {
    HeadlessEngine game;
    NavMeshAgent* agent = nullptr;
    game.LoadScene(2, "open", [&](Scene&) {
        Floor(20, 20);
        agent = Agent("walker", {-6, 0, 0});
    });
    agent->SetDestination({6, 0, 0});
    game.RunFor(1.0);
    agent->SetEnabled(false);
    // Read straight after disabling and later compared exactly, so even a short glide while
    // braking would fail.
    const Vector3 frozen = agent->transform()->position();
    game.RunFor(1.0);
    EXPECT_EQ(agent->transform()->position(), frozen);
    EXPECT_FALSE(agent->isOnNavMesh());

    // Starts the log afresh, so the count of three below stands for one warning each from
    // SetDestination, SetStopped and Move.
    game.log().Clear();
    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
    agent->SetStopped(true);
    agent->Move({1, 0, 0});
    // A stop order given while disabled is dropped, not stored for when the agent is enabled
    // again.
    EXPECT_FALSE(agent->isStopped());
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 3);
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "disabled"));

    // Lifted off the floor while disabled: enabling puts it back on the mesh right below, with no path.
    agent->transform()->SetPosition({2, 1.5f, 3});
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(Vec3::Distance(agent->transform()->position(), {2, 0, 3}), 0.05f);
    // Commands work again at once, with no frame needed after enabling.
    EXPECT_TRUE(agent->SetDestination({-4, 0, 3}));
}

TEST(NavAgent, WritingTheTransformMovesTheAgentAndKeepsItsDestination) {
    HeadlessEngine game;
    NavMeshAgent* agent = nullptr;
    game.LoadScene(2, "open", [&](Scene&) {
        Floor(20, 20);
        agent = Agent("walker", {-6, 0, -6});
    });
    const Vector3 goal{6, 0, 6};
    agent->SetDestination(goal);
    game.RunFor(0.5);
    agent->transform()->SetPosition({6, 0, -6});
    // The write is picked up in the next frame. Walking adds at most about 3.5 / 60 = 0.06 m in
    // that time, so the 0.2 m tolerance is enough.
    game.RunFrames(1);
    // It carries on from the new place, not from where it was.
    EXPECT_LT(FlatDistance(agent->transform()->position(), {6, 0, -6}), 0.2f);
    EXPECT_TRUE(agent->hasPath());
    // The route has been planned again from the new place: 12 m straight along z, where the old
    // start was about 17 m from the goal.
    EXPECT_NEAR(agent->remainingDistance(), 12.0f, 0.3f);
    game.RunUntil([&] { return Arrived(*agent); }, 10, "the moved agent to arrive");
    EXPECT_LT(FlatDistance(agent->transform()->position(), goal), 0.1f);

    // Turning the transform is not moving it: the path survives.
    agent->SetDestination({-6, 0, 6});
    agent->transform()->SetRotation(Quat::Euler(0, 90, 0));
    game.RunFrames(1);
    EXPECT_TRUE(agent->hasPath());
}

TEST(NavAgent, WarpPlacesTheAgentAndClearsItsPath) {
    HeadlessEngine game;
    NavMeshAgent* agent = nullptr;
    game.LoadScene(2, "open", [&](Scene&) {
        Floor(20, 20);
        agent = Agent("walker", {-6, 0, 0});
    });
    agent->SetDestination({6, 0, 0});
    game.RunFor(0.5);
    // The target floats 0.5 m above the floor; Warp accepts it and puts the agent on the mesh
    // below, at y = 0.
    EXPECT_TRUE(agent->Warp({3, 0.5f, 4}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(Vec3::Distance(agent->transform()->position(), {3, 0, 4}), 0.05f);
    // Runs on to show that the earlier destination no longer pulls the agent away.
    game.RunFor(0.5);
    EXPECT_LT(Vec3::Distance(agent->transform()->position(), {3, 0, 4}), 0.05f);
    // The floor ends at 10 m from the origin, so there is no mesh near this point and the warp is
    // refused with a warning.
    EXPECT_FALSE(agent->Warp({40, 0, 40}));
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "Warp"));
}

TEST(NavAgent, MoveSlidesAlongTheMeshAndStopsAtWalls) {
    HeadlessEngine game;
    NavMeshAgent* agent = nullptr;
    game.LoadScene(2, "wall", [&](Scene&) {
        Floor(20, 20);
        Wall(0, 0, 1, 20);
        agent = Agent("player", {-3, 0, 0});
    });
    game.RunFrames(1);
    const Quaternion facing = agent->transform()->rotation();
    for (int i = 0; i < 40; ++i)
        agent->Move({0.2f, 0, 0.05f});
    // No frame has run since the loop, so Move acts on the transform immediately. The 40 steps ask
    // for 8 m in x, which the wall cuts off, and 2 m in z, which are kept in full by sliding.
    const Vector3 p = agent->transform()->position();
    // The wall's face is at x = -0.5 and the mesh keeps the agent radius (0.5 m) away from it.
    EXPECT_LE(p.x, -0.95f);
    EXPECT_GT(p.x, -1.2f);
    EXPECT_NEAR(p.z, 2.0f, 0.1f);
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
    EXPECT_FALSE(agent->hasPath());
    // Move shifts the agent without turning it, so facing is left to whoever calls it.
    EXPECT_EQ(agent->transform()->rotation(), facing);
}

TEST(NavAgent, NoMeshMeansAgentsAreOffItAndCommandsWarn) {
    HeadlessEngine game;
    NavMeshAgent* agent = nullptr;
    // Without a floor there is nothing to bake, so even the origin is off the mesh.
    game.LoadScene(2, "empty", [&](Scene&) { agent = Agent("lost", {0, 0, 0}); });
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "not on the navigation mesh"));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 5, hit));
    EXPECT_FALSE(hit.hit);
    // Nothing is checked afterwards: the agent's per-frame update just has to get through a scene
    // without a mesh.
    game.RunFrames(3);
}

// Two agents walking head-on through each other's start; returns the closest they came.
float HeadOnCrossing(HeadlessEngine& game, Vector3& endA, Vector3& endB) {
    NavMeshAgent* a = nullptr;
    NavMeshAgent* b = nullptr;
    game.LoadScene(2, "crossing", [&](Scene&) {
        Floor(20, 20);
        a = Agent("a", {-5, 0, 0});
        // The 5 cm offset keeps the meeting from being perfectly symmetric, which would give
        // neither agent a preferred side.
        b = Agent("b", {5, 0, 0.05f});
    });
    a->SetDestination({5, 0, 0});
    b->SetDestination({-5, 0, 0});
    float closest = 1e9f;
    game.RunUntil(
        [&] {
            // Samples the distance before testing for arrival, so the last check counts too.
            closest = std::min(closest, FlatDistance(a->transform()->position(), b->transform()->position()));
            return Arrived(*a) && Arrived(*b);
        },
        15, "both agents to arrive");
    endA = a->transform()->position();
    endB = b->transform()->position();
    return closest;
}

TEST(NavAgent, AgentsAvoidEachOtherTheSameWayEveryRun) {
    Vector3 a1, b1, a2, b2;
    float closest1 = 0, closest2 = 0;
    int64_t frames1 = 0, frames2 = 0;
    {
        // Each run has its own engine in its own scope, so the first is gone before the second
        // starts. The frame counts can be compared directly because the count begins again with a
        // new engine.
        HeadlessEngine game;
        closest1 = HeadOnCrossing(game, a1, b1);
        frames1 = Time::frameCount;
    }
    {
        HeadlessEngine game;
        closest2 = HeadOnCrossing(game, a2, b2);
        frames2 = Time::frameCount;
    }
    // Radii 0.5 each: centres closer than about 1 m would mean they walked through each other.
    EXPECT_GT(closest1, 0.85f);
    EXPECT_LT(FlatDistance(a1, {5, 0, 0}), 0.1f);
    EXPECT_LT(FlatDistance(b1, {-5, 0, 0}), 0.1f);
    EXPECT_EQ(frames1, frames2);
    // Compared exactly, without a tolerance: the same setup has to give bit-for-bit the same walk.
    EXPECT_EQ(closest1, closest2);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(b1, b2);
}

TEST(NavAgent, CrowdGrowsPastItsConfiguredSizeWithoutLosingAgents) {
    HeadlessEngine game;
    std::vector<NavMeshAgent*> agents;
    // Lanes run from z = -5 to z = 5 in steps of 2 m, so agents of radius 0.5 m have a clear metre
    // between them and need not swerve.
    auto lane = [](size_t i) { return -5.0f + 2.0f * static_cast<float>(i); };
    game.LoadScene(2, "many", [&](Scene&) {
        // Changes a copy of the current settings and puts it back before the scene's mesh is
        // baked, so the crowd starts with room for two agents.
        NavMeshSettings small = NavMesh::settings();
        small.maxAgents = 2;
        NavMesh::SetSettings(small);
        Floor(20, 20);
        for (size_t i = 0; i < 2; ++i)
            agents.push_back(Agent("a", {-6, 0, lane(i)}));
    });
    for (size_t i = 0; i < 2; ++i)
        ASSERT_TRUE(agents[i]->SetDestination({6, 0, lane(i)}));
    // The first two must be moving when the crowd grows; otherwise there would be no path or
    // progress to lose.
    game.RunFor(0.5);
    // The crowd is full: these arrive while the first two are under way.
    for (size_t i = 2; i < 6; ++i) {
        agents.push_back(Agent("late", {-6, 0, lane(i)}));
        ASSERT_TRUE(agents[i]->isOnNavMesh()) << i;
        ASSERT_TRUE(agents[i]->SetDestination({6, 0, lane(i)}));
    }
    EXPECT_TRUE(agents[0]->hasPath());
    // They started at x = -6, so being past -5.5 shows that growing the crowd did not put them
    // back at the start.
    EXPECT_GT(agents[0]->transform()->position().x, -5.5f);
    game.RunUntil(
        [&] { return std::all_of(agents.begin(), agents.end(), [](auto* a) { return Arrived(*a); }); }, 15,
        "every agent to arrive");
    for (size_t i = 0; i < agents.size(); ++i)
        EXPECT_LT(FlatDistance(agents[i]->transform()->position(), {6, 0, lane(i)}), 0.1f) << i;
}

}  // namespace
