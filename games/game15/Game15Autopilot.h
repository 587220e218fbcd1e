// The rooms game played on the stick alone, from what the screen shows: the called size and the rooms'
// head counts.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

#include <array>

class GameObject;
class Text;
class Transform;

namespace Game15 {

/// Good waits by the filling rooms, runs into the nearest room whose count has held one short of the call
/// and stays while the count there matches it; bad stays in the hall.
class Game15Autopilot : public Autopilot {
public:
    /// Seconds a room's count must hold still before it is chosen (unless time runs short).
    float settleTime = 1.5f;
    /// Rooms entered so far (for tests).
    int roomsEntered() const { return entered_; }

protected:
    void Play() override;

private:
    struct Seen {
        Transform* room = nullptr;
        Transform* door = nullptr;
        Text* count = nullptr;
        int shown = -1;
        /// When the count last changed.
        float since = 0;
    };
    bool Look();
    /// The number before the "/" of a count label; -1 when none shows.
    static int Count(const Text* t);
    /// The room whose inside holds the ground point, or -1.
    int RoomAt(const Vector3& p) const;
    void SteerInto(int room);

    Ref<GameObject> player_;
    Ref<GameObject> callBox_;
    Text* call_ = nullptr;
    Text* clock_ = nullptr;
    std::array<Seen, 32> rooms_{};
    bool found_ = false;
    float doorRadius_ = 16;
    int target_ = -1;
    int inside_ = -1;
    int entered_ = 0;
};

}  // namespace Game15
