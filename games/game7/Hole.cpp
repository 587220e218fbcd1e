// The hole's cycle on its own timers, and its slides written to the doors, the figure, the bar and the
// ring every frame.
#include "games/game7/Hole.h"

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Game7 {

namespace {
/// A part at scale 0 in some axis is not drawn at all (its matrix has no inverse for lighting).
void ShowOnly(Transform* t, bool on) {
    if (t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
}
}  // namespace

void Slide::Start(float current, float target, float duration, bool isLinear) {
    from = current;
    to = target;
    seconds = std::max(duration, 0.0f);
    elapsed = 0;
    linear = isLinear;
}

float Slide::Step(float dt) {
    if (running()) elapsed = std::min(elapsed + dt, seconds);
    return value();
}

float Slide::value() const {
    if (seconds <= 0) return to;
    const float t = Mathf::Clamp01(elapsed / seconds);
    const float eased = linear ? t : t * (2 - t);
    return from + (to - from) * eased;
}

void Hole::Init(float timeInterval) {
    _timeInterval = timeInterval;
    _figureY.Start(kFigureDownY, kFigureDownY, 0);
    _barX.Start(0, 0, 0);
    _ring.Start(0, 0, 0);
    ApplySlides(0);
}

void Hole::Active(float minTime) {
    _isActive = true;
    Schedule(Call::Open, std::max(_timeInterval - minTime, 0.0f));
}

void Hole::Open() {
    if (_isOpen || !_isActive) return;
    _isOpen = true;
    _leftX.Start(_leftX.value(), -kDoorOpenX, _slideSeconds);
    _rightX.Start(_rightX.value(), kDoorOpenX, _slideSeconds);
    _figureY.Start(_figureY.value(), kFigureUpY, _slideSeconds);
    _barX.Start(1, 0, _timeHide, true);
    Schedule(Call::Close, _timeHide);
}

void Hole::Close() {
    if (!_isOpen) return;
    _isOpen = false;
    _leftX.Start(_leftX.value(), 0, _slideSeconds);
    _rightX.Start(_rightX.value(), 0, _slideSeconds);
    _figureY.Start(_figureY.value(), kFigureDownY, _slideSeconds);
    _barX.Start(0, 0, 0);
    Schedule(Call::Open, _timeInterval);
}

void Hole::Hit() {
    _ring.Start(0, kRingScale, _ringSeconds);
    Close();
}

void Hole::DeActive() {
    _isActive = false;
}

void Hole::Restart(float minTime) {
    _scheduled.fill({});
    Close();
    _scheduled.fill({});  // the close's own reopening too: Active schedules the first one
    Active(minTime);
}

int Hole::pendingCalls() const {
    return static_cast<int>(std::count_if(_scheduled.begin(), _scheduled.end(),
                                          [](const Scheduled& s) { return s.call != Call::None; }));
}

void Hole::Schedule(Call call, float delay) {
    const float at = _clock + delay;
    Scheduled* slot = nullptr;
    for (Scheduled& s : _scheduled)
        if (s.call == Call::None) {
            slot = &s;
            break;
        }
    if (!slot) {
        slot = &*std::max_element(_scheduled.begin(), _scheduled.end(),
                                  [](const Scheduled& a, const Scheduled& b) { return a.at < b.at; });
        if (slot->at <= at) return;
    }
    *slot = {call, at};
}

void Hole::Update() {
    const float dt = Time::deltaTime;
    _clock += dt;
    // Due calls run in the order they fell due; a call may schedule another, which waits its own delay.
    for (;;) {
        Scheduled* due = nullptr;
        for (Scheduled& s : _scheduled)
            if (s.call != Call::None && s.at <= _clock && (!due || s.at < due->at)) due = &s;
        if (!due) break;
        const Call call = due->call;
        *due = {};
        if (call == Call::Open)
            Open();
        else
            Close();
    }
    ApplySlides(dt);
}

void Hole::ApplySlides(float dt) {
    if (_leftDoor) {
        Vector3 p = _leftDoor->localPosition();
        p.x = _leftX.Step(dt);
        _leftDoor->SetLocalPosition(p);
    }
    if (_rightDoor) {
        Vector3 p = _rightDoor->localPosition();
        p.x = _rightX.Step(dt);
        _rightDoor->SetLocalPosition(p);
    }
    if (_character) {
        Vector3 p = _character->localPosition();
        p.y = _figureY.Step(dt);
        _character->SetLocalPosition(p);
    }
    if (_fill) {
        // The bar's scale is (0, 1, 1) while the hole is closed, and shrinks from 1 in x while it is open.
        const float x = _isOpen ? _barX.Step(dt) : 0.0f;
        _fill->SetLocalScale({x, 1, 1});
        ShowOnly(_fill, x > 0);
    }
    if (_circle) {
        const bool growing = _ring.running();
        const float s = growing ? _ring.Step(dt) : 0.0f;
        _circle->SetLocalScale(Vector3(s, 1, s));
        ShowOnly(_circle, s > 0);
    }
}

}  // namespace Game7
