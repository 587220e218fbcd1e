// Steering the player's runner from the screen's light.
#include "games/game1/Game1Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game1 {

bool Game1Autopilot::Shown(Ref<GameObject>& cache, const char* name) {
    // Finding looks among shown objects only: a light not yet seen is looked for again now and then.
    if (!cache && LookupDue()) cache = GameObject::Find(name);
    return cache && cache->activeInHierarchy();
}

void Game1Autopilot::Play() {
    if (!FindJoystick()) {
        ReleaseStick();
        return;
    }
    if (!good()) {
        Steer({0, 1});
        return;
    }
    const bool go = Shown(_green, "LightGreen") && !Shown(_red, "LightRed");
    if (!go) {
        ReleaseStick();
        return;
    }
    if (!_player || !_line) {
        if (GameObject* p = GameObject::FindWithTag("Player")) _player = p->transform();
        if (GameObject* l = GameObject::FindWithTag("win")) _line = l->transform();
    }
    // Head up the field, drifting toward the middle of the line so the clamp at the sides never slows it.
    float x = 0;
    if (_player && _line)
        x = Mathf::Clamp((_line->position().x - _player->position().x) * 0.25f, -0.4f, 0.4f);
    Steer({x, 1});
}

}  // namespace Game1
