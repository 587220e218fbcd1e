// Settings panel show and hide announcements, and the one-time word that no sound device opened.
#include "ui/home/PanelSetting.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/ProcessState.h"
#include "engine/core/GameObject.h"

namespace {
ProcessValue<bool> g_toldNoSound{false};
}  // namespace

void PanelSetting::OnEnable() {
    if (GameObject* note = _noSoundNote.get()) {
        const AudioSystem* audio = AudioSystem::Find();
        const bool tell = audio && !audio->deviceError().empty() && !g_toldNoSound;
        note->SetActive(tell);
        if (tell) g_toldNoSound = true;
    }
    OnShowHide.Invoke(true);
}

void PanelSetting::OnDisable() {
    OnShowHide.Invoke(false);
}
