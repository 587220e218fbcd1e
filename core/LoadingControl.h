// The loading scene's sequence: wait, offer the app-open ad, take the remote level list, load the level.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UILoadingBar;

class LoadingControl : public Component {
public:
    /// Seconds of scaled time before the app-open advertisement is offered, and after it.
    static constexpr float kWaitBeforeAppOpen = 5.5f;
    static constexpr float kWaitAfterAppOpen = 0.5f;

    /// Fills over both waits, so it is full when the level starts loading (optional).
    Ref<UILoadingBar> _loadingBar;

protected:
    void Start() override;
    void Update() override;

private:
    Routine Sequence();
    float elapsed_ = 0;
};
