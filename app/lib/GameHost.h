// The game between frames: engine, services, scenes and the window, driven one drawn frame per call. The
// desktop loop calls it and sleeps between calls; a browser calls it from its animation frame. It owns no
// loop and never waits.
#pragma once

#include "app/lib/CommandLine.h"
#include "app/lib/DataFolderLock.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

class Autoplay;
class AsyncOperation;
class Renderer;

/// The engine settings of a game run: headless or not, the seed (chosen when not given), the data folder
/// and the drawn rate.
EngineConfig GameEngineConfig(const LaunchOptions& options);
/// Opens the window and its renderer (shown for play, hidden for a headless screenshot); null when no
/// window opens.
Renderer* AttachRenderer(Engine& engine, bool visible);

class GameHost {
public:
    /// Builds everything `options` asks for; `ok()` tells whether it could.
    explicit GameHost(const LaunchOptions& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// False when the window or the screenshot's display could not open (logged), or the data folder is
    /// another process's.
    bool ok() const { return ok_; }
    /// True when another live process holds the data folder: nothing was built and nothing written.
    bool folderBusy() const { return folderBusy_; }
    /// Runs one drawn frame after `realSeconds` of real time (headless runs simulate 1 / drawn rate);
    /// false once the run is over: the frame bound, autoplay's last level, or the window closed.
    bool RunFrame(double realSeconds);
    /// Real seconds between drawn frames in a window (the display's rate, or the one asked for).
    double drawnInterval() const { return drawnInterval_; }
    bool headless() const { return options_.headless; }
    /// The window's renderer; null in a headless run without a screenshot.
    Renderer* renderer() const { return renderer_; }
    /// Ends the run: the autoplay summary; returns the exit status (0 normal, 1 when the run failed).
    int Finish();

    /// Simulated seconds autoplay lets the result screen settle before its screenshot (the cover fades
    /// out and the panel's entrance plays).
    static constexpr double kResultSettleSeconds = 1.5;
    /// Longest wait for the cover to lift before the screenshot is taken anyway.
    static constexpr double kResultSettleLimitSeconds = 10;
    /// A drawn frame within this share of the drawn interval counts as exactly one interval.
    static constexpr double kBeatTolerance = 0.1;

private:
    bool ScreenSettled();

    LaunchOptions options_;
    /// Held for the whole run, so it is released after the engine has closed the store.
    std::unique_ptr<DataFolderLock> lock_;
    std::unique_ptr<Engine> engine_;
    Renderer* renderer_ = nullptr;
    /// A headless screenshot's renderer, added to the engine just before the shot.
    std::unique_ptr<Renderer> laterRenderer_;
    /// The frame from which the renderer draws (-1: from the start).
    int64_t drawingSince_ = -1;
    std::unique_ptr<Autoplay> autoplay_;
    std::shared_ptr<AsyncOperation> boot_;
    /// The next of `options_.pauses` still to come.
    size_t nextPause_ = 0;
    int64_t frames_ = 0;
    int64_t frame_ = 0;
    double drawnInterval_ = 1.0 / 60.0;
    /// Real time since start-up when autoplay finished its levels; negative before.
    double autoplayDoneAt_ = -1;
    bool screenshotRequested_ = false;
    bool ok_ = false;
    bool folderBusy_ = false;
    bool over_ = false;
};
