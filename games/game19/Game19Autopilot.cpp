// Walking the maze from what the screen shows.
#include "games/game19/Game19Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "games/game19/Game19Def.h"

#include <cmath>
#include <string>

namespace Game19 {

namespace {
/// Steering aims straight at the goal once within this many world units of it.
constexpr float kDirectReach = 1.6f;
/// A figure tipped further than this (degrees) is lying down.
constexpr float kLyingDegrees = 45;

// A figure counts only while it is upright, active and not sunk; one lowered to y = -1 or below is
// out, however straight it stands.
bool Standing(const Transform* t) {
    float x = t->eulerAngles().x;
    // A slight backward lean can read as 350 degrees; turned into -10 it passes the 45 degree
    // test, while 270 becomes -90 and fails it.
    if (x > 180) x -= 360;
    return std::fabs(x) < kLyingDegrees && t->gameObject()->activeInHierarchy() && t->position().y > -1;
}

// Distance over the ground; height is left out so that a raised or sunken pivot doesn't change who
// is near.
float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

// Gathers the references once. Nothing is stored until the player and one of the two views are
// found, so a failed try can be repeated without doubling the lists.
bool Game19Autopilot::See() {
    if (_player) return true;
    if (!LookupDue()) return false;
    // Looked for once play has started: the drawn role shows the key view or the survivors' count.
    GameObject* player = GameObject::FindWithTag("Player");
    GameObject* keys = GameObject::Find("KeyView");
    GameObject* remaining = GameObject::Find("SurvivorRemaining");
    if (!player || (!keys && !remaining)) return false;
    _player = player->transform();
    _hunting = remaining != nullptr;
    // Names are numbered from 0 and the search ends at the first gap, here and in the two loops
    // below.
    for (int i = 0;; ++i) {
        GameObject* k = GameObject::Find("Key_" + std::to_string(i));
        if (!k) break;
        _keys.emplace_back(k);
    }
    for (int i = 0;; ++i) {
        GameObject* h = GameObject::Find("Hunter_" + std::to_string(i));
        if (!h) break;
        _hunters.emplace_back(h->transform());
    }
    for (int i = 0;; ++i) {
        GameObject* s = GameObject::Find("Survivor_" + std::to_string(i));
        if (!s) break;
        _survivors.emplace_back(s->transform());
    }
    const Game19Def& d = Game19Def::Current();
    _rows = static_cast<int>(d.maze.rows.size());
    // The widest row sets the stride: a cell's index is row * _columns + column, so with 10
    // columns cell 23 is column 3, row 2.
    for (const std::string& r : d.maze.rows) _columns = std::max(_columns, static_cast<int>(r.size()));
    _from.assign(static_cast<size_t>(_rows * _columns), -1);
    _queue.reserve(_from.size());
    return true;
}

bool Game19Autopilot::NearHunter(int column, int row) const {
    const Vector3 at = Game19Def::Current().CellCentre(column, row);
    for (const Ref<Transform>& h : _hunters)
        if (h && h->gameObject()->activeInHierarchy() && Flat(h->position(), at) < dangerDistance) return true;
    return false;
}

// Tests one cell for the current role and writes goal only on success: a hole for bad play, a
// standing survivor for a hunter, otherwise a key still shown.
bool Game19Autopilot::IsGoal(int column, int row, Vector3& goal) const {
    const Game19Def& d = Game19Def::Current();
    if (!good()) {
        if (d.At(column, row) != 'O') return false;
        goal = d.CellCentre(column, row);
        return true;
    }
    int c = 0, r = 0;
    if (_hunting) {
        for (const Ref<Transform>& s : _survivors) {
            if (!s || !Standing(s.get()) || !d.CellOf(s->position(), c, r) || c != column || r != row) continue;
            goal = s->position();
            return true;
        }
        return false;
    }
    for (const Ref<GameObject>& k : _keys) {
        if (!k) continue;
        // A key's own object stays in the list after it is taken; its first child being switched
        // on is what marks it as still there.
        const GameObject* model = k->transform()->childCount() > 0 ? k->transform()->GetChild(0)->gameObject() : nullptr;
        if (!model || !model->activeSelf()) continue;
        if (!d.CellOf(k->transform()->position(), c, r) || c != column || r != row) continue;
        goal = k->transform()->position();
        return true;
    }
    return false;
}

// Breadth-first search from the current cell, so the first goal cell dequeued is also one of the
// nearest in steps. The outputs are left untouched when it returns false.
bool Game19Autopilot::Route(int fromColumn, int fromRow, bool avoidHunters, int& nextColumn, int& nextRow,
                            Vector3& goal) {
    const Game19Def& d = Game19Def::Current();
    std::fill(_from.begin(), _from.end(), -1);
    _queue.clear();
    const int start = fromRow * _columns + fromColumn;
    // _from holds the cell each one was reached from, -1 meaning unvisited. The start is its own
    // predecessor, which marks it visited and ends the walk back.
    _from[static_cast<size_t>(start)] = start;
    _queue.push_back(start);
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (size_t head = 0; head < _queue.size(); ++head) {
        const int cell = _queue[head];
        const int column = cell % _columns;
        const int row = cell / _columns;
        if (IsGoal(column, row, goal)) {
            // Follows predecessors back to the cell just after the start: for a path 12, 13, 23 it
            // stops at 13. If the start is itself the goal, the result is the start.
            int at = cell;
            while (_from[static_cast<size_t>(at)] != start && at != start) at = _from[static_cast<size_t>(at)];
            nextColumn = at % _columns;
            nextRow = at / _columns;
            return true;
        }
        for (const auto& s : kSteps) {
            const int c = column + s[0];
            const int r = row + s[1];
            if (c < 0 || r < 0 || c >= _columns || r >= _rows) continue;
            const char k = d.At(c, r);
            if (k == '#' || k == 'D') continue;
            // Good never steps into a hole; bad heads for one.
            if (k == 'O' && good()) continue;
            // The start cell is never tested, so a route can still lead out of a hunter's range,
            // but a goal inside that range stays closed.
            if (avoidHunters && NearHunter(c, r)) continue;
            const int next = r * _columns + c;
            if (_from[static_cast<size_t>(next)] >= 0) continue;
            _from[static_cast<size_t>(next)] = cell;
            _queue.push_back(next);
        }
    }
    return false;
}

bool Game19Autopilot::Flee(int column, int row, int& nextColumn, int& nextRow, Vector3& goal) const {
    // Cornered: the open neighbour (or this cell) farthest from the nearest hunter.
    const Game19Def& d = Game19Def::Current();
    // Staying put comes first and a later cell must be strictly better, so on a tie the figure
    // doesn't move.
    constexpr int kSteps[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    float best = -1;
    for (const auto& s : kSteps) {
        const int c = column + s[0];
        const int r = row + s[1];
        const char k = d.At(c, r);
        if (k == '#' || k == 'D' || k == 'O') continue;
        const Vector3 at = d.CellCentre(c, r);
        // With no active hunter each gap stays at this large value, and the current cell wins if
        // it is open.
        float gap = 1e9f;
        for (const Ref<Transform>& h : _hunters)
            if (h && h->gameObject()->activeInHierarchy()) gap = std::min(gap, Flat(h->position(), at));
        if (gap <= best) continue;
        best = gap;
        nextColumn = c;
        nextRow = r;
        goal = at;
    }
    return best >= 0;
}

void Game19Autopilot::Play() {
    if (!FindJoystick() || !See()) {
        if (steering()) ReleaseStick();
        return;
    }
    const Game19Def& d = Game19Def::Current();
    const Vector3 me = _player->position();
    int column = 0, row = 0;
    if (!d.CellOf(me, column, row)) return;
    // Plans are spaced by rethinkSeconds; the frames between steer by the stored cell and goal.
    if (Time::time >= _nextThink) {
        _nextThink = Time::time + rethinkSeconds;
        const bool avoid = good() && !_hunting;
        // A survivor playing well first seeks a route clear of hunters, then backs away, and
        // accepts a route past them only if Flee finds no open cell.
        if (!Route(column, row, avoid, _nextColumn, _nextRow, _goal) &&
            !(avoid && Flee(column, row, _nextColumn, _nextRow, _goal)) &&
            !Route(column, row, false, _nextColumn, _nextRow, _goal)) {
            _nextColumn = -1;
        }
    }
    if (_nextColumn < 0) {
        ReleaseStick();
        return;
    }
    Vector3 aim = d.CellCentre(_nextColumn, _nextRow);
    // Corridors are followed from centre to centre, but keys and figures needn't stand on a
    // centre, so the last stretch aims at the goal's own position.
    if ((_nextColumn == column && _nextRow == row) || Flat(me, _goal) < kDirectReach) aim = _goal;
    Vector3 dir = aim - me;
    dir.y = 0;
    const float n = glm::length(dir);
    // Close enough to stop; this also keeps the division below away from a zero length.
    if (n < 0.05f) {
        ReleaseStick();
        return;
    }
    Steer({dir.x / n, dir.z / n});
}

}  // namespace Game19
