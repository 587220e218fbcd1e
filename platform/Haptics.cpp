// Haptics: desktop rumble through SDL's game controller support, recording elsewhere.
#include "platform/Haptics.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Time.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// Plays haptic requests through one process-wide service held in a slot. The first call to
// Haptics::Current fills an empty slot, with a recorder in headless runs and with this class
// otherwise, and a callback registered with ProcessState empties it again. This class logs each
// request, looks up the strengths and length for its type, then hands them to the browser's
// vibration call or to the first game controller that opens.
class DesktopHaptics : public HapticsService {
public:
    ~DesktopHaptics() override {
        if (pad_) SDL_GameControllerClose(pad_);
    }
    void Play(HapticTypes type) override {
        Debug::Log("Haptic: {}", HapticTypeName(type));
        const auto [low, high, ms] = Pattern(type);
#ifdef __EMSCRIPTEN__
        // A phone's browser vibrates through the page, once the player has touched it (before, the browser
        // refuses with a console warning each time); elsewhere the call is missing or does nothing.
        if (ms > 0)
            EM_ASM({
                if (navigator.vibrate && navigator.userActivation && navigator.userActivation.hasBeenActive)
                    navigator.vibrate($0);
            }, ms);
#else
        // The request is already logged by now, so it leaves a trace even when no pad can rumble.
        if (!Open()) return;
        SDL_GameControllerRumble(pad_, low, high, ms);
#endif
    }

private:
    struct Rumble {
        Uint16 low, high;
        Uint32 ms;
    };
    // Gives the low and high frequency motor strengths, from 0 to 0xFFFF, and the length in
    // milliseconds; HeavyImpact, for one, runs the low motor at full strength for 90 ms. The
    // browser branch uses the length alone.
    static Rumble Pattern(HapticTypes t) {
        switch (t) {
            case HapticTypes::Success:
                return {0x4000, 0x8000, 180};
            case HapticTypes::Failure:
                return {0xC000, 0x4000, 350};
            case HapticTypes::Warning:
                return {0x8000, 0x8000, 250};
            case HapticTypes::HeavyImpact:
            case HapticTypes::RigidImpact:
                return {0xFFFF, 0x6000, 90};
            case HapticTypes::MediumImpact:
                return {0x9000, 0x4000, 70};
            case HapticTypes::LightImpact:
            case HapticTypes::SoftImpact:
            case HapticTypes::Selection:
                return {0x3000, 0x2000, 40};
            case HapticTypes::None:
                return {0, 0, 0};
        }
        return {0, 0, 0};
    }
    bool Open() {
        if (pad_) return true;
        if (tried_) return false;
        // Set before the attempt, so a failed search is remembered and later requests return early
        // instead of scanning the devices again.
        tried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i) && (pad_ = SDL_GameControllerOpen(i))) return true;
        return false;
    }
    SDL_GameController* pad_ = nullptr;
    bool tried_ = false;
};

std::unique_ptr<HapticsService>& Slot() {
    static std::unique_ptr<HapticsService> slot;
    return slot;
}
const bool registered = (ProcessState::Register([] { Slot().reset(); }), true);

}  // namespace

const char* HapticTypeName(HapticTypes type) {
    static const char* names[] = {"Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
                                  "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
    int i = static_cast<int>(type);
    // The names stand in the order of the enum's numbers, so a new type needs its name at the
    // matching index and a larger bound here.
    return i >= 0 && i < 10 ? names[i] : "?";
}

HapticsService& Haptics::Current() {
    auto& slot = Slot();
    if (!slot) {
        if (Application::isHeadless) {
            slot = std::make_unique<RecordingHaptics>();
        } else {
            slot = std::make_unique<DesktopHaptics>();
        }
    }
    return *slot;
}

// Destroys the service held before, so a reference taken earlier from Current must not be used
// afterwards. After a null install, the next Current call makes a default service.
void Haptics::Install(std::unique_ptr<HapticsService> service) {
    Slot() = std::move(service);
}

RecordingHaptics* Haptics::Recording() {
    return dynamic_cast<RecordingHaptics*>(&Current());
}
