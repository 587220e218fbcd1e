// The privacy options button and the checker that shows it only when the consent SDK asks for one.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

class Button;

/// Clicking it reopens the privacy options form (`GoogleMobileAdsController::OpenPrivacyOptions`).
class ButtonPrivacyOption : public Component {
public:
    Ref<Button> _btn;

    void Start() override;
};

/// Shows the button's object if and only if the consent SDK reports that a privacy entry point is
/// required; checked when it starts and on every change while enabled. Sits on an object that stays
/// active while the button is hidden.
class ButtonPrivacyOptionChecker : public Component {
public:
    Ref<ButtonPrivacyOption> _buttonPrivacyOption;
    std::function<void()> _onButtonStatusOn;
    std::function<void()> _onButtonStatusOff;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStatusButton();

private:
    ConnectionList _connections;
};
