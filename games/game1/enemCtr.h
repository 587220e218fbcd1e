// The doll: sings with its back to the field (green), turns round and watches (red), and turns back.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

class GameObject;
class Transform;

namespace Game1 {

class PlayerController;

class enemCtr : public Component {
public:
    /// The two doll models; the second shows when the remote switch for the new doll is on.
    GameObject* boss1Object = nullptr;
    GameObject* boss2Object = nullptr;
    /// Seconds left of the current green phase (the first length comes from the course file).
    float mytimer = 4;
    bool firsttime = false;
    bool endcount = false;
    bool startturn = false;
    /// True through the red phase.
    bool animcor = false;
    /// True once the red phase is armed: moving now kills.
    bool isStartCountDie = false;
    /// Phase counter, at most 5; the doll turns at i x 75 degrees per second.
    int i = 0;
    /// Song speed: the song plays at pitch a.
    float a = 1;
    float _startA = 1;
    /// The course root (the player, the runners, the start); moved forward for a player who never won.
    Transform* _allGame = nullptr;
    /// World units along +z the course root moves for a player who never won.
    float _firstTimeShift = 25;
    /// Base song speed for a player who never won.
    float _firstTimeStartA = 0.6f;
    float _defaultStartA = 1;
    PlayerController* _playerController = nullptr;
    /// Raised when a red phase is armed (the guards raise their guns).
    Event<> onRequireShoot;
    /// Set once the player has won or is dying.
    bool _isStopGame = false;
    /// Shown in the red phase (the screen's warning overlay).
    GameObject* _redWarning = nullptr;
    GameObject* _green = nullptr;
    GameObject* _red = nullptr;

    /// Stops the warning overlay for the rest of the level.
    void StopGame();
    /// Turns to face away (angles 0, 0, 0) over `duration` seconds.
    void DoRotateToDefault(float duration);
    /// The doll's yaw in degrees, 0..360; 180 faces the field.
    float Yaw() const;

protected:
    void Start() override;
    void Update() override;

private:
    Routine RedSequence();
    static void Show(GameObject* g, bool on);
};

}  // namespace Game1
