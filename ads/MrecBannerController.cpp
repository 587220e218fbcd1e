// MREC and native banner rotation in the lobby and shop, following the game's state.
#include "ads/MrecBannerController.h"

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "ads/NativeBannerController.h"
#include "core/GameMaster.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "liveops/AttributionManager.h"
#include "liveops/RemoteConfigControl.h"
#include "ui/shop/PanelShop.h"

namespace {

using RV = EnumRemoteVariable;

// Swaps the mediation MREC and the native banner at the bottom of the screen. `Update` polls the
// game state and acts on its changes, while the shop's event calls `ShowBanner` directly.
// `ShowBanner` starts the `Rotation` loop, which puts the MREC up and leaves `AutoClose` to bring
// the native banner back. `HideBanner` ends those sequences and clears both banners.
void ShowNative() {
    if (NativeBannerController* n = NativeBannerController::Instance()) n->ShowNativeBanner();
}
void HideNative() {
    if (NativeBannerController* n = NativeBannerController::Instance()) n->HideNativeBanner();
}

}  // namespace

float MrecBannerController::ZoneHeight(float density, float canvasHeight, float screenHeight) {
    // Avoids dividing by zero and leaves only the fixed margin. Otherwise, with density 3, a
    // canvas height of 1280 and a screen height of 1920, the result is 250 * 3 * 1280 / 1920 + 150
    // = 650.
    if (screenHeight <= 0) return 150;
    return 250.0f * density * canvasHeight / screenHeight + 150.0f;
}

void MrecBannerController::Start() {
    const float density = Screen::density() > 0 ? Screen::density() : 1.0f;
    const float h = static_cast<float>(Screen::height);
    _zoneHeight = ZoneHeight(density, h, h);
}

void MrecBannerController::OnEnable() {
    _connections += PanelShop::OnShowHide.Connect([this](bool shown) {
        if (shown) ShowBanner();
    });
}

void MrecBannerController::OnDisable() {
    _connections.DisconnectAll();
}

void MrecBannerController::Update() {
    // A look five times a second is soon enough, and spares scenes without a game flow a search per frame.
    _sinceFollow += Time::unscaledDeltaTime;
    if (_sinceFollow < kFollowSeconds) return;
    _sinceFollow = 0;
    const GameMaster* gm = GameMaster::I();
    const ::TypeStateGame state = gm ? gm->TypeStateGame : ::TypeStateGame::None;
    // Only a change of state acts, so a banner opened by the shop is not restarted or hidden at
    // every look.
    if (state == _followed) return;
    _followed = state;
    if (state == ::TypeStateGame::Lobby) {
        ShowBanner();
    } else if (state == ::TypeStateGame::Playing) {
        HideBanner();
        // Has to follow `HideBanner`, which hides the native banner too.
        ShowSmallBanner();
    } else if (state == ::TypeStateGame::GameWin || state == ::TypeStateGame::GameOver) {
        HideBanner();
    }
}

void MrecBannerController::ShowBanner() {
    _isShow = true;
    // Ends an earlier rotation, so opening the shop from the lobby does not leave two loops
    // running.
    StopAllCoroutines();
    const bool on = RemoteConfigControl::GetBool(AttributionManager::IsUserOrganic()
                                                     ? RV::mrec_banner_on_off_user_organic
                                                     : RV::mrec_banner_on_off_user_paid,
                                                 true);
    if (!on) {
        ShowNative();
        return;
    }
    StartCoroutine(Rotation());
}

Routine MrecBannerController::Rotation() {
    while (true) {
        AdsManager* ads = AdsManager::Instance();
        // A round that finds the MREC still up does nothing. With a 15 s close and a 20 s refresh,
        // the MREC shows from 0 to 15, the native banner from 15 to 20, and then the next round
        // begins.
        if (ads && !ads->IsMrecShow) {
            if (ads->IsMrecLoaded()) {
                ads->ShowMRec(AdViewPosition::BottomCenter);
                SetZone(true);
                HideNative();
                StartCoroutine(AutoClose(AdmobManager::IntervalSeconds(RV::time_auto_close_mrec_banner, 15)));
            } else {
                // With nothing loaded, this round only requests an MREC and shows the native
                // banner; the next round looks again.
                ads->LoadMREC();
                CloseMrec();
            }
        }
        co_await WaitRealtime(AdmobManager::IntervalSeconds(RV::time_refresh_mrec_banner, 20));
    }
}

Routine MrecBannerController::AutoClose(float seconds) {
    co_await WaitRealtime(seconds);
    CloseMrec();
}

void MrecBannerController::CloseMrec() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMRec();
    SetZone(false);
    ShowNative();
}

void MrecBannerController::HideBanner() {
    _isShow = false;
    // Stopped before anything is hidden, so a waiting rotation cannot bring a banner back
    // afterwards.
    StopAllCoroutines();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMRec();
    SetZone(false);
    HideNative();
}

void MrecBannerController::ShowSmallBanner() {
    _isShow = true;
    ShowNative();
}

void MrecBannerController::SetZone(bool on) {
    if (GameObject* zone = _mrecBannerZone.get(); zone && zone->activeSelf() != on) zone->SetActive(on);
}
