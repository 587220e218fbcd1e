// The advertising start-up: resumes the game, starts the mediation SDK, then the direct SDK.
#pragma once

#include "engine/core/Component.h"

#include <functional>

/// `Run()` is what the consent flow calls once consent is known. Until that flow exists this component,
/// placed on the "Services" object after `AdsManager`, calls it when it first runs, without a consent pause.
class AdsStartup : public Component {
public:
    void Start() override;

    /// Resumes the game's time scale (once per run), asks `AdsManager` to start the mediation SDK, then
    /// starts the direct SDK when one is registered. Safe to call again: each step happens once.
    static void Run();

    /// What starts the direct advertising SDK; empty until it exists. Reset with every engine.
    static void SetDirectSdkStart(std::function<void()> start);
};

namespace ads {
/// For the app, before the start-up hooks run: puts `AdsManager` and `AdsStartup` on the "Services" object
/// (after the live-operations managers). Registering twice adds them once.
void RegisterStartup();
}  // namespace ads
