// The ears of the scene: sound is 2D here, so a listener only marks the camera that hears.
#pragma once

#include "engine/core/Component.h"

/// Kept so scenes read as they are authored; the mix does not depend on where it is. Global loudness
/// lives on AudioSystem::masterVolume.
class AudioListener : public Component {
public:
    /// Linear gain over every sound, in [0, 1]; forwards to the audio module (made when missing).
    static void SetVolume(float volume);
    static float volume();
};
