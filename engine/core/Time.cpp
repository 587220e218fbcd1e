// Clock reset between engines.
#include "engine/core/Time.h"

#include "engine/base/Log.h"

// Puts the static clocks and pacing settings back to their starting values, so a new engine
// inherits no elapsed time or pause; the platform and headless flags keep their values.
void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = realtimeSinceStartup = fixedTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    frameCount = fixedStepCount = 0;
    maximumDeltaTime = 1.0f / 3.0f;
    inFixedTimeStep = false;
    Application::targetFrameRate = -1;
    Application::vSyncCount = 1;
}

void Application::OpenURL(const char* url) {
    Debug::Log("OpenURL: {}", url ? url : "");
}
