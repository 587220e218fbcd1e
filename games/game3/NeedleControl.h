// The needle: waits beside the opened case, then follows the outline while a finger is held, chips the
// outer pieces it meets, shakes when held too long and cracks the shape when held on beyond that.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <vector>

class Animator;
class Collider;

namespace Game3 {

class Dalgona;
class DalgonaPartIn;

class NeedleControl : public Component {
public:
    /// Where the waiting needle stands, from the chosen case (world units).
    Vector3 _offsetPosInit{0, 0, 0};
    /// Fraction of the outline per second of holding.
    float _speed = 1;

    /// Stands the needle beside the opened case, waiting for the first touch.
    void Init(Dalgona* dalgona, const Vector3& posCase);
    /// Follows input from now on, from where it stopped; the hold timer starts again at 0.
    void Active();
    /// Stops following input and stands still.
    void DeActive();
    /// Freezes where it is (the countdown ran out).
    void BreakDalgona();
    /// The outline is finished: freezes and reports the win.
    void Done();
    /// The candy cracked: freezes and starts the lose path.
    void Lose();
    /// Follows input again at once, steady, with no shape piece touched yet in this life.
    void OnRevive();

    bool isActive() const { return _isActive; }
    bool isWaitToActive() const { return _isWaitToActive; }
    bool isStable() const { return _isStable; }
    /// Seconds of the current continuous hold.
    float timeHold() const { return _timeHold; }
    /// Position along the outline, 0..1.
    float currentPercent() const { return _currentPercent; }
    int countPartOutBreak() const { return _countPartOutBreak; }
    Dalgona* dalgona() const { return _dalgona; }
    /// Shape pieces touched in this life, each once, in the order touched.
    const std::vector<DalgonaPartIn*>& partsInTouched() const { return _dalgonaPartInPass; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnDestroy() override;

private:
    void Freeze();
    void PlaceOnPath();

    Animator* _animator = nullptr;
    Dalgona* _dalgona = nullptr;
    std::vector<DalgonaPartIn*> _dalgonaPartInPass;
    bool _isStable = true;
    float _timeHold = 0;
    bool _isActive = false;
    bool _isWaitToActive = false;
    float _currentPercent = 0;
    int _countPartOutBreak = 0;
    /// The animator state last asked for, so a held frame does not ask again.
    int _playing = 0;
    Connection _revive;
};

}  // namespace Game3
