// The paper tile: a first tap stops a moving aim slider, a second a pair of moving force sliders; a good
// throw of the player's tile hits the tile on the ground and flips it over.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "games/game16/Challenge.h"

#include <functional>

class GameObject;
class Image;
class Rigidbody;

namespace Game16 {

class InputSlider;

class Ddakji : public Component {
public:
    Rigidbody* rb = nullptr;

    void Init();
    void AddForce(const Vector3& force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position);
    void Hide();
    void Show();
    /// Puts it at rest at `position` with `rotation` (Euler degrees).
    void Place(const Vector3& position, const Vector3& rotation);

protected:
    void OnCollisionEnter(const Collision& collision) override;
};

/// A trigger over the tile on the ground: the player's tile entering it flips that tile.
class DdakjiCheckWin : public Component {
public:
    Ddakji* ddakjiTarget = nullptr;
    /// Newtons of the off-centre push that flips the target.
    float flipForce = 200;
    std::function<void()> onWinEvent;

    void Show();
    void Hide();

protected:
    void OnTriggerEnter(Collider* other) override;
};

class InputThrowPaper : public Component {
public:
    InputSlider* pointSlider = nullptr;
    InputSlider* forceValueSlider = nullptr;
    InputSlider* forceTargetSlider = nullptr;
    Image* point = nullptr;
    /// The tap input: taps count only while it is on.
    GameObject* input = nullptr;
    Color greenColor{0.22f, 0.82f, 0.36f, 1};
    Color redColor{0.92f, 0.22f, 0.22f, 1};
    Vector2 greenRange{0.4f, 0.6f};
    float rangeCorrectForce = 0.087f;
    int process = 0;
    std::function<void(float, bool)> onThrowEvent;

    void Init();
    void SetPointSlider();
    void SetForceSlider();
    void OnSliderChanged(float value);
    /// A tap on the input.
    void Select();
    void SetInput(bool on);
    /// The time-out: input off, and the pending return of the input dropped.
    void Freeze();

private:
    Tween _reenable;
};

class DdakjiChallenge : public ChallengeBase {
public:
    GameObject* canvas = nullptr;
    InputThrowPaper* inputThrowPaper = nullptr;
    Ddakji* redPaper = nullptr;
    Ddakji* bluePaper = nullptr;
    Vector3 redPaperPos{0, 0, 0};
    Vector3 bluePaperPos{0, 0, 0};
    DdakjiCheckWin* ddakjiCheckWin = nullptr;
    /// y: the failed throw's downward push, z: its backward push per aim unit; the good throw's scale.
    Vector3 forceRatio{0, 0.5f, 0.5f};
    float goodThrowScale = 0.12f;
    bool isFinish = false;

    void Init(std::function<void()> onComplete) override;
    void Setup() override;
    void Close() override;
    void Freeze() override;
    const char* Kind() const override { return "Ddakji"; }

    void ThrowPaper(float point, bool success);
    void Replay();
    void Win();

private:
    void PutTilesBack();
    Tween _showInput;
    Tween _replay;
};

}  // namespace Game16
