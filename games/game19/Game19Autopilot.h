// Key and knife played through the stick and the two draw buttons alone.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "games/common/Autopilot.h"

#include <string_view>
#include <vector>

class GameObject;
class Transform;

namespace Game19 {

/// Sees what a player sees: the maze, its own figure, the drawn role (the key view or the survivors'
/// count), the keys, the red hunters and the blue survivors. Good walks the maze's corridors to the nearest
/// key, keeping off cells next to a hunter, or runs down the nearest standing survivor; bad walks into the
/// nearest hole.
class Game19Autopilot : public Autopilot {
public:
    /// A hunter this near (world units) closes the cells around it to the route.
    float dangerDistance = 3.2f;
    /// Seconds between two route plans.
    float rethinkSeconds = 0.15f;

protected:
    void Play() override;
    std::vector<std::string_view> IntroButtons() const override { return {"SpinButton", "ClaimButton"}; }

private:
    bool See();
    /// The next cell on the shortest open route to a goal cell (the current when none or already there).
    bool Route(int fromColumn, int fromRow, bool avoidHunters, int& nextColumn, int& nextRow, Vector3& goal);
    bool IsGoal(int column, int row, Vector3& goal) const;
    bool Flee(int column, int row, int& nextColumn, int& nextRow, Vector3& goal) const;
    bool NearHunter(int column, int row) const;

    Ref<Transform> _player;
    std::vector<Ref<GameObject>> _keys;
    std::vector<Ref<Transform>> _hunters;
    std::vector<Ref<Transform>> _survivors;
    std::vector<int> _from;
    std::vector<int> _queue;
    bool _hunting = false;
    int _columns = 0;
    int _rows = 0;
    int _nextColumn = -1;
    int _nextRow = -1;
    Vector3 _goal{0, 0, 0};
    double _nextThink = 0;
};

}  // namespace Game19
