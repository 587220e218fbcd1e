// Game clocks: scaled, unscaled, fixed-step and real time, written by the engine each frame.
#pragma once

#include <cstdint>

class Time {
public:
    /// Seconds of the current frame in game time (the fixed step inside FixedUpdate).
    inline static float deltaTime = 0;
    /// Seconds of the current frame, untouched by the time scale.
    inline static float unscaledDeltaTime = 0;
    /// Game time since start, in seconds (the fixed time inside FixedUpdate).
    inline static double time = 0;
    inline static double unscaledTime = 0;
    /// Real seconds since the engine started; simulated in headless runs as frames times the step.
    inline static double realtimeSinceStartup = 0;
    /// Length of a physics step in game time.
    inline static float fixedDeltaTime = 0.02f;
    inline static double fixedTime = 0;
    /// 0 pauses game time, fixed steps and scaled waits; unscaled waits and timers go on.
    inline static float timeScale = 1;
    inline static int64_t frameCount = 0;
    /// Physics steps taken since start.
    inline static int64_t fixedStepCount = 0;
    /// Longest game-time step a single frame may take (a hitch does not explode physics).
    inline static float maximumDeltaTime = 1.0f / 3.0f;
    /// True while the engine runs FixedUpdate callbacks and the physics step.
    inline static bool inFixedTimeStep = false;

    static void Reset();
};

/// Frame pacing wishes, kept for the game code that sets them: the window draws at the display's rate and
/// game logic runs at 60 Hz whatever they say.
class Application {
public:
    inline static int targetFrameRate = -1;
    inline static int vSyncCount = 1;
    inline static const char* version = "1.0.0";
    inline static const char* identifier = "com.recess.rounds";
    /// False on the desktop: phone-only bridges are skipped.
    inline static bool isMobilePlatform = false;
    inline static bool isHeadless = false;
    /// Opens a web address: logged on the desktop (no browser is launched from the game).
    static void OpenURL(const char* url);
};
