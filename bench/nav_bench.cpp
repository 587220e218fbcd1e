// Navigation costs: baking a 60 x 60 m level with 40 obstacles, and 60 agents walking it frame after frame.
#include "tests/support/AllocationCount.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kHalf = 30.0f;  // the floor spans [-30, 30] on x and z

void BuildLevel() {
    GameObject* floor = GameObject::Create("floor");
    floor->isStatic = true;
    floor->AddComponent<MeshFilter>()->mesh = Mesh::CreatePlane(2 * kHalf, 2 * kHalf, 8);
    // 40 pillars and crates on an 8 x 5 grid, each nudged off the grid and sized differently.
    for (int i = 0; i < 40; ++i) {
        GameObject* box = GameObject::Create("obstacle");
        box->isStatic = true;
        const Vector3 size{Random::Range(1.0f, 3.0f), Random::Range(1.0f, 2.5f), Random::Range(1.0f, 3.0f)};
        box->AddComponent<MeshFilter>()->mesh = Mesh::CreateBox(size);
        const float x = -26.0f + 7.5f * static_cast<float>(i % 8) + Random::Range(-1.5f, 1.5f);
        const float z = -24.0f + 12.0f * static_cast<float>(i / 8) + Random::Range(-2.0f, 2.0f);
        box->transform()->SetPosition({x, size.y * 0.5f, z});
    }
}

Vector3 RandomPoint() {
    return {Random::Range(-kHalf + 1, kHalf - 1), 0, Random::Range(-kHalf + 1, kHalf - 1)};
}

// Sends its agent to a fresh point whenever it arrives, so the crowd never settles.
class Wanderer : public Component {
public:
    void Start() override {
        agent_ = GetComponent<NavMeshAgent>();
        agent_->SetDestination(RandomPoint());
    }
    void Update() override {
        if (!agent_->hasPath() || agent_->remainingDistance() < 0.5f) agent_->SetDestination(RandomPoint());
    }

private:
    NavMeshAgent* agent_ = nullptr;
};

void BM_NavBake60mWith40Obstacles(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    Engine engine;
    BuildLevel();
    NavMesh::Bake();
    for (auto _ : state)
        NavMesh::Bake();
    state.counters["polygons"] = NavMesh::polygonCount();
}
BENCHMARK(BM_NavBake60mWith40Obstacles)->Unit(benchmark::kMillisecond);

void BM_Nav60AgentsStep(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    Engine engine;
    BuildLevel();
    for (int i = 0; i < 60; ++i) {
        GameObject* g = GameObject::Create("agent");
        NavMeshHit hit;
        Vector3 at = RandomPoint();
        while (!NavMesh::SamplePosition(at, 2, hit))
            at = RandomPoint();
        g->transform()->SetPosition(hit.position);
        g->AddComponent<NavMeshAgent>();
        g->AddComponent<Wanderer>();
    }
    engine.RunFrames(30);  // past the first frames' starts and the crowd's first plans
    const uint64_t allocationsBefore = AllocationCount::SoFar();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Step();
        ++frames;
    }
    const uint64_t allocations = AllocationCount::SoFar() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_Nav60AgentsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
