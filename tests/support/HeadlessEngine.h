// Test fixture: a headless engine on a fresh data folder, with helpers to run frames and wait for outcomes.
#pragma once

#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct HeadlessOptions {
    uint64_t seed = 7;
    /// Keep the stores in a real file in the fresh data folder (false: in memory).
    bool persistent = true;
    /// Drawn frames a second: `RunFrames` counts these, and game logic runs at 60 Hz whatever the rate.
    double drawnHz = 60.0;
    /// Programmer's mistakes the test means to make, as parts of their messages (see `ExpectMistake`); given
    /// here, they also cover the engine's creation.
    std::vector<std::string> expectedMistakes;
};

class HeadlessEngine {
public:
    explicit HeadlessEngine(HeadlessOptions options = {});
    ~HeadlessEngine();

    Engine& engine() { return *engine_; }
    const std::filesystem::path& dataDir() const { return dataDir_.path(); }
    LogCapture& log() { return log_; }

    /// Runs `count` drawn frames.
    void RunFrames(int64_t count) { engine_->RunFrames(count); }
    /// Runs frames until `seconds` of simulated real time have passed.
    void RunFor(double seconds);
    /// Runs frames until `done` holds; fails the test with `what` when `limitSeconds` pass first.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds, const std::string& what);

    /// Registers a scene and loads it, returning once it is active.
    Scene* LoadScene(int buildIndex, const std::string& name, SceneBuilder builder);

    /// A failed expectation check (a programmer's mistake) fails the test, except one whose message
    /// contains `text`: the test means to make that mistake, and fails if it never does.
    void ExpectMistake(std::string text);

private:
    struct DeclaredMistake {
        std::string text;
        int seen = 0;
    };
    void OnMistake(const ExpectationFailure& failure);

    TempDir dataDir_;
    LogCapture log_;
    std::vector<DeclaredMistake> declared_;
    Expectations::Handler previousHandler_;
    std::unique_ptr<Engine> engine_;
};
