// Reachability to the no-connection screen, and its button to the Wi-Fi settings.
#include "liveops/PanelNoInternet.h"

#include "ads/AdsManager.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/GamePause.h"
#include "platform/ads/AdServices.h"
#include "platform/phone/PhoneServices.h"

// Turns the polled network state into a blocking screen and a pause hold. `Update` calls `OnShow`
// when the device is offline and the remote switch allows it, then `OnHide` once the network is
// back; `_isShow` decides which half of the polling runs.
void PanelNoInternet::Awake() {
    if (_content) _content->SetActive(false);
    if (_btnOk) _btnOk->onClick.Connect([this] { OnBtnOkClicked(); });
    // A fetch may have changed the switch, so a device that is still offline reads it again on the
    // next frame.
    _connections += RemoteConfigControl::OnFetchDone.Connect([this] { _switchChecked = false; });
}

void PanelNoInternet::Update() {
    const bool connected = AdServices::IsConnected();
    if (_isShow) {
        // Repeated each frame against a single `Release` in `OnHide`, so it relies on holds being
        // kept per reason, not counted.
        GamePause::Hold(GamePause::kNoConnection);
        if (connected) OnHide();
        return;
    }
    if (connected) {
        // Rearms the check for the next loss of connection.
        _switchChecked = false;
        return;
    }
    // The switch is read once per loss of connection (and again after a fetch), not every offline frame.
    if (_switchChecked) return;
    _switchChecked = true;
    if (RemoteConfigControl::GetBool(EnumRemoteVariable::offline_play_on_off, false)) OnShow();
}

void PanelNoInternet::OnShow() {
    if (_content) _content->SetActive(true);
    GamePause::Hold(GamePause::kNoConnection);
    _isShow = true;
    Debug::Log("No connection: the game pauses");
}

void PanelNoInternet::OnHide() {
    _isShow = false;
    if (_content) _content->SetActive(false);
    GamePause::Release(GamePause::kNoConnection);
    if (GamePause::IsHeld()) Debug::Log("Connection back; the game stays paused for {}", GamePause::Holders());
    if (AdsManager* ads = AdsManager::Instance()) ads->TryToReInit();
}

void PanelNoInternet::OnBtnOkClicked() {
    Debug::Log("Click Open setting internet");
    PhoneServices::Pages().Open(SystemPage::WifiSettings);
}
