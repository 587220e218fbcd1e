// Reading the row ahead from its marks and pressing a shape button as a finger would.
#include "games/game8/Game8Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game8/Board.h"
#include "games/game8/Game8Scene.h"

#include <cmath>
#include <string_view>

namespace Game8 {

namespace {

/// A row counts as ahead once its middle is this far beyond the player's feet (world units).
constexpr float kAhead = 1;

// Matches the pure green Tile::Init gives the safe mark, with some tolerance. A mark without a
// renderer or material counts as not green.
bool IsGreen(const GameObject* mark) {
    const auto* r = mark->GetComponent<MeshRenderer>();
    if (!r || r->materials.empty() || !r->materials.front()) return false;
    const Color c = r->materials.front()->color;
    return c.g > 0.8f && c.r < 0.3f && c.b < 0.3f;
}

}  // namespace

// Rows, player and button names are gathered together, and nothing is stored until both objects
// are found, so a failed search can simply be tried again.
bool Game8Autopilot::SeeBoard() {
    if (_rows.empty() && LookupDue()) {
        GameObject* board = GameObject::Find("Board");
        GameObject* player = GameObject::FindWithTag("Player");
        if (!board || !player) return false;
        _player = player->transform();
        for (int i = 0; i < board->transform()->childCount(); ++i)
            _rows.emplace_back(board->transform()->GetChild(i));
        for (const char* name : kShapeButtons)
            _buttons.emplace_back(name);
    }
    return !_rows.empty() && _player;
}

// Takes the first match, so the board's children must be ordered along increasing z. With the
// player at z 10, a row at 10.5 is passed over and one at 14 is chosen.
int Game8Autopilot::RowAhead() const {
    const float z = _player->position().z;
    for (size_t i = 0; i < _rows.size(); ++i)
        if (_rows[i] && _rows[i]->position().z > z + kAhead) return static_cast<int>(i);
    return -1;
}

// Tiles grow in turn, so every one has to pass: with a largest width of 3 seen so far, each needs
// at least 2.97. The test for a size above zero rejects a row of hidden tiles when nothing larger
// has been seen.
bool Game8Autopilot::RowShown(int row) {
    const Transform* r = _rows[static_cast<size_t>(row)].get();
    bool any = false;
    bool all = true;
    for (int i = 0; i < r->childCount(); ++i) {
        const Transform* tile = r->GetChild(i);
        if (tile->childCount() == 0) continue;  // a beam, not a tile
        any = true;
        const float s = tile->localScale().x;
        _largestTile = std::max(_largestTile, s);
        all = all && s >= _largestTile * 0.99f && s > 0;
    }
    return any && all;
}

// Marks that are switched off are skipped, as a player could not see them. When `green` is false
// the first visible mark of another colour wins, in child order.
int Game8Autopilot::ShapeOnRow(int row, bool green) const {
    const Transform* r = _rows[static_cast<size_t>(row)].get();
    for (int i = 0; i < r->childCount(); ++i) {
        const Transform* tile = r->GetChild(i);
        for (int k = 0; k < tile->childCount(); ++k) {
            const GameObject* g = tile->GetChild(k)->gameObject();
            if (!g->activeInHierarchy()) continue;
            for (int s = 0; s < kShapeCount; ++s)
                if (g->name == kMarkNames[s] && IsGreen(g) == green) return s;
        }
    }
    return -1;
}

// Counts only presses the injector accepted on a button that is shown.
void Game8Autopilot::PressShape(int shape) {
    const std::string& name = _buttons[static_cast<size_t>(shape)];
    if (!IsShown(name) || !InputInjector::Get().PressButton(name)) return;
    ++_shapePresses;
}

// Called repeatedly, it presses only after the row has stood complete for the reaction time. A row
// complete at 10.0 s is pressed from 10.45 s, and again from 0.4 s after that press if the player
// has not moved.
void Game8Autopilot::Play() {
    if (!SeeBoard()) return;
    const int row = RowAhead();
    if (row < 0 || !RowShown(row)) {
        // Forgetting the row makes the reaction time start afresh once a row stands complete.
        _seenRow = -1;
        return;
    }
    const double now = Time::time;
    if (row != _seenRow) {
        _seenRow = row;
        _seenAt = now;
    }
    if (now - _seenAt < reactionSeconds) return;
    if (row == _pressedRow) {
        // The press was taken once the player left its place; only a press nothing came of is repeated.
        const bool moved = std::abs(_player->position().z - _pressedFromZ) > 0.01f;
        if (moved || now - _pressedAt < retrySeconds) return;
    }
    // A good player looks for the green mark, a bad one for any other.
    const int shape = ShapeOnRow(row, good());
    if (shape < 0) return;
    // Recorded before the press and whether or not it gets through, so a refused press also waits
    // `retrySeconds` before the next try.
    _pressedRow = row;
    _pressedAt = now;
    _pressedFromZ = _player->position().z;
    PressShape(shape);
}

}  // namespace Game8
