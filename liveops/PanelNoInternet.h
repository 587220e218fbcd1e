// The no-connection screen: covers and pauses the game while the device is offline, if the switch asks.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

class Button;
class GameObject;

/// Polls reachability every frame. Shown only while `offline_play_on_off` is true and the device reports
/// no network; its pause is one hold among others (`GamePause`), so hiding it resumes the game only when
/// no other screen holds it still. Lives on the "Services" object.
class PanelNoInternet : public Component {
public:
    GameObject* _content = nullptr;
    Button* _btnOk = nullptr;

    bool IsShow() const { return _isShow; }

    void Awake() override;
    void Update() override;

    void OnShow();
    /// Lifts this screen's pause and asks the ad policy to restart a mediation start that did not complete.
    void OnHide();
    /// Opens the device's Wi-Fi settings.
    void OnBtnOkClicked();

private:
    bool _isShow = false;
    /// The switch has been read since the connection was lost.
    bool _switchChecked = false;
    ConnectionList _connections;
};
