// The crowd's rules: move on green, draw stand-or-die once per red phase, all shot when the clock runs out.
#include "games/game1/AIPlayer.h"
#include "games/common/Feedback.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "games/game1/PlayerController.h"
#include "games/game1/UiManager.h"
#include "games/game1/enemCtr.h"
#include "ui/skins/CharacterSkin.h"

#include <string>

namespace Game1 {

// Runs one runner of the crowd from the physics step: FixedUpdate moves it on green and starts
// StandOrDie on red or when the clock runs out. The flags `die` and `win` end its steering, while
// `onetime` limits the draw to one per red phase. Start fills only references that are still
// empty, so parts set beforehand are kept.
void AIPlayer::Start() {
    if (!pc) pc = PlayerController::I();
    if (!ec) ec = FindObjectOfType<enemCtr>();
    if (!uiManager) uiManager = UiManager::instance();
    if (!_animator) _animator = GetComponent<Animator>();
    const FigureRig found = FigureRig::Of(gameObject());
    if (!_rig.animator) _rig.animator = found.animator;
    if (!_rig.skin) _rig.skin = found.skin;
    if (!_rig.ragdoll) _rig.ragdoll = found.ragdoll;
    speed = Random::Range(speedGreen.x, speedGreen.y);
    if (_rig.skin) _rig.skin->EquipRandom();
}

void AIPlayer::SetRun(bool on) {
    if (_animator) _animator->SetBool("IsRun", on);
}

void AIPlayer::Pose() {
    if (_animator) _animator->SetTrigger("Pose");
}

void AIPlayer::FixedUpdate() {
    // The win's shot belongs to the player: the field stands still for it, so nobody runs into the lens.
    if (pc && pc->isWin && !die && !win) {
        // The flag lets the pose trigger fire once instead of at every physics step of the win.
        if (!heldForWin_) {
            heldForWin_ = true;
            SetRun(false);
            Pose();
        }
        // Returning here also skips the clock check below, so a held runner is not shot when time
        // runs out.
        return;
    }
    if (pc && pc->IsGameRun && ec && !die && !win) {
        if (ec->animcor) {
            // Redrawn at each red step; the last draw is the speed of the next green.
            speed = Random::Range(speedRed.x, speedRed.y);
            SetRun(false);
            Pose();
            if (!onetime) StartCoroutine(StandOrDie(false));
        } else {
            // Green re-arms the draw for the next red phase.
            onetime = false;
            transform()->Translate(Vec3::forward * speed * Time::fixedDeltaTime, Space::Self);
            SetRun(true);
        }
    }
    if (uiManager && uiManager->timeCountDown() <= 0 && !win && !die) {
        // Set before the routine starts, so the next physics step cannot start another.
        die = true;
        StartCoroutine(StandOrDie(true));
    }
}

Routine AIPlayer::StandOrDie(bool forced) {
    onetime = true;
    const bool doomed = forced || Random::Range(1, 4) == 2;
    if (doomed) {
        // Set ahead of the wait, so FixedUpdate stops posing the runner and OnTriggerEnter no
        // longer lets it win.
        die = true;
        SetRun(true);  // it keeps running on the spot until the shot
    } else {
        SetRun(false);
        Pose();
    }
    co_await Wait(Random::Range(standSeconds.x, standSeconds.y));
    SetRun(false);
    Pose();
    if (!doomed) co_return;
    // As a trigger the collider no longer blocks other bodies.
    if (Collider* c = GetComponent<Collider>()) c->SetTrigger(true);
    Feedback::Named("fire" + std::to_string(Random::Range(1, 3)));
    co_await Wait(0.1f);
    Feedback::Named("hit" + std::to_string(Random::Range(1, 3)));
    _rig.Shot(transform());
    // The delay leaves the fallen body in view, 7 s by default.
    Object::Destroy(gameObject(), destroyAfterSeconds);
}

void AIPlayer::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("win") || win || die) return;
    win = true;
    transform()->SetEulerAngles({0, 180, 0});
    if (_animator) _animator->SetTrigger("Idle");
    SetRun(false);
}

}  // namespace Game1
