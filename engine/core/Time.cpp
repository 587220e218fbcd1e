// Clock reset between engines.
#include "engine/core/Time.h"

#include "engine/base/Log.h"

#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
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
}

void Application::OpenURL(const char* url) {
    Debug::Log("OpenURL: {}", url ? url : "");
#ifdef __EMSCRIPTEN__
    // In a browser the address opens in a new tab; only web addresses, never script or data ones.
    const std::string_view u = url ? url : "";
    if (u.starts_with("https://") || u.starts_with("http://"))
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url);
#endif
}
