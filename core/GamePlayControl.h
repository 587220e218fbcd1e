// The contract every mini-game controller fulfils: set up, start, win, lose, revive, reload, name.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

class PanelBase;

/// Listeners wired in the scene, raised in order.
using ActionList = std::vector<std::function<void()>>;
inline void InvokeAll(const ActionList& actions) {
    for (const auto& a : actions)
        if (a) a();
}

class GamePlayControl : public Component {
public:
    PanelBase* PanelStart = nullptr;
    PanelBase* PanelInGame = nullptr;
    ActionList _onGameStart;
    ActionList _onGameEnd;

    /// Set by a pre-game booster; cleared when the controller first runs.
    inline static bool IsStartWithBooster = false;
    inline static StaticEvent<> OnDie;
    inline static StaticEvent<> OnRevive;

    void Init() { OnInit(); }
    void Active() {
        OnActive();
        InvokeAll(_onGameStart);
    }
    void ReloadGame() { OnReloadGame(); }
    /// The level is won: stop the music, the game's own win, analytics, the round result, end hooks.
    void GameWin();
    /// The level is lost: a revive offer while revives remain and an offer exists, else the final loss.
    void GameOver();
    int ReviveCount() const { return reviveCount; }

    /// The fixed analytics name, e.g. "1_RedGreenLight".
    virtual std::string GetGameName() = 0;
    /// Restores the game after a granted revive; overrides call the base last.
    virtual void Revive() { OnRevive.Invoke(); }

protected:
    virtual void Die() { OnDie.Invoke(); }
    virtual void OnInit() = 0;
    virtual void OnActive() = 0;
    virtual void OnGameWin() = 0;
    virtual void OnGameOver() = 0;
    virtual void OnReloadGame() = 0;

    void Start() override;

    /// Revive offers still available in this scene.
    int reviveCount = 1;
};
