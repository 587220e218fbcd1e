// Cost of one physics step with 60 dynamic bodies on a floor, and the heap allocations it makes.
#include "tests/support/AllocationCount.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kBodies = 60;

/// Counts the contact callbacks, so that the delivery path is part of the cost.
class ContactCounter : public Component {
public:
    int64_t calls = 0;
    void OnCollisionEnter(const Collision&) override { ++calls; }
    void OnCollisionStay(const Collision&) override { ++calls; }
    void OnCollisionExit(const Collision&) override { ++calls; }
};

void BuildPile() {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    for (int i = 0; i < kBodies; ++i) {
        GameObject* g = GameObject::Create("Body");
        const float x = static_cast<float>(i % 6) * 1.2f - 3;
        const float z = static_cast<float>((i / 6) % 5) * 1.2f - 3;
        const float y = 0.6f + static_cast<float>(i / 30) * 1.2f;
        g->transform()->SetPosition({x, y, z});
        if (i % 2 == 0) {
            g->AddComponent<BoxCollider>();
        } else {
            g->AddComponent<SphereCollider>();
        }
        g->AddComponent<Rigidbody>();
        g->AddComponent<ContactCounter>();
    }
}

/// range(0): 0 lets the pile come to rest (bodies asleep); 1 sweeps a kinematic paddle through it
/// every step, so that every body stays awake and in contact.
void BM_PhysicsStep(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    Engine engine;
    BuildPile();
    GameObject* paddle = GameObject::Create("Paddle");
    paddle->AddComponent<BoxCollider>()->SetSize({0.4f, 1, 8});
    paddle->AddComponent<Rigidbody>()->SetKinematic(true);
    paddle->transform()->SetPosition({-8, 0.5f, 0});
    const bool stirred = state.range(0) == 1;
    PhysicsWorld* world = PhysicsWorld::Get();
    float phase = 0;
    auto step = [&] {
        if (stirred) {
            phase += Time::fixedDeltaTime;
            paddle->transform()->SetPosition({4.5f * std::sin(phase * 1.5f), 0.5f, 0});
        }
        world->Run(EnginePhase::PhysicsStep);
    };
    // Past the first contacts, pair buffers grown and (at rest) the bodies asleep.
    for (int i = 0; i < 400; ++i)
        step();
    const uint64_t allocationsBefore = AllocationCount::SoFar();
    const uint64_t bulletBefore = PhysicsWorld::bulletAllocationCount();
    int64_t steps = 0;
    for (auto _ : state) {
        step();
        ++steps;
    }
    const double n = steps ? static_cast<double>(steps) : 1.0;
    state.counters["allocs_per_step"] =
        static_cast<double>(AllocationCount::SoFar() - allocationsBefore) / n;
    state.counters["bullet_allocs_per_step"] =
        static_cast<double>(PhysicsWorld::bulletAllocationCount() - bulletBefore) / n;
    state.counters["touching_pairs"] = world->stats().touchingPairs;
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// One ray through a level of range(0) static boxes beside the pile. Each query first brings the
/// world up to date with transform writes, which walks every collider's parent chain.
void BM_Raycast(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    Engine engine;
    BuildPile();
    GameObject* level = GameObject::Create("Level");
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* g = GameObject::Create("Wall", level->transform());
        g->transform()->SetLocalPosition(
            {static_cast<float>(i % 20) * 2 - 20, 0.5f, 10 + static_cast<float>(i / 20) * 2});
        g->AddComponent<BoxCollider>();
    }
    PhysicsWorld* world = PhysicsWorld::Get();
    for (int i = 0; i < 100; ++i)
        world->Run(EnginePhase::PhysicsStep);
    const uint64_t allocationsBefore = AllocationCount::SoFar();
    int64_t rays = 0;
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        RaycastHit hit;
        benchmark::DoNotOptimize(
            Physics::Raycast({0, 0.5f, -10}, {std::sin(angle), 0, std::cos(angle)}, hit, 100));
        ++rays;
    }
    state.counters["allocs_per_ray"] = static_cast<double>(AllocationCount::SoFar() - allocationsBefore) /
                                       static_cast<double>(rays ? rays : 1);
}
BENCHMARK(BM_Raycast)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
