// Settings panel show and hide announcements.
#include "ui/home/PanelSetting.h"

void PanelSetting::OnEnable() {
    OnShowHide.Invoke(true);
}

void PanelSetting::OnDisable() {
    OnShowHide.Invoke(false);
}
