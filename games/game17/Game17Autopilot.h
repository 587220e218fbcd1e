// The platform game played on the stick alone, from what is on the screen: the tutorial's green mark,
// the TV's picture and the pictures on the platforms.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

#include <vector>

class GameObject;
class MeshRenderer;
class Transform;

namespace Game17 {

/// Both step on the tutorial's mark. Good then runs to the nearest platform showing the TV's picture and
/// waits near the middle of the field between calls; bad runs to the nearest platform that does not.
class Game17Autopilot : public Autopilot {
public:
    /// Metres from a goal under which the stick is let go.
    float arriveDistance = 0.25f;

    /// Goals steered to so far (for tests).
    int goals() const { return goals_; }

protected:
    void Play() override;

private:
    struct Seen {
        Transform* platform = nullptr;
        GameObject* picture = nullptr;
        MeshRenderer* look = nullptr;
        /// The part that drops: its height shows whether the platform is up.
        Transform* model = nullptr;
    };
    /// The ground `ahead` metres along `dir` from the player is a platform that is up.
    bool FirmAhead(const Vector3& from, const Vector3& dir, float ahead) const;
    bool Look();
    void SteerTo(const Vector3& goal);

    Ref<GameObject> player_;
    Ref<GameObject> tv_;
    Ref<GameObject> marker_;
    std::vector<Seen> platforms_;
    bool hadGoal_ = false;
    Vector3 lastGoal_{0, 0, 0};
    int goals_ = 0;
};

}  // namespace Game17
