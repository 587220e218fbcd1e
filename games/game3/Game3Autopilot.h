// The candy game played by touch alone: tap a case, then hold a finger down to carve, lifting it when
// the needle shakes.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

class GameObject;

namespace Game3 {

/// Sees what a player sees: the hint over the cases, the cases, the needle and its warning sign. Good
/// lifts the finger a moment after the warning shows and presses again after a short pause; bad holds on
/// through the warning.
class Game3Autopilot : public Autopilot {
public:
    /// Seconds from the hint over the cases to the tap on one.
    float lookSeconds = 0.8f;
    /// Seconds from the warning showing to the finger coming up (a person's reaction).
    float reactionSeconds = 0.25f;
    /// Seconds the finger stays up before it presses again.
    float pauseSeconds = 0.35f;
    /// Where the carving finger goes down, as fractions of the screen (clear of the buttons).
    Vector2 holdPoint{0.5f, 0.36f};

    bool holding() const { return _holding; }

protected:
    void Play() override;
    void OnDisable() override;

private:
    bool Shown(Ref<GameObject>& cache, const char* name);
    void ChooseCase(double now);
    void Carve(double now);
    void Press();
    void Lift(double now);
    Vector2 HoldPixels() const;

    Ref<GameObject> _tutChoose;
    Ref<GameObject> _needle;
    Ref<GameObject> _warning;
    bool _look = false;
    double _choiceSeenAt = -1;
    double _tappedAt = -1;
    double _warningSeenAt = -1;
    double _liftedAt = -1e9;
    bool _holding = false;
};

}  // namespace Game3
