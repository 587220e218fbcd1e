// The mixer on its own: gains, pitch, looping, stops, stale commands and a full queue.
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Plays short clips through an AudioMixer on the test's own thread and checks the samples that
// come out. Each test pushes commands, then calls Render, which applies what is queued and mixes
// into the buffer; only after that do position() and finishedGeneration() show the effect. A slot
// can be reused, so a generation number says which voice in it is meant.
constexpr int kRate = 44100;

MixerCommand Start(uint16_t slot, uint32_t generation, const std::vector<float>& clip, float gain, float rate,
                   bool loop = false) {
    MixerCommand c;
    c.kind = MixerCommand::Kind::Start;
    c.slot = slot;
    c.generation = generation;
    // Matching the two lets the full-queue test compare appliedSequence() with its count of
    // pushes.
    c.sequence = generation;
    // Only the pointer is kept here, so the vector must outlive each Render that plays it.
    c.samples = clip.data();
    c.sampleCount = static_cast<int32_t>(clip.size());
    c.gain = gain;
    c.rate = rate;
    c.loop = loop;
    return c;
}

MixerCommand Stop(uint16_t slot, uint32_t generation) {
    MixerCommand c;
    c.kind = MixerCommand::Kind::Stop;
    c.slot = slot;
    c.generation = generation;
    return c;
}

}  // namespace

TEST(AudioMixer, VoicesAddAtTheirGainAndEndWithTheirClip) {
    AudioMixer mixer(kRate);
    const std::vector<float> ones(1000, 1.0f);
    ASSERT_TRUE(mixer.Push(Start(0, 1, ones, 0.25f, 1.0f)));
    ASSERT_TRUE(mixer.Push(Start(1, 2, ones, 0.5f, 2.0f)));  // twice as fast: done after 500 samples
    std::vector<float> out(600);
    mixer.Render(out.data(), 600);
    EXPECT_FLOAT_EQ(out[10], 0.75f);
    EXPECT_FLOAT_EQ(out[550], 0.25f);
    EXPECT_EQ(mixer.finishedGeneration(1), 2u);
    EXPECT_NE(mixer.finishedGeneration(0), 1u);
    EXPECT_DOUBLE_EQ(mixer.position(0), 600.0);
    mixer.Render(out.data(), 600);
    EXPECT_EQ(mixer.finishedGeneration(0), 1u);
    // The first render left 0.25 here; zero now shows that the buffer is overwritten, not added
    // to.
    EXPECT_FLOAT_EQ(out[599], 0.0f);
}

TEST(AudioMixer, LoopsWrapAndStopFadesOutThenFinishes) {
    AudioMixer mixer(kRate);
    const std::vector<float> ones(100, 1.0f);
    mixer.Push(Start(3, 7, ones, 0.5f, 1.0f, true));
    std::vector<float> out(1024);
    mixer.Render(out.data(), 1024);
    EXPECT_FLOAT_EQ(out[1000], 0.5f);
    // 1024 frames over a 100-sample loop are ten full passes and 24 samples.
    EXPECT_NEAR(mixer.position(3), 24.0, 1e-9);
    EXPECT_NE(mixer.finishedGeneration(3), 7u);

    mixer.Push(Stop(3, 7));
    mixer.Render(out.data(), 1024);
    EXPECT_LT(out[10], 0.5f);  // a ramp, not a cut
    EXPECT_GT(out[10], 0.0f);
    // The fade is over within 500 frames, about 11 ms at this rate.
    EXPECT_FLOAT_EQ(out[500], 0.0f);
    EXPECT_EQ(mixer.finishedGeneration(3), 7u);
}

TEST(AudioMixer, TheLimiterHoldsASumOfLoudVoicesBelowFullScaleAndLetsQuietOnesThrough) {
    AudioMixer mixer(kRate);
    std::vector<float> loud(4000);
    for (size_t i = 0; i < loud.size(); ++i)
        loud[i] = (i / 50) % 2 ? 0.9f : -0.9f;  // a square wave near full scale
    // In phase, the six voices would sum to 6 * 0.9 = 5.4.
    for (uint16_t v = 0; v < 6; ++v)
        ASSERT_TRUE(mixer.Push(Start(v, v + 1u, loud, 1.0f, 1.0f)));
    std::vector<float> out(4000);
    mixer.Render(out.data(), 4000);
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, AudioMixer::kCeiling);
    EXPECT_GT(peak, 0.8f * AudioMixer::kCeiling) << "limited, not muted";

    // Once the burst is over and the gain has come back, a quiet voice is untouched.
    const std::vector<float> quiet(20000, 0.3f);
    // The loud clips ended with the last render, so this one feeds the limiter silence while its
    // gain recovers.
    mixer.Render(out.data(), 4000);
    ASSERT_TRUE(mixer.Push(Start(7, 20, quiet, 1.0f, 1.0f)));
    std::vector<float> later(20000);
    mixer.Render(later.data(), 20000);
    EXPECT_FLOAT_EQ(later[19000], 0.3f);
}

TEST(AudioMixer, CommandsForAnEndedVoiceAreIgnored) {
    AudioMixer mixer(kRate);
    const std::vector<float> ones(100, 1.0f);
    mixer.Push(Start(0, 1, ones, 1.0f, 1.0f, true));
    mixer.Push(Start(0, 2, ones, 0.5f, 1.0f, true));  // the slot was reused
    mixer.Push(Stop(0, 1));                           // late stop for the old voice
    std::vector<float> out(256);
    mixer.Render(out.data(), 256);
    // The stop names generation 1 and leaves generation 2 looping at its gain.
    EXPECT_FLOAT_EQ(out[200], 0.5f);
    EXPECT_EQ(mixer.finishedGeneration(0), 1u);
}

TEST(AudioMixer, AFullQueueRefusesWithoutLosingWhatItHolds) {
    AudioMixer mixer(kRate);
    const std::vector<float> ones(10, 1.0f);
    size_t pushed = 0;
    while (mixer.Push(Start(0, static_cast<uint32_t>(pushed + 1), ones, 1.0f, 1.0f)))
        ++pushed;
    EXPECT_EQ(pushed, AudioMixer::kQueueCapacity);
    // No frames are asked for, so no buffer is needed, yet the queue is still emptied.
    mixer.Render(nullptr, 0);
    EXPECT_EQ(mixer.appliedSequence(), pushed);
    EXPECT_TRUE(mixer.Push(Start(0, 99999, ones, 1.0f, 1.0f)));
}
