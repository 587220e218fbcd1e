// Clips made ahead on background threads: asking for one mid-way gives the samples it would have had on
// demand without waiting for the thread, a synthesis that fails on a thread costs only its own clip, and
// changing the recipes waits. Without threads the frames make the clips a few at a time.
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/base/Log.h"
#include "tests/engine/audio/AudioTestUtil.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

class BackgroundSynthesis : public ::testing::Test {
protected:
    // The library is process-wide: every test here starts from, and leaves, the shipped recipes.
    // The threaded cases hold in a build without threads by default too: the switch turns them on.
    void SetUp() override {
        AudioClipLibrary::Clear();
        AudioClipLibrary::SetThreaded(true);
    }
    void TearDown() override {
        AudioClipLibrary::SetSynthesiser({});
        AudioClipLibrary::SetThreaded(buildDefault_);
        AudioClipLibrary::Clear();
    }
    const bool buildDefault_ = AudioClipLibrary::threaded();
    LogCapture log;
};

TEST_F(BackgroundSynthesis, ClipsAskedForWhileThreadsRunHaveTheirOnDemandSamples) {
    std::map<std::string, std::vector<float>> onDemand;
    for (const auto& name : AudioClipLibrary::Names())
        onDemand[name] = AudioClipLibrary::Get(name)->samples();
    ASSERT_GT(onDemand.size(), 50u);

    // The threads work longest first while this thread asks in file order, so some clips are asked for
    // before their thread starts them, some while it makes them and some after.
    for (int threads : {1, 2, 4}) {
        SCOPED_TRACE(threads);
        AudioClipLibrary::Clear();
        AudioClipLibrary::StartPreload(threads);
        for (const auto& name : AudioClipLibrary::Names()) {
            AudioClipPtr clip = AudioClipLibrary::Get(name);
            ASSERT_TRUE(clip) << name;
            EXPECT_EQ(clip->name(), name);
            EXPECT_EQ(clip->samples(), onDemand[name]) << name;
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(BackgroundSynthesis, AFailedSynthesisOnAThreadPlaysSilenceWithOneError) {
    // One clip throws and one comes back empty, each on a synthesis thread; the test waits until a thread
    // has taken the throwing one, so asking for it finds it failed or still being made.
    const std::thread::id self = std::this_thread::get_id();
    auto thrownTaken = std::make_shared<std::promise<void>>();
    auto taken = thrownTaken->get_future();
    AudioClipLibrary::SetSynthesiser([thrownTaken, self](const SoundRecipe& r) -> std::shared_ptr<AudioClip> {
        if (r.name == "Mx_Game4") {
            if (std::this_thread::get_id() != self) thrownTaken->set_value();
            throw std::runtime_error("out of sample memory");
        }
        if (r.name == "Fx_Win") return nullptr;
        return SoundSynth::Render(r);
    });
    AudioClipLibrary::StartPreload(4);
    taken.wait();

    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {{"Mx_Game4", "out of sample memory"}, {"Fx_Win", "no clip"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClipPtr clip = AudioClipLibrary::Get(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->peak(), 0.0f);
        EXPECT_NEAR(clip->length(), AudioClipLibrary::kSilenceSeconds, 1e-3f);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
        EXPECT_EQ(AudioClipLibrary::Get(c.name), clip) << "the stand-in is kept";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "one line per failed clip, however often it is asked for";
    EXPECT_GT(AudioClipLibrary::Get("Fx_Lose")->peak(), 0.05f) << "the other clips are made as usual";
}

TEST_F(BackgroundSynthesis, AskingForAClipAThreadIsMakingDoesNotWaitForTheThread) {
    // A thread takes the music loop and stalls on it; asking for it here makes it here, at once.
    const std::thread::id self = std::this_thread::get_id();
    auto takenPromise = std::make_shared<std::promise<void>>();
    auto releasePromise = std::make_shared<std::promise<void>>();
    auto taken = takenPromise->get_future();
    auto release = releasePromise->get_future().share();
    AudioClipLibrary::SetSynthesiser([=](const SoundRecipe& r) -> std::shared_ptr<AudioClip> {
        if (r.name == "Mx_Game4" && std::this_thread::get_id() != self) {
            takenPromise->set_value();
            release.wait_for(std::chrono::seconds(5));
        }
        return SoundSynth::Render(r);
    });
    AudioClipLibrary::StartPreload(4);
    ASSERT_EQ(taken.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const auto start = std::chrono::steady_clock::now();
    AudioClipPtr clip = AudioClipLibrary::Get("Mx_Game4");
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    releasePromise->set_value();
    EXPECT_LT(waited, 2.0) << "the main thread waited for the stalled thread";
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->peak(), 0.05f);
    AudioClipLibrary::Preload();
    EXPECT_EQ(AudioClipLibrary::Get("Mx_Game4"), clip) << "the first one made is kept";
}

TEST_F(BackgroundSynthesis, WithoutThreadsEachStepMakesClipsWithinItsBudget) {
    AudioClipLibrary::SetThreaded(false);
    const int64_t before = AudioClipLibrary::MadeCount();
    AudioClipLibrary::StartPreload(4);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(AudioClipLibrary::MadeCount(), before) << "nothing is made behind the caller's back";
    EXPECT_FALSE(AudioClipLibrary::PreloadDone());
    int steps = 0;
    while (!AudioClipLibrary::PreloadStep(0.0)) {
        ++steps;
        EXPECT_EQ(AudioClipLibrary::MadeCount(), before + steps) << "a step with no budget makes one clip";
    }
    EXPECT_TRUE(AudioClipLibrary::PreloadDone());
    const int64_t made = AudioClipLibrary::MadeCount();
    EXPECT_GT(made - before, 50);
    for (const auto& name : AudioClipLibrary::Names())
        AudioClipLibrary::Get(name);
    EXPECT_EQ(AudioClipLibrary::MadeCount(), made) << "every clip was made by the steps";
}

TEST_F(BackgroundSynthesis, WithoutThreadsTheFramesMakeTheClipsASliceAtATime) {
    AudioClipLibrary::SetThreaded(false);
    HeadlessEngine game({.persistent = false});
    AudioSystem::Get();
    AudioClipLibrary::StartPreload();
    int frames = 0;
    while (!AudioClipLibrary::PreloadDone() && frames < 600) {
        const auto start = std::chrono::steady_clock::now();
        game.RunFrames(1);
        ++frames;
        // One clip may run past the slice; none is as long as a quarter second to make.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.25);
    }
    EXPECT_TRUE(AudioClipLibrary::PreloadDone());
    EXPECT_GT(frames, 1) << "the synthesis is spread over frames";
}

TEST_F(BackgroundSynthesis, RecipesChangedWhileThreadsRunAreTheOnesUsed) {
    AudioClipLibrary::StartPreload(4);
    const Json beep = JsonUtil::Parse(R"({"name": "Fx_Click",
        "layers": [{"wave": "sine", "freq": 660, "length": 0.2}]})")
                          .value();
    EXPECT_EQ(AudioClipLibrary::LoadDocument(beep, "override.json"), 1);
    EXPECT_NEAR(MeasuredFrequency(*AudioClipLibrary::Get("Fx_Click"), 0.02f, 0.18f), 660.0f, 15.0f);

    AudioClipLibrary::StartPreload(4);
    AudioClipLibrary::Clear();
    AudioClipLibrary::StartPreload(4);
    EXPECT_LT(AudioClipLibrary::Get("Fx_Click")->length(), 0.15f) << "the shipped click again, not the beep";
    AudioClipLibrary::Preload();
    for (const auto& name : AudioClipLibrary::Names())
        EXPECT_GT(AudioClipLibrary::Get(name)->peak(), 0.0f) << name;
}

}  // namespace
