// Asks the vibration service for a haptic pattern when the player's vibration switch is on.
#pragma once

#include "core/Singleton.h"
#include "platform/Haptics.h"

class HapticManager : public Singleton<HapticManager> {
public:
    void PlayHaptic(HapticTypes type);

protected:
    /// The vibration service is made here, at load, not by the first pattern of play.
    void Awake() override;
};
