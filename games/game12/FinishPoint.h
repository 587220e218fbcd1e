// The van: the group boards it one by one, the van rocks as each jumps in, and it closes for the win.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "games/common/SceneInstance.h"

#include <vector>

class Animator;
class GameObject;
class Transform;

namespace Game12 {

class MemberBody;

class FinishPoint : public SceneSingleton<FinishPoint> {
public:
    /// Holds the in-game native advertisement panel; shown while the group boards.
    GameObject* _nativeAdsContainer = nullptr;
    Animator* vansAnimator = nullptr;
    Transform* vansBody = nullptr;
    float timeMoveMember = 1.5f;
    float timeJumpMember = 0.2f;
    float intervalMember = 0.5f;
    GameObject* winCam = nullptr;
    /// The door and the inside.
    Transform* point1 = nullptr;
    Transform* point2 = nullptr;

    /// Boards `members` (a copy: a member leaving the group mid-boarding does not upset the walk), the
    /// player first.
    void MoveMembers(std::vector<MemberBody*> members);
    /// The van closes and the win is reported.
    void DoWinAction();
    /// Half extents on x and z of the zone in front of the door the player reaches, about `zoneCentre`.
    Vector2 zoneHalf{1.5f, 1.2f};
    Vector3 zoneCentre{0, 0, 0};
    bool InZone(const Vector3& position) const;
    bool boarding() const { return _boarding; }
    int boarded() const { return _boarded; }

private:
    Routine BoardAll();
    Routine Board(MemberBody* member);
    std::vector<MemberBody*> _boardingList;
    int _boarded = 0;
    bool _boarding = false;
    bool _won = false;
};

}  // namespace Game12
