// A runner of the crowd: runs on green, freezes on red, and one in three is shot at each red light.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "games/game1/FigureRig.h"

class Animator;
class Collider;

namespace Game1 {

class enemCtr;
class PlayerController;
class UiManager;

class AIPlayer : public Component {
public:
    PlayerController* pc = nullptr;
    enemCtr* ec = nullptr;
    UiManager* uiManager = nullptr;
    /// Metres per second along the runner's forward while the doll sings.
    float speed = 4;
    bool die = false;
    /// The stand-or-die draw of this red phase is made.
    bool onetime = false;
    /// Past the line.
    bool win = false;
    Animator* _animator = nullptr;
    /// Skin, ragdoll and blood of the runner's figure (taken from the object when left empty).
    FigureRig _rig;

    /// Speed ranges (m/s) at the start and at each red light; seconds a runner stands before the shot.
    Vector2 speedGreen{3.4f, 6.0f};
    Vector2 speedRed{3.0f, 4.0f};
    Vector2 standSeconds{0.8f, 1.5f};
    float destroyAfterSeconds = 7;

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;

private:
    /// `forced`: the clock ran out, so the runner is shot whatever the draw.
    Routine StandOrDie(bool forced);
    void SetRun(bool on);
    void Pose();

    /// Stopped where it stood when the player crossed the line.
    bool heldForWin_ = false;
};

}  // namespace Game1
