// The needle's rules: a hold moves it along the outline, a long hold shakes it, a longer one makes it
// unsteady, and an unsteady needle that touches the shape cracks the candy.
#include "games/game3/NeedleControl.h"

#include "core/result/UIButtonRevive.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/spline/Spline.h"
#include "engine/ui/EventSystem.h"
#include "games/common/Feedback.h"
#include "games/game3/Dalgona.h"
#include "games/game3/Game3Control.h"
#include "games/game3/PanelInGame.h"

#include <algorithm>

namespace Game3 {

namespace {

const int kIdle = Animator::StringToHash("Idle");
const int kMove = Animator::StringToHash("Move");
const int kShake = Animator::StringToHash("Shake");

/// Frames between two needle sounds while it moves steadily, and while it shakes.
constexpr int64_t kMoveSoundFrames = 20;
constexpr int64_t kShakeSoundFrames = 10;

/// A first touch on a button (the in-game booster) is the button's, not the needle's.
bool TouchOnButton() {
    EventSystem* events = EventSystem::current();
    return events && events->IsPointerOverUI();
}

PanelInGame* Panel() {
    Game3Control* control = Game3Control::I();
    return control ? control->MyPanelInGame() : nullptr;
}

}  // namespace

void NeedleControl::Awake() {
    if (!_animator) _animator = GetComponentInChildren<Animator>(true);
}

void NeedleControl::Start() {
    if (UIButtonRevive* revive = UIButtonRevive::I())
        _revive = revive->OnRevive.Connect([this] { OnRevive(); });
}

void NeedleControl::OnDestroy() {
    _revive.Disconnect();
}

void NeedleControl::Init(Dalgona* dalgona, const Vector3& posCase) {
    transform()->SetPosition(posCase + _offsetPosInit);
    gameObject()->SetActive(true);
    _dalgona = dalgona;
    _countPartOutBreak = 0;
    _isWaitToActive = true;
    _isStable = true;
    // Sized once, so touching pieces never allocates during play.
    _dalgonaPartInPass.clear();
    if (dalgona) _dalgonaPartInPass.reserve(dalgona->PartIns().size());
    if (PanelInGame* panel = Panel()) panel->ShowTutHold();
}

void NeedleControl::Active() {
    _isActive = true;
    _isWaitToActive = false;
    _timeHold = 0;
    PlaceOnPath();
}

void NeedleControl::Freeze() {
    _isActive = false;
    if (_animator) _animator->speed = 0;
}

void NeedleControl::DeActive() {
    _isActive = false;
    if (_animator) {
        _animator->speed = 1;
        _animator->Play(kIdle);
        _playing = kIdle;
    }
}

void NeedleControl::BreakDalgona() {
    Freeze();
}

void NeedleControl::Done() {
    Freeze();
    Flow::Win();
}

void NeedleControl::Lose() {
    Freeze();
    if (Game3Control* control = Game3Control::I()) control->StopCountDown();
}

void NeedleControl::OnRevive() {
    Active();
    _isStable = true;
    _dalgonaPartInPass.clear();
    // A finger held through the offer starts a steady hold: the old warning goes.
    if (PanelInGame* panel = Panel()) panel->HideWaring();
}

void NeedleControl::PlaceOnPath() {
    if (!_dalgona || !_dalgona->Path()) return;
    transform()->SetPosition(_dalgona->Path()->EvaluatePosition(std::min(_currentPercent, 1.0f)));
}

void NeedleControl::Update() {
    if (_isWaitToActive && Input::GetMouseButtonDown(0) && !TouchOnButton()) {
        Active();
        if (Game3Control* control = Game3Control::I()) {
            const int total = _dalgona ? _dalgona->TotalTime() : 0;
            control->StartCountDown(total + control->TimeStartBonus + control->CurrentTime());
        }
    }
    if (!_isActive) return;

    PanelInGame* panel = Panel();
    if (!Input::GetMouseButton(0)) {
        _timeHold = 0;
        if (_animator) _animator->speed = 0;
        _isStable = true;
        if (panel) panel->HideWaring();
        return;
    }

    const float dt = Time::deltaTime;
    _timeHold += dt;
    const float stable = _dalgona ? _dalgona->StableTime() : 0;
    const float unstable = _dalgona ? _dalgona->UnStableTime() : 0;
    int state = kMove;
    if (_timeHold >= stable + unstable) {
        // Unsteady: it goes on shaking, with no further warning, haptic or sound.
        _isStable = false;
        state = kShake;
    } else if (_timeHold >= stable) {
        Feedback::Haptic(HapticTypes::Warning);
        if (panel) panel->ShowWarning();
        state = kShake;
        if (Time::frameCount % kShakeSoundFrames == 0) Feedback::Sfx(CategorySound::Fx_NeedleMove);
    } else {
        if (Time::frameCount % kMoveSoundFrames == 0) Feedback::Sfx(CategorySound::Fx_NeedleMove);
    }
    if (_animator) {
        if (state != _playing) {
            _animator->Play(state);
            _playing = state;
        }
        _animator->speed = 1;
    }
    PlaceOnPath();
    _currentPercent += dt * _speed;
    if (_currentPercent >= 1) Done();
}

void NeedleControl::OnTriggerEnter(Collider* other) {
    if (!_isActive || !other) return;
    if (other->CompareTag("Dalgona_Out")) {
        DalgonaPartOut* part = other->GetComponent<DalgonaPartOut>();
        if (!part) return;
        part->DisbaleCollider();
        part->Break();
        ++_countPartOutBreak;
        if (_dalgona && _dalgona->CheckDone(_countPartOutBreak)) Done();
        return;
    }
    if (!other->CompareTag("Dalgona_In")) return;
    DalgonaPartIn* part = other->GetComponent<DalgonaPartIn>();
    if (!part) return;
    // Each piece counts once, so a crack moves every touched piece by one step.
    if (std::find(_dalgonaPartInPass.begin(), _dalgonaPartInPass.end(), part) == _dalgonaPartInPass.end())
        _dalgonaPartInPass.push_back(part);
    if (_isStable) return;
    for (DalgonaPartIn* p : _dalgonaPartInPass)
        p->Break();
    Lose();
}

}  // namespace Game3
