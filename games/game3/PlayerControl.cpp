// Choosing a case with a tap, and the player's reactions to the end of the level.
#include "games/game3/PlayerControl.h"

#include "core/GamePlayControl.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/effects/BloodPS.h"
#include "games/common/Feedback.h"
#include "games/game3/DalgonaCase.h"
#include "games/game3/Game3Control.h"
#include "games/game3/PanelInGame.h"
#include "ui/skins/CharacterSkin.h"

#include <string>

namespace Game3 {

namespace {
// World units. A case further than this along the tap's ray cannot be chosen.
constexpr float kSelectRayLength = 100;
// Seconds between the death event and the figure's reaction to the shot.
constexpr float kShotDelay = 0.5f;
}  // namespace

// Fills in just the references the scene left null, so ones wired by hand are kept.
void PlayerControl::Awake() {
    if (!_animator) _animator = GetComponentInChildren<Animator>(true);
    if (!_skin) _skin = GetComponentInChildren<CharacterSkin>(true);
    if (!_camera) _camera = Camera::main();
}

// The handlers capture this component, while the events belong to GamePlayControl and are not tied
// to its life. OnDisable therefore has to drop both connections, or a later event would call into
// a figure that is switched off or gone.
void PlayerControl::OnEnable() {
    listeners_ += GamePlayControl::OnDie.Connect([this] { Die(); });
    listeners_ += GamePlayControl::OnRevive.Connect([this] { Revive(); });
}

void PlayerControl::OnDisable() {
    listeners_.DisconnectAll();
}

void PlayerControl::Active() {
    gameObject()->SetActive(true);
    _isActive = true;
}

void PlayerControl::Update() {
    if (!_isActive || _isSelectDone || !Input::GetMouseButtonDown(0)) return;
    // A tap on a button (the in-game booster) is the button's.
    if (EventSystem* events = EventSystem::current(); events && events->IsPointerOverUI()) return;
    // Looked up again because Awake may have run before there was a main camera. With none even
    // now, the tap is dropped and the next one tries again.
    if (!_camera) _camera = Camera::main();
    if (!_camera) return;
    Vector3 origin, direction;
    _camera->ScreenPointToRay(Input::mousePosition(), origin, direction);
    RaycastHit hit;
    // Just the layers in _layerSelect are tested, so with its default of 0 no tap finds a case.
    if (!Physics::Raycast(origin, direction, hit, kSelectRayLength, _layerSelect)) return;
    // The component is looked for first on the collider that was hit, then up the parents of the
    // hit transform, so a case may carry its colliders on child objects.
    DalgonaCase* chosen = hit.collider ? hit.collider->GetComponent<DalgonaCase>() : nullptr;
    if (!chosen && hit.transform) chosen = hit.transform->gameObject()->GetComponentInParent<DalgonaCase>();
    if (!chosen) return;
    Feedback::Sfx(CategorySound::Fx_ChooseCase);
    chosen->Active();
    // Set after a case is really found: a tap that misses returns earlier and leaves the choice
    // open. From here on Update returns at its first line, so a second case cannot be opened.
    _isSelectDone = true;
    if (Game3Control* control = Game3Control::I())
        if (PanelInGame* panel = control->MyPanelInGame()) panel->HideTut();
}

void PlayerControl::Win() {
    if (_animator) _animator->SetTrigger("Victory");
}

// Runs on the death event but shows nothing at once; the animation, hit sound, blood and grey skin
// come together after kShotDelay. Each effect is optional and skipped when null.
void PlayerControl::Die() {
    Invoke(
        [this] {
            if (_animator) _animator->SetTrigger("GetShoot");
            Feedback::Named("hit" + std::to_string(Random::Range(1, 3)));
            if (_fxBlood) _fxBlood->ShowYOffsetAndPause(transform(), 1.0f);
            if (_fxPoolBlood) _fxPoolBlood->ShowAndPause(transform(), 0.3f, 0.01f, 1.5f);
            if (_skin) _skin->ToGrayMaterial();
        },
        kShotDelay);
}

// Undoes what Die left behind: the pose, the grey material and both blood effects, which were
// shown paused and would otherwise stay on screen.
void PlayerControl::Revive() {
    if (_animator) _animator->SetTrigger("Idle");
    if (_skin) _skin->ToDefaultMaterial();
    if (_fxBlood) _fxBlood->Stop();
    if (_fxPoolBlood) _fxPoolBlood->Stop();
}

}  // namespace Game3
