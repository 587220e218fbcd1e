// Cost of sound: synthesising every clip at start-up, mixing a block, and a frame with players running.
#include "tests/support/AllocationCount.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Budget: every clip of the game, read and synthesised, in well under 100 ms of an optimised build, on one
// thread (argument 1) and on the threads Preload picks by itself (argument 0).
void BM_SynthesiseAllClips(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    Debug::SetEchoLevel(LogLevel::Error);
    double seconds = 0;
    size_t clips = 0;
    for (auto _ : state) {
        AudioClipLibrary::Clear();
        AudioClipLibrary::Preload(threads);
        state.PauseTiming();
        seconds = 0;
        clips = 0;
        for (const auto& name : AudioClipLibrary::Names()) {
            seconds += AudioClipLibrary::Get(name)->length();
            ++clips;
        }
        state.ResumeTiming();
    }
    state.counters["clips"] = static_cast<double>(clips);
    state.counters["audio_seconds"] = seconds;
}
BENCHMARK(BM_SynthesiseAllClips)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// One device callback's worth of mixing (1024 samples, about 23 ms of sound) with N voices.
void BM_MixBlock(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    AudioMixer mixer(44100);
    AudioClipPtr clip = AudioClipLibrary::Get("Mx_Game4");
    for (int i = 0; i < voices; ++i) {
        MixerCommand c;
        c.kind = MixerCommand::Kind::Start;
        c.slot = static_cast<uint16_t>(i);
        c.generation = static_cast<uint32_t>(i + 1);
        c.samples = clip->samples().data();
        c.sampleCount = clip->samplesCount();
        c.position = i * 977.0;
        c.gain = 0.1f;
        c.rate = 1.0f + 0.01f * static_cast<float>(i);  // fractional rates take the interpolating path
        c.loop = true;
        mixer.Push(c);
    }
    std::vector<float> out(1024);
    for (auto _ : state) {
        mixer.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024 * voices);
}
BENCHMARK(BM_MixBlock)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

// A headless frame with looping music and effect players: steady-state frames must not allocate.
void BM_HeadlessFrameWithSound(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Error);
    Engine engine;
    const char* clips[] = {"Mx_Game4", "tick_loop", "feet_loop", "Fx_ClockTick"};
    for (int i = 0; i < 16; ++i) {
        GameObject* g = GameObject::Create("player");
        auto* s = g->AddComponent<AudioSource>();
        s->clip = AudioClipLibrary::Get(clips[i % 4]);
        s->loop = true;
        s->volume = 0.2f;
        s->Play();
    }
    engine.RunFrames(10);
    const uint64_t before = AllocationCount::SoFar();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(AllocationCount::SoFar() - before) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_HeadlessFrameWithSound)->Unit(benchmark::kMicrosecond);

}  // namespace
