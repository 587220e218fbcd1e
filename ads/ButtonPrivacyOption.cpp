// The privacy options button and its visibility check.
#include "ads/ButtonPrivacyOption.h"

#include "ads/GoogleMobileAdsController.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/ads/AdServices.h"

// Links the privacy button to the advertising start-up controller, and keeps the button's object
// in step with the consent service's status.
void ButtonPrivacyOption::Start() {
    Button* button = _btn.get();
    if (!button) button = GetComponent<Button>();
    if (!button) return;
    button->onClick.Connect([] {
        if (GoogleMobileAdsController* c = GoogleMobileAdsController::Instance())
            c->OpenPrivacyOptions();
        else
            Debug::LogWarning("ButtonPrivacyOption: no advertising start-up to open the privacy options");
    });
}

void ButtonPrivacyOptionChecker::Start() {
    UpdateStatusButton();
}

void ButtonPrivacyOptionChecker::OnEnable() {
    _connections += AdServices::Consent().OnChangePrivacyButtonStatus.Connect([this] { UpdateStatusButton(); });
    // Catches a status change made while this was disabled and therefore not subscribed.
    UpdateStatusButton();
}

void ButtonPrivacyOptionChecker::OnDisable() {
    _connections.DisconnectAll();
}

void ButtonPrivacyOptionChecker::UpdateStatusButton() {
    const bool on = AdServices::Consent().PrivacyButtonStatus();
    // The object is switched only when its state differs, but the callbacks below run on every
    // check. They can repeat with an unchanged status, for instance when `OnEnable` and `Start`
    // both check.
    if (ButtonPrivacyOption* b = _buttonPrivacyOption.get(); b && b->gameObject()->activeSelf() != on)
        b->gameObject()->SetActive(on);
    if (on && _onButtonStatusOn) _onButtonStatusOn();
    if (!on && _onButtonStatusOff) _onButtonStatusOff();
}
