// Headless test fixture.
#include "tests/support/HeadlessEngine.h"

#include "engine/core/Time.h"

HeadlessEngine::HeadlessEngine(HeadlessOptions options) {
    EngineConfig config;
    config.headless = true;
    config.seed = options.seed;
    config.drawnHz = options.drawnHz;
    if (options.persistent) config.dataDir = dataDir_.path().string();
    engine_ = std::make_unique<Engine>(config);
}

HeadlessEngine::~HeadlessEngine() {
    engine_.reset();
}

void HeadlessEngine::RunFor(double seconds) {
    const double end = Time::realtimeSinceStartup + seconds - 1e-9;
    while (Time::realtimeSinceStartup < end)
        engine_->Step();
}

bool HeadlessEngine::RunUntil(const std::function<bool()>& done, double limitSeconds,
                              const std::string& what) {
    const double end = Time::realtimeSinceStartup + limitSeconds;
    while (!done()) {
        if (Time::realtimeSinceStartup >= end) {
            ADD_FAILURE() << "Gave up after " << limitSeconds << " s of game play waiting for: " << what;
            return false;
        }
        engine_->Step();
    }
    return true;
}

Scene* HeadlessEngine::LoadScene(int buildIndex, const std::string& name, SceneBuilder builder) {
    engine_->RegisterScene(buildIndex, name, std::move(builder));
    auto op = engine_->LoadSceneAsync(buildIndex, LoadSceneMode::Single);
    RunUntil([&] { return op->isDone; }, 5, "scene '" + name + "' to load");
    return op->scene;
}
