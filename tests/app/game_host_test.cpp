// The game host headless: one call a frame through whole autoplayed levels, clips made only as scenes load,
// and the same levels at every drawn rate.
#include "app/lib/GameHost.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct HostRun {
    int frames = 0;
    int loads = 0;
    /// Clips made in a frame in which no scene loaded.
    int64_t madeBetweenLoads = 0;
    int64_t made = 0;
    int exitCode = -1;
    double simulatedSeconds = 0;
};

/// `recess --headless --seed 3 --data-dir DATA --autoplay=MODE --levels LEVELS`.
LaunchOptions HeadlessAutoplay(const TempDir& data, AutoplayMode mode, int levels) {
    LaunchOptions o;
    o.headless = true;
    o.seed = 3;
    o.seedGiven = true;
    o.dataDir = data.path().string();
    o.autoplay = mode;
    o.levels = levels;
    return o;
}

HostRun Autoplay(AutoplayMode mode, int drawnHz) {
    TempDir data;
    LaunchOptions o = HeadlessAutoplay(data, mode, 4);
    o.drawnHz = drawnHz;
    HostRun run;
    GameHost host(o);
    EXPECT_TRUE(host.ok());
    bool loaded = false;
    Connection c = SceneManager::sceneLoaded.Connect([&](Scene&) { loaded = true; });
    const int64_t start = AudioClipLibrary::MadeCount();
    for (;;) {
        loaded = false;
        const int64_t before = AudioClipLibrary::MadeCount();
        if (!host.RunFrame(0)) break;
        ++run.frames;
        run.loads += loaded ? 1 : 0;
        if (!loaded) run.madeBetweenLoads += AudioClipLibrary::MadeCount() - before;
    }
    run.made = AudioClipLibrary::MadeCount() - start;
    run.simulatedSeconds = Time::realtimeSinceStartup;
    c.Disconnect();
    run.exitCode = host.Finish();
    return run;
}

TEST(GameHost, AutoplayedLevelsMakeEachScenesClipsAsItLoadsAndNoneLater) {
    const size_t all = AudioClipLibrary::Names().size();
    for (AutoplayMode mode : {AutoplayMode::Good, AutoplayMode::Bad}) {
        SCOPED_TRACE(mode == AutoplayMode::Good ? "good" : "bad");
        AudioClipLibrary::Clear();  // clips outlive engines: start with none made
        const HostRun run = Autoplay(mode, 60);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_GE(run.loads, 9) << "loading, then four levels each with its result screen";
        EXPECT_EQ(run.madeBetweenLoads, 0) << "a clip was made after its scene had loaded";
        EXPECT_GT(run.made, 0);
        EXPECT_LT(static_cast<size_t>(run.made), all) << "only what the scenes can play";
    }
}

TEST(GameHost, TheSameLevelsPlayOutAtEveryDrawnRate) {
    const HostRun at60 = Autoplay(AutoplayMode::Good, 60);
    for (int hz : {30, 120}) {
        SCOPED_TRACE(hz);
        const HostRun run = Autoplay(AutoplayMode::Good, hz);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NEAR(run.simulatedSeconds, at60.simulatedSeconds, 0.05);
        EXPECT_NEAR(run.frames, at60.frames * hz / 60.0, 2.0 * hz / 60.0 + 1);
    }
}

TEST(GameHost, AnAutoplayScreenshotWithoutAFrameBoundShowsTheResultPanelNotTheCover) {
    TempDir data;
    LaunchOptions o = HeadlessAutoplay(data, AutoplayMode::Bad, 1);  // Red Light lost: the shortest level
    o.screenshot = (data.path() / "result.png").string();
    GameHost host(o);
    if (!host.ok()) GTEST_SKIP() << "no display for the screenshot (run under xvfb-run)";
    while (host.RunFrame(0)) {
    }
    EXPECT_EQ(host.Finish(), 0);
    EXPECT_TRUE(std::filesystem::exists(*o.screenshot));
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(host.renderer()->ReadPixels(rgba));
    // The scene change's cover is near black; the lose panel is a strong red with light text.
    size_t dark = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        dark += rgba[i] + rgba[i + 1] + rgba[i + 2] < 3 * 40 ? 1 : 0;
    EXPECT_LT(static_cast<double>(dark) / static_cast<double>(rgba.size() / 4), 0.2);
}

}  // namespace
