// A contestant's crossing: think, pick (a known safe pane from row 1 on), aim, jump, land or fall.
#include "games/game2/AIPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/game2/AIPlayerController.h"
#include "games/game2/Bridge.h"
#include "games/game2/Game2Control.h"
#include "ui/skins/CharacterSkin.h"

namespace Game2 {

namespace {

float Draw(const Vector2& range) {
    return Random::Range(range.x, range.y);
}

}  // namespace

void AIPlayer::Start() {
    _animator = GetComponentInChildren<Animator>();
    if (!_skin) _skin = GetComponent<CharacterSkin>();
    if (!_ragdollControl) _ragdollControl = GetComponent<RagdollControl>();
    _beginPosition = transform()->position();
    _isCanJump = true;
    if (_skin) _skin->EquipRandom();
}

// _jumpStepCount counts the jumps made, so it is also the index of the next row: 0 before the
// first jump means row 0.
Step* AIPlayer::GetCurrentStep() const {
    Game2Control* control = Game2Control::I();
    GameLevel* level = control ? control->gameLevel() : nullptr;
    return level ? level->StepAt(_jumpStepCount) : nullptr;
}

void AIPlayer::AIPlayerJump() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(IE_AIPlayerJump());
}

// One pass makes one jump. Landed starts the next pass, so the crossing is a chain that ends at
// the goal, in a fall, or when no row or pane is found.
Routine AIPlayer::IE_AIPlayerJump() {
    co_await Wait(Draw(_thinkSeconds));
    Step* row = GetCurrentStep();
    if (!row) co_return;
    StepObject* pane = row->RandomStepObject();
    if (!pane) co_return;  // nothing stands in this row: the contestant stays where it is
    AIPlayerController* group = AIPlayerController::I();
    StepObject* known = group ? group->KnownTrueStep(_jumpStepCount) : nullptr;
    // In row 0 the random pick stands even if a safe pane is known. From row 1 on the known pane
    // replaces it. A safe random pick is recorded before the jump, so contestants choosing later
    // can already follow it.
    if (_jumpStepCount > 0 && known)
        pane = known;
    else if (pane->IsTrueMove() && group && !known)
        group->AddTrueStep(pane);
    // The pane may break or vanish during the aiming pause, so it is held by Ref and checked again
    // afterwards. The replacement is a fresh random draw that is not compared with the known safe
    // pane.
    const Ref<StepObject> chosen(pane);
    co_await Wait(Draw(_aimSeconds));
    pane = chosen.get();
    if (!pane || !pane->gameObject()->activeSelf()) pane = row->RandomStepObject();
    if (!pane) co_return;
    AutoJump(pane);
}

void AIPlayer::AutoJump(StepObject* currentStep) {
    if (!_isCanJump || !currentStep) return;
    const Vector3 p = currentStep->transform()->position();
    // The landing point is scattered around the pane's centre in x and z, and its height is half
    // the pane's own y.
    const Vector3 target{p.x + Random::Range(-_landingSpread.x, _landingSpread.x), 0.5f * p.y,
                         p.z + Random::Range(-_landingSpread.y, _landingSpread.y)};
    JumpTo(target, currentStep->IsTrueMove(), currentStep);
}

void AIPlayer::JumpTo(const Vector3& pos, bool isTrueMove, StepObject* stepObject) {
    // The count rises at take-off, so in Landed it already points to the row after the one landed
    // on.
    ++_jumpStepCount;
    _currentStep = stepObject;
    _isCanJump = false;
    // The handle is kept so that FallDown can stop the jump in mid-air.
    _jump = Tw::Jump(transform(), pos, _jumpPower, 1, _timeJump)
                .SetDelay(_timeDelayJump)
                .SetEase(Ease::Linear)
                .OnStart([this] {
                    if (_animator) _animator->SetTrigger("Jump");
                })
                .OnComplete([this, isTrueMove] { Landed(isTrueMove); });
}

void AIPlayer::Landed(bool isTrueMove) {
    if (_animator) _animator->SetTrigger("Idle");
    StepObject* pane = _currentStep.get();
    // A pane that broke while this contestant was in the air (under somebody else, or when the clock ran
    // out) does not hold it, safe or not.
    const bool standing = pane && pane->gameObject()->activeSelf();
    if (isTrueMove && standing) {
        _isCanJump = true;
        Game2Control* control = Game2Control::I();
        GameLevel* level = control ? control->gameLevel() : nullptr;
        // With 3 rows, the third jump makes the count 3, so the next jump goes to the goal instead
        // of a row.
        if (level && _jumpStepCount >= level->rowCount())
            JumpToWin(control->EndMapPos());
        else
            AIPlayerJump();
        return;
    }
    // Only an unsafe pane that is still there is broken here. If it is already gone, the
    // contestant simply falls.
    if (standing && !isTrueMove) {
        pane->Break(true, false);
        if (Game2Control* control = Game2Control::I())
            control->ShowEffectBreak(pane->transform()->position(), control->ChooseMat());
    }
    FallDown();
}

// This jump ends in the victory pose and not in Landed, so no further jump follows. _isCanJump
// stays false, which makes AutoJump refuse any later call.
void AIPlayer::JumpToWin(const Vector3& pos) {
    const Vector3 target{pos.x + Random::Range(-_goalSpread.x, _goalSpread.x), pos.y,
                         pos.z + Random::Range(-_goalSpread.y, _goalSpread.y)};
    if (_animator) _animator->SetTrigger("Jump");
    _isCanJump = false;
    _isFinished = true;
    _jump = Tw::Jump(transform(), target, _jumpPower, 1, _timeJump)
                .SetDelay(_timeDelayJump)
                .SetEase(Ease::Linear)
                .OnComplete([this] {
                    if (_animator) _animator->SetTrigger("Victory");
                });
}

void AIPlayer::FallDown() {
    // A contestant who has not jumped yet still stands at the start and cannot fall, and a second
    // call does nothing.
    if (_jumpStepCount <= 0 || _isFallen) return;
    _isFallen = true;
    _isCanJump = false;
    // The jump and any pending think or aim wait must end here, or they would go on moving a body
    // that now belongs to the ragdoll. The animator is switched off for the same reason: it would
    // keep posing the bones.
    _jump.Kill();
    StopAllCoroutines();
    if (_animator) _animator->SetEnabled(false);
    if (!_ragdollControl) _ragdollControl = RagdollBuilder::Build(gameObject());
    if (_ragdollControl) {
        _ragdollControl->ActiveRagdoll(true);
        // The minus sign turns a positive _fallPush into a push downwards along the figure's own
        // up axis.
        _ragdollControl->AddForce(-_fallPush * transform()->up());
    }
    GameObject* self = gameObject();
    // The body is switched off after the delay, not destroyed.
    Tw::DelayedCall(_vanishSeconds, [self] { self->SetActive(false); }).SetUnscaled().SetTarget(self);
}

}  // namespace Game2
