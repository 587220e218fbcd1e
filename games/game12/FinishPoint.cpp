// Boarding the van: each member runs to the door, jumps in, the van rocks, and the last one closes it.
#include "games/game12/FinishPoint.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "games/common/Feedback.h"
#include "games/game12/Members.h"

#include <cmath>

namespace Game12 {

namespace {
/// Seconds of the member's turn to the van, and of each half of the van's rock.
constexpr float kTurnSeconds = 0.15f;
constexpr float kRockSeconds = 0.1f;
constexpr float kRockScale = 1.1f;
// Each rock is a swell and a return, so two rocks make four halves of 0.1 s: the van moves for
// about 0.4 s per member.
constexpr int kRocks = 2;
}  // namespace

// Height is ignored and the border counts as inside. The second half extent, zoneHalf.y, is
// measured along z: with 1.5 and 1.2 about the origin, a point at x 1.5 and z -1.2 is in, whatever
// its y.
bool FinishPoint::InZone(const Vector3& p) const {
    return std::abs(p.x - zoneCentre.x) <= zoneHalf.x && std::abs(p.z - zoneCentre.z) <= zoneHalf.y;
}

// The first call alone counts. A later one returns before it touches the list, which BoardAll is
// still walking and whose size Board compares with its count to find the last member.
void FinishPoint::MoveMembers(std::vector<MemberBody*> members) {
    if (_boarding) return;
    _boarding = true;
    _boardingList = std::move(members);
    if (_nativeAdsContainer) _nativeAdsContainer->SetActive(true);
    if (winCam) winCam->SetActive(true);
    StartCoroutine(BoardAll());
}

Routine FinishPoint::BoardAll() {
    // With nobody to board, no Board would ever run to bring the count up to the size, so the win
    // is called from here.
    if (_boardingList.empty()) {
        DoWinAction();
        co_return;
    }
    for (MemberBody* m : _boardingList) {
        // Started without being awaited, so boardings overlap: by default one begins every 0.5 s
        // while a single run takes 1.5 s.
        StartCoroutine(Board(m));
        co_await Wait(intervalMember);
    }
}

Routine FinishPoint::Board(MemberBody* member) {
    Transform* t = member->Body();
    // Carried by the sequence from here: no physics pushes it off its path.
    if (auto* rb = member->GetComponent<Rigidbody>()) {
        rb->SetVelocity(Vec3::zero);
        rb->SetKinematic(true);
    }
    if (auto* col = member->GetComponent<Collider>()) col->SetTrigger(true);
    Animator* animator = member->GetComponent<Animator>();
    if (animator) {
        animator->SetEnabled(true);
        animator->SetBool("IsRunNormal", true);
    }
    const Vector3 from = t->position();
    const Vector3 door = point1 ? point1->position() : from;
    // Each missing point falls back on the one before it: without point2 the member stays at the
    // door, without point1 it starts its jump from where it stood.
    const Vector3 inside = point2 ? point2->position() : door;
    const Quaternion startTurn = t->rotation();
    Vector3 toVan = (vansBody ? vansBody->position() : inside) - from;
    // Flattened so that the member turns about the vertical only and does not lean towards a
    // higher or lower van.
    toVan.y = 0;
    // A member standing at the van's own x and z has no direction to face and keeps its turn.
    const Quaternion faceVan = glm::dot(toVan, toVan) > 1e-8f ? Quat::LookRotation(toVan) : startTurn;
    for (float e = 0; e < timeMoveMember;) {
        // Time is added before the move, so the last pass has a ratio of at least 1 and does not
        // stop a frame short of the door. The turn runs on its own shorter clock and is held at 1
        // once it is done.
        e += Time::deltaTime;
        t->SetPosition(Vec3::Lerp(from, door, e / timeMoveMember));
        t->SetRotation(Quat::Slerp(startTurn, faceVan, std::min(1.0f, e / kTurnSeconds)));
        co_await NextFrame{};
    }
    for (float e = 0; e < timeJumpMember;) {
        e += Time::deltaTime;
        t->SetPosition(Vec3::Lerp(door, inside, e / timeJumpMember));
        co_await NextFrame{};
    }
    if (vansBody) {
        const Vector3 base = vansBody->localScale();
        for (int k = 0; k < kRocks * 2; ++k) {
            const bool out = k % 2 == 0;
            for (float e = 0; e < kRockSeconds;) {
                e += Time::deltaTime;
                // Both halves scale from the same base, so the factors never pile up: halfway out
                // gives 1.05, halfway back 1.05 again.
                const float s = out ? 1 + (kRockScale - 1) * std::min(1.0f, e / kRockSeconds)
                                    : kRockScale - (kRockScale - 1) * std::min(1.0f, e / kRockSeconds);
                vansBody->SetLocalScale(base * s);
                co_await NextFrame{};
            }
        }
        vansBody->SetLocalScale(base);
    }
    member->gameObject()->SetActive(false);
    // Counted by arrivals, not by place in the list: with three members the first two arrivals do
    // nothing more and the third closes the van.
    if (++_boarded == static_cast<int>(_boardingList.size())) DoWinAction();
}

void FinishPoint::DoWinAction() {
    if (_won) return;
    _won = true;
    if (vansAnimator) vansAnimator->SetTrigger("close");
    Flow::Win();
}

}  // namespace Game12
