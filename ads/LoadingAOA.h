// The full-screen "loading" overlay with a filling bar, shown while the app waits for an app-open ad.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <memory>

/// What draws the overlay: the UI layer implements it; headless runs have none.
class LoadingAOAView {
public:
    virtual ~LoadingAOAView() = default;
    virtual void SetShown(bool shown) = 0;
    /// Bar fill, 0..1.
    virtual void SetFill(float fill) = 0;
};

/// Sits on its own object, which is active exactly while the overlay is up. Its animations run in real
/// time, so they go on while the game's time scale is 0.
class LoadingAOA : public Component {
public:
    /// May be null.
    std::unique_ptr<LoadingAOAView> view;

    /// Activates the overlay, sets the fill to 0 and fills it to 1 over `seconds` of real time.
    void ShowLoading(float seconds);
    /// Stops the running fill and fills from where it is to 1 over `seconds` of real time.
    void ForceLoadingDone(float seconds);
    /// Deactivates the overlay and stops its fill.
    void HideLoading();

    float fill() const { return _fill; }
    bool isShown() const;

    void OnDestroy() override;

private:
    void SetFill(float fill);
    void AnimateTo(float seconds);

    float _fill = 0;
    Tween _fillTween;
};
