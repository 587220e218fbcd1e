// The game's start: the record printer, the timing scene, or the game host driven by the desktop loop.
#include "app/lib/GameApp.h"

#include "app/lib/CrowdScene.h"
#include "app/lib/GameHost.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"

#include <chrono>
#include <cstdio>
#include <thread>

int RunGame(const LaunchOptions& options, std::chrono::steady_clock::time_point processStart) {
    if (options.printRecord) {
        Debug::SetEchoLevel(LogLevel::Warning);
        const EngineConfig config = GameEngineConfig(options);
        Engine engine(config);
        // No record is not an empty record: a script reading the output must be able to tell.
        if (!PlayerPrefs::HasKey("DataGame_")) {
            std::fprintf(stderr, "recess: no player record is stored in %s\n", config.dataDir.c_str());
            return 1;
        }
        std::printf("%s\n", PlayerPrefs::GetString("DataGame_").c_str());
        return 0;
    }
    if (options.scene) {
        // The timing scene runs on the bare engine: no services, no game scenes.
        Engine engine(GameEngineConfig(options));
        EventSystem::Get();
        if (!options.headless && !AttachRenderer(engine, true)) {
            Debug::LogError("Cannot open a window; try --headless");
            return 1;
        }
        return RunCrowdScene(engine, options, processStart);
    }

    GameHost host(options);
    if (host.folderBusy()) return 2;
    if (!host.ok()) return 1;
    // The desktop loop: one host frame per drawn frame, paced to the drawn rate in a window on a fixed
    // beat (so oversleeping does not slow the rate), starting again from now after a hitch.
    using Clock = std::chrono::steady_clock;
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(host.drawnInterval()));
    auto lastFrame = Clock::now() - interval;
    auto next = Clock::now();
    for (;;) {
        const auto now = Clock::now();
        if (!host.RunFrame(std::chrono::duration<double>(now - lastFrame).count())) break;
        lastFrame = now;
        if (host.headless()) continue;
        next += interval;
        if (next < Clock::now() - interval) next = Clock::now();
        std::this_thread::sleep_until(next);
    }
    return host.Finish();
}
