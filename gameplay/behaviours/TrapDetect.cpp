// Detection on contact; the revive re-tags a trap that caught the player so it can be collected instead.
#include "gameplay/behaviours/TrapDetect.h"

#include "core/result/UIButtonRevive.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

void TrapDetect::Start() {
    if (UIButtonRevive* offer = UIButtonRevive::I())
        revive_ = offer->OnRevive.Connect([this] { OnRevive(); });
}

void TrapDetect::OnDestroy() {
    revive_.Disconnect();
}

void TrapDetect::OnCollisionEnter(const Collision& collision) {
    // The player's body may carry the tag on its body object rather than on the collider's.
    const bool player = (collision.gameObject && collision.gameObject->CompareTag("Player")) ||
                        (collision.rigidbody && collision.rigidbody->CompareTag("Player"));
    if (player) HasDetected = true;
}

void TrapDetect::OnRevive() {
    if (HasDetected) gameObject()->SetTag("Player_Collect");
}
