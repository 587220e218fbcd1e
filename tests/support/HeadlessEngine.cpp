// Headless test fixture.
#include "tests/support/HeadlessEngine.h"

#include "engine/core/Time.h"

// Runs an engine without a window for a test and turns failed expectation checks into test
// failures, unless the test declared them. Declared texts and the handler are in place before the
// engine is created, so mistakes made during creation are judged too. The waiting helpers step the
// engine one frame at a time and measure their limits on its simulated clock, not on real time.
HeadlessEngine::HeadlessEngine(HeadlessOptions options) {
    for (std::string& text : options.expectedMistakes)
        ExpectMistake(std::move(text));
    previousHandler_ = Expectations::SetHandler([this](const ExpectationFailure& f) { OnMistake(f); });
    EngineConfig config;
    config.headless = true;
    config.seed = options.seed;
    config.drawnHz = options.drawnHz;
    if (options.persistent) config.dataDir = dataDir_.path().string();
    engine_ = std::make_unique<Engine>(config);
}

// The engine goes first, while the handler still points here, so mistakes during shutdown are
// judged as well. Only then can a declared text count as never seen.
HeadlessEngine::~HeadlessEngine() {
    engine_.reset();
    Expectations::SetHandler(std::move(previousHandler_));
    for (const DeclaredMistake& d : declared_)
        if (d.seen == 0) ADD_FAILURE() << "The test expected a mistake that never happened: " << d.text;
}

void HeadlessEngine::ExpectMistake(std::string text) {
    declared_.push_back({std::move(text), 0});
}

void HeadlessEngine::OnMistake(const ExpectationFailure& f) {
    Debug::LogError(f.message);  // every time: tests read the lines
    for (DeclaredMistake& d : declared_) {
        // The first declared text found in the message takes the mistake; a later one that would
        // also match is not counted.
        if (f.message.find(d.text) != std::string_view::npos) {
            ++d.seen;
            return;
        }
    }
    ADD_FAILURE_AT(f.where.file_name(), static_cast<int>(f.where.line()))
        << "Programmer's mistake: " << f.message;
}

void HeadlessEngine::RunFor(double seconds) {
    // The small slack absorbs rounding in the clock: a time that lands a hair short of the target
    // would otherwise cost one extra frame.
    const double end = Time::realtimeSinceStartup + seconds - 1e-9;
    while (Time::realtimeSinceStartup < end)
        engine_->Step();
}

bool HeadlessEngine::RunUntil(const std::function<bool()>& done, double limitSeconds,
                              const std::string& what) {
    const double end = Time::realtimeSinceStartup + limitSeconds;
    // `done` is asked before the limit, so a condition that already holds runs no frame, and one
    // met by the last frame still passes.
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
