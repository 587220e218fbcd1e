// Motions that keep a button alive: breathing in and out, shaking now and then, a shine sweeping across.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class Image;

/// Scales the object to `_valueScale` and back for ever, from its first run until it is disabled.
class UIScaleButton : public Component {
public:
    Vector3 _valueScale{1.05f, 1.05f, 1.05f};
    /// Seconds of one way.
    float _time = 1;
    Ease _ease = Ease::Linear;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Tween tween_;
};

/// Shakes the rotation in short bursts separated by a random pause, from its first run until disabled.
class UIShakeButton : public Component {
public:
    /// Strength in degrees per Euler axis.
    Vector3 _shakingRotation{0, 0, 12};
    /// Plays of one burst, back and forth.
    int _numLoopPerShake = 3;
    /// Seconds of one play.
    float _duration = 0.15f;
    /// Seconds of the pause between bursts, drawn in [x, y].
    Vector2 _interval{1.5f, 3};

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Shake();
    void KillAll();
    Tween shake_;
    Tween pause_;
};

/// Sweeps a shine image from left to right across the button, fading it from 1 to 0.5; a sweep starts
/// again only while the button is still active, so switching it off stops it after the current sweep.
class UILightningButton : public Component {
public:
    /// Canvas units either side of the centre.
    float _posMoveX = 250;
    /// Seconds of one sweep.
    float _timeMove = 1;
    Image* _imgMove = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Sweep();
    Tween fade_;
    Tween move_;
};
