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
        Engine engine(GameEngineConfig(options));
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
    // The desktop loop: one host frame per drawn frame, paced to the drawn rate in a window.
    using Clock = std::chrono::steady_clock;
    auto lastFrame = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(host.drawnInterval()));
    for (;;) {
        const auto now = Clock::now();
        if (!host.RunFrame(std::chrono::duration<double>(now - lastFrame).count())) break;
        lastFrame = now;
        if (!host.headless())
            std::this_thread::sleep_until(now + std::chrono::duration<double>(host.drawnInterval()));
    }
    return host.Finish();
}
