// Clock reset between engines.
#include "engine/core/Time.h"

#include "engine/base/Log.h"

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = realtimeSinceStartup = fixedTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    frameCount = fixedStepCount = 0;
    inFixedTimeStep = false;
}

void Application::OpenURL(const char* url) {
    Debug::Log("OpenURL: {}", url ? url : "");
}
