// The speaker: an SDL audio device whose callback thread renders the mixer.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <string>

class SdlAudioDevice : public AudioDevice {
public:
    /// Opens the default output at the mixer's rate, mono float; null with the reason in `error` when SDL
    /// audio cannot start (no sound card, no driver).
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, std::string* error);
    /// Closes the device; the callback has returned for good when this returns.
    ~SdlAudioDevice() override;

    bool silent() const override { return false; }
    void Pump(double) override {}

    /// Takes over an opened, running SDL device id; use Open.
    explicit SdlAudioDevice(uint32_t device) : device_(device) {}

private:
    uint32_t device_;
};
