// The opponent's throws.
#include "games/game4/BotController.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/effects/BloodPS.h"
#include "games/common/Feedback.h"
#include "games/game4/Ball.h"
#include "games/game4/Game4Control.h"
#include "ui/skins/CharacterSkin.h"

#include <string>

namespace Game4 {

void BallFly::CreateNewBall() {
    currentBall = _makeBall ? _makeBall(posCreateBall) : nullptr;
    // Handing the ball to the game control adds it to the balls that must rest before the result
    // is decided.
    if (Game4Control* c = Game4Control::I(); c && currentBall) c->AddBall(currentBall);
}

void BallFly::FlyRandom() {
    CreateNewBall();
    if (!currentBall) return;
    // The tilt is a sideways part set against 3 upward: at the default limit of 5 the throw leans
    // about 59 degrees to the side before the launch angle turns it. Normalizing then leaves the
    // tilt no effect on the strength.
    const float t = Random::Range(-tiltRatio, tiltRatio);
    dir = glm::normalize(Quat::Euler(desiredBallLaunchAngle) * Vector3{t, 3, 0});
    // With the defaults of 10 and 10 the impulse lies between 0 and 20.
    rotatedVector = dir * Random::Range(forceValue - forceAllowance, forceValue + forceAllowance);
    currentBall->ThrowBall(rotatedVector);
}

// The ball in the hand is just a prop. It is hidden at the same moment the launcher makes and
// throws the real one, so the two look like a single ball; _releaseDelay has to match the release
// in the animation.
void BotController::ThrowBall() {
    if (ballInHand) ballInHand->SetActive(true);
    if (animator) animator->Play("Throw");
    Invoke(
        [this] {
            if (ballInHand) ballInHand->SetActive(false);
            if (ballFly) ballFly->FlyRandom();
        },
        _releaseDelay);
}

void BotController::Win() {
    if (animator) animator->SetTrigger("Victory");
}

// Reacts at once, without a delay of its own: IE_GameWin has already waited for the shot.
void BotController::Lose() {
    Feedback::Named("hit" + std::to_string(Random::Range(1, 3)));
    if (animator) animator->SetTrigger("GetShoot");
    if (fxBlood) fxBlood->ShowYOffsetAndPause(transform(), 1.0f);
    if (bloodPS && body) bloodPS->Show(body, 0.3f);
    if (characterSkin) characterSkin->ToGrayMaterial();
}

}  // namespace Game4
