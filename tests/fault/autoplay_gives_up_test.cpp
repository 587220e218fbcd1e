// A level that never ends, or a run where no level starts: autoplay gives up at its simulated time limit
// with an error and a failing status instead of running on forever.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/lib/Autoplay.h"
#include "core/SceneKit.h"
#include "tests/support/HeadlessEngine.h"

namespace {

/// Standard output of the autoplay, kept in memory.
struct MemoryOutput {
    char* data = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&data, &size);
    ~MemoryOutput() {
        std::fclose(file);
        std::free(data);
    }
    std::string text() {
        std::fflush(file);
        return std::string(data, size);
    }
};

TEST(AutoplayGivesUp, AtTheLevelLimitWithAnErrorAndStatus1) {
    struct Case {
        const char* name;
        bool startLevel;
        const char* why;
    };
    const Case cases[] = {
        {"a level that never ends", true, "did not end in time"},
        {"no level ever starts", false, "no level started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine game({.seed = 3, .persistent = false});
        MemoryOutput out;
        Autoplay autoplay(AutopilotMode::Good, 1, out.file);
        // A mini-game scene with nothing in it: no autopilot, no result, ever.
        if (c.startLevel) game.LoadScene(SceneKit::kResultScene + 1, "Endless", [](Scene&) {});
        game.RunUntil(
            [&] {
                autoplay.Tick();
                return autoplay.done();
            },
            Autoplay::kLevelLimitSeconds + 60, "autoplay to give up");
        EXPECT_EQ(autoplay.exitCode(), 1);
        EXPECT_EQ(autoplay.finished(), 0);
        EXPECT_TRUE(game.log().Contains(LogLevel::Error, c.why));
        autoplay.PrintSummary();
        EXPECT_EQ(out.text().rfind("finished 0 levels", 0), 0u) << out.text();
    }
}

}  // namespace
