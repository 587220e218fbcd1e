// A scene's entry point to the rating prompt: instantiates the prompt's template and shows it.
#pragma once

#include "engine/core/Component.h"

#include <string>

class Transform;

/// Not called by the game's code; a scene binds `CallRatePopup` where it wants the prompt.
class RatePopupLauncher : public Component {
public:
    /// The prompt's template (a registered prefab name) and where its copy goes.
    std::string ratePopupTemplate;
    Transform* canvasTrans = nullptr;

    /// The copy's prompt is shown; false when the template is missing or carries no `RateManager`.
    bool CallRatePopup();
};
