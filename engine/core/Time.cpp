// Clock reset between engines.
#include "engine/core/Time.h"

#include "engine/base/Log.h"

#ifndef RECESS_APP_VERSION
#define RECESS_APP_VERSION "0.0.0"
#endif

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
    Application::version = RECESS_APP_VERSION;
}

void Application::OpenURL(const char* url) {
    // Addresses can carry identifiers and tokens: the log says only that one was asked for.
    Debug::Log("OpenURL: an address was requested{}", url && *url ? "" : " (empty)");
}
