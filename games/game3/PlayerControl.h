// The player's figure behind the cases: its tap opens a case, it cheers at the win and is shot at the
// loss.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

#include <cstdint>

class Animator;
class BloodPS;
class Camera;
class CharacterSkin;

namespace Game3 {

class PlayerControl : public Component {
public:
    CharacterSkin* _skin = nullptr;
    /// Layers (bit per layer) a tap is cast against to find a case.
    uint32_t _layerSelect = 0;
    BloodPS* _fxBlood = nullptr;
    BloodPS* _fxPoolBlood = nullptr;
    bool _isActive = false;
    /// A case has been chosen; no further one can be.
    bool _isSelectDone = false;
    Animator* _animator = nullptr;
    Camera* _camera = nullptr;

    /// Its object on, and taps choose a case from now on.
    void Active();
    /// The cheer.
    void Win();
    /// Shot half a second later: the hit animation and sound, blood, grey skin.
    void Die();
    /// Back on its feet in its own colours.
    void Revive();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ConnectionList listeners_;
};

}  // namespace Game3
