// A trap that remembers catching the player and, on a revive, stops counting as a trap for that player.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

/// Attaches to the revive offer's event when it first runs (if the scene has an offer) and detaches when
/// destroyed.
class TrapDetect : public Component {
public:
    /// Set by a collision with an object tagged "Player".
    bool HasDetected = false;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void OnRevive();
    Connection revive_;
};
