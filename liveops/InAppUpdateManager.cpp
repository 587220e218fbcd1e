// Reads `force_update_game_info` at each successful fetch and compares it with the build's version.
#include "liveops/InAppUpdateManager.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "liveops/RemoteConfigControl.h"
#include "liveops/UpdateInfo.h"
#include "platform/phone/PhoneServices.h"

// Hides the popup at start, then reacts to two events: a finished remote fetch and a press of the
// update button. Each fetch hands the remote JSON to `CheckForUpdate`, which shows the popup only
// after the JSON parses, is enabled and names a version above the running one. The button opens
// the store page and hides the popup, and the next fetch can show it again. Both public pointers
// must be set before `Awake`, since the button is connected nowhere else.
void InAppUpdateManager::Awake() {
    if (updatePopup) updatePopup->SetActive(false);
    if (updateButton) _connections += updateButton->onClick.Connect([this] { OnUpdateButtonClicked(); });
    _connections += RemoteConfigControl::OnFetchDone.Connect([this] {
        CheckForUpdate(RemoteConfigControl::GetString(EnumRemoteVariable::force_update_game_info, ""));
    });
}

void InAppUpdateManager::OnDestroy() {
    // Both handlers capture `this`, so they have to be gone before the component is.
    _connections.DisconnectAll();
}

void InAppUpdateManager::CheckForUpdate(const std::string& remoteConfigJson) {
    if (remoteConfigJson.empty()) {
        Debug::LogWarning("JSON string from Remote Config is null or empty.");
        return;
    }
    std::string error;
    const auto info = UpdateInfo::Parse(remoteConfigJson, error);
    if (!info) {
        Debug::LogError("Error parsing or comparing version: {}", error);
        return;
    }
    // A disabled entry returns without touching the popup, so one already showing stays up.
    if (!info->isEnabled) return;
    const std::string current = Application::version ? Application::version : "";
    const auto required = ParseDottedVersion(info->minVersion);
    const auto running = ParseDottedVersion(current);
    if (!required || !running) {
        Debug::LogError("Error parsing or comparing version: the app version '{}' is not a dotted version", current);
        return;
    }
    Debug::Log("Version Check: Required='{0}', Current='{1}'", info->minVersion, current);
    // Strictly below: a build equal to the required version sees no popup.
    if (CompareVersions(*running, *required) < 0) ShowUpdatePopup();
}

void InAppUpdateManager::ShowUpdatePopup() {
    if (updatePopup) updatePopup->SetActive(true);
}

void InAppUpdateManager::OnUpdateButtonClicked() {
    PhoneServices::Pages().Open(SystemPage::StoreDeepLink);
    if (updatePopup) updatePopup->SetActive(false);
}

bool InAppUpdateManager::isPopupShowing() const {
    return updatePopup && updatePopup->activeSelf();
}
