// Haptics gated by the vibration switch.
#include "gameplay/HapticManager.h"

#include "core/DataManager.h"

void HapticManager::PlayHaptic(HapticTypes type) {
    DataManager* dm = DataManager::I();
    // With no DataManager present the pattern still plays; only an existing one with the switch
    // off silences it.
    if (dm && !dm->GameData.IsHapic) return;
    Haptics::Current().Play(type);
}

void HapticManager::Awake() {
    if (AwakeSingleton()) Haptics::Current();
}
