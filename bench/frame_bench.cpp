// Cost of one headless frame: objects with a few components each doing a little work per frame.
#include "tests/support/AllocationCount.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public Component {
public:
    void Update() override { transform()->Rotate(Vec3::up, 90.0f * Time::deltaTime, Space::Self); }
};

class Bobber : public Component {
public:
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime;
        Vector3 p = transform()->localPosition();
        p.y = 0.25f * std::sin(phase * 3.0f);
        transform()->SetLocalPosition(p);
    }
};

// Gives the frame work in the fixed and late passes, which the other two components leave empty.
class Counter : public Component {
public:
    int64_t frames = 0;
    float fixed = 0;
    void FixedUpdate() override { fixed += Time::fixedDeltaTime; }
    void LateUpdate() override { ++frames; }
};

void BM_HeadlessFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    Engine engine;
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        GameObject* g = GameObject::Create("crowd");
        // Rows of 40 along x: object 85 stands at x 5, z 2, and 1000 objects fill 25 rows.
        g->transform()->SetPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
        g->AddComponent<Spinner>();
        // Staggers the bobbing: object 10 starts at phase 1.0, object 0 at 0.
        g->AddComponent<Bobber>()->phase = static_cast<float>(i) * 0.1f;
        g->AddComponent<Counter>();
    }
    engine.RunFrames(10);  // past the first frames' starts: steady state from here
    // Read after the warm-up, so building the crowd and its first frames stay out of the per-frame
    // figure.
    uint64_t allocationsBefore = AllocationCount::SoFar();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Step();
        ++frames;
    }
    uint64_t allocations = AllocationCount::SoFar() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    // The 3 matches the AddComponent calls per object above and must change with them.
    state.counters["components"] = objects * 3;
}
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
