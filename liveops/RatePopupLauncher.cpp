// Instantiates the rating prompt's template under the scene's canvas and opens it.
#include "liveops/RatePopupLauncher.h"

#include "engine/base/Log.h"
#include "engine/core/Prefabs.h"
#include "liveops/RateManager.h"

bool RatePopupLauncher::CallRatePopup() {
    GameObject* copy = Prefabs::Instantiate(ratePopupTemplate, canvasTrans);
    if (!copy) return false;
    RateManager* prompt = copy->GetComponentInChildren<RateManager>();
    if (!prompt) {
        Debug::LogError("RatePopupLauncher: the template '{}' has no rating prompt", ratePopupTemplate);
        return false;
    }
    prompt->ShowPopup();
    return true;
}
