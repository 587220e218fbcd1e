// The doll game played by input alone: run toward the line while the light is green, let go on red.
#pragma once

#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

class GameObject;
class Transform;

namespace Game1 {

/// Sees only what a player sees: the light at the top of the screen, its own runner and the line. Good
/// runs on green and lets go of the stick the moment the light turns red; bad never lets go.
class Game1Autopilot : public Autopilot {
protected:
    void Play() override;

private:
    bool Shown(Ref<GameObject>& cache, const char* name);
    Ref<GameObject> _green;
    Ref<GameObject> _red;
    Ref<Transform> _player;
    Ref<Transform> _line;
};

}  // namespace Game1
