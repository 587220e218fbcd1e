// SDL audio start-up and shut-down; the callback only mixes.
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

namespace {
/// About 23 ms at 44.1 kHz: short enough for taps to feel immediate, long enough not to starve.
constexpr Uint16 kBufferFrames = 1024;

void Callback(void* user, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(user)->Render(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(sizeof(float)));
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.outputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants, so the callback always sees mono
    // floats at the mixer's rate.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::make_unique<SdlAudioDevice>(device);
}

SdlAudioDevice::~SdlAudioDevice() {
    // The window may have shut SDL down already; then the device went with it.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
