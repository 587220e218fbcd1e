// Steady-state frames of running tweens allocate nothing: every heap allocation is counted.
#include "tests/engine/tween/TweenFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Replaces the global operator new for the whole test program, so allocations inside the engine
// count too. A size of 0 becomes 1 because malloc(0) may return null, which would be taken for
// running out of memory.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the single-object form, which does the counting, so an array counts once.
    return ::operator new(size);
}
// Memory comes from malloc, so each form of delete must hand it to free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

/// Heap allocations made while running `frames` frames.
long AllocationsOver(Engine& engine, int frames) {
    const long before = g_allocations.load();
    engine.RunFrames(frames);
    return g_allocations.load() - before;
}

}  // namespace

TEST_F(TweenTest, RunningTweensAllocateNothingInSteadyFrames) {
    // What the engine's own frame costs, measured with the tween module present but idle.
    Tw::Timer(0);
    // Lets the 0 s timer finish before the idle cost is measured.
    engine.RunFrames(5);
    const long idle = AllocationsOver(engine, 30);

    int updates = 0;
    std::vector<Transform*> things;
    for (int i = 0; i < 20; ++i)
        things.push_back(Make());
    for (Transform* t : things) {
        // Ten seconds outlast the 125 or so frames run here, so creation and completion stay
        // outside the measurement.
        Tw::Move(t, {5, 0, 0}, 10.0f).OnUpdate([&] { ++updates; });
        Tw::RotateByY(t, 720, 10.0f).SetLoops(-1, LoopType::Incremental);
        Tw::Scale(t, 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetUnscaled();
    }
    Tw::ShakePosition(things[0], 10.0f, {1, 1, 1});
    Tw::Path(things[1], {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 10.0f);
    Tw::Jump(things[2], {3, 0, 0}, 1, 5, 10.0f);
    Tw::Value(Color::Black(), Color::White(), 10.0f, [](Color) {});
    Sequence seq = Tw::NewSequence();
    seq.Append(Tw::MoveY(things[3], 1, 0.25f))
        .AppendCallback([&] { ++updates; })
        .Append(Tw::MoveY(things[3], 0, 0.25f));
    // One play lasts 0.5 s, so the 120 measured frames also cover several loop restarts.
    seq.SetLoops(-1);
    engine.RunFrames(5);  // every tween past its start
    const long creating = g_allocations.load();
    Tw::Move(things[4], {1, 1, 1}, 10.0f);
    ASSERT_GT(g_allocations.load(), creating) << "the counter sees allocations";

    // 120 frames are four times the 30 idle ones.
    EXPECT_EQ(AllocationsOver(engine, 120), idle * 4);
    // At least one update per mover and frame, which proves that the tweens really ran.
    EXPECT_GT(updates, 20 * 120);
}
