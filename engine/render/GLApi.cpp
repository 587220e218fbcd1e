// Resolves the renderer's OpenGL entry points through SDL for the current context.
#include "engine/render/GLApi.h"

#include "engine/base/Log.h"

#include <SDL.h>

// Fills the gl:: function pointers by asking SDL for each name, which needs a context that is
// already current. A missing name is logged and the remaining ones are still tried, so one run
// reports all of them.
bool gl::Load() {
    bool ok = true;
#define RECESS_GL_RESOLVE(name, upper)                                                       \
    name = reinterpret_cast<PFNGL##upper##PROC>(SDL_GL_GetProcAddress("gl" #name));          \
    if (!name) {                                                                             \
        Debug::LogError("OpenGL function gl" #name " is missing; the renderer cannot draw"); \
        ok = false;                                                                          \
    }
    RECESS_GL_FUNCTIONS(RECESS_GL_RESOLVE)
#undef RECESS_GL_RESOLVE
    return ok;
}
