// What the autopilot sees of the bridge (panes by row, their colour) and where it taps.
#include "games/game2/Game2Autopilot.h"

#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game2/Game2Def.h"
#include "games/game2/Game2Scene.h"

#include <algorithm>
#include <cmath>

namespace Game2 {

namespace {

/// The pointer the taps use (the base's stick and button presses use others).
constexpr int kTapPointer = 3;

// Compares the first material only, each of red, green and blue within 0.02; alpha is ignored. A
// missing renderer or material matches nothing.
bool Looks(const MeshRenderer* r, const Color& c) {
    if (!r || r->materials.empty() || !r->materials.front()) return false;
    const Color& m = r->materials.front()->color;
    return std::abs(m.r - c.r) < 0.02f && std::abs(m.g - c.g) < 0.02f && std::abs(m.b - c.b) < 0.02f;
}

}  // namespace

void Game2Autopilot::LookForPanes() {
    // Panes are laid out in rows across the bridge: the same z, a row further on for a larger z.
    std::vector<GameObject*> found = GameObject::FindGameObjectsWithTag(kPaneTag);
    // Leaves _rows empty, which makes Play search again at a later lookup.
    if (found.empty()) return;
    std::sort(found.begin(), found.end(), [](GameObject* a, GameObject* b) {
        const Vector3 pa = a->transform()->position(), pb = b->transform()->position();
        // Sorting by z makes the panes of a row neighbours, which the grouping below depends on; x
        // then fixes the order of the lanes.
        return pa.z != pb.z ? pa.z < pb.z : pa.x < pb.x;
    });
    _rows.clear();
    float rowZ = 0;
    for (GameObject* g : found) {
        const float z = g->transform()->position().z;
        // The distance is measured from the first pane of the row, not from the previous pane.
        // Panes at z 0, 0, 1.5 and 1.5 give two rows of two.
        if (_rows.empty() || std::abs(z - rowZ) > 0.25f) {
            _rows.emplace_back();
            rowZ = z;
        }
        _rows.back().push_back({g, g->GetComponent<MeshRenderer>()});
    }
    // The memory is sized with the rows, so both can be indexed by the same row number.
    _remembered.assign(_rows.size(), -1);
}

void Game2Autopilot::Watch() {
    const Color& safe = Game2Def::Current().panes.safe;
    // A glow is written down and never erased when it fades, so the lane outlasts the preview. A
    // later glow in the same row replaces it.
    for (size_t r = 0; r < _rows.size(); ++r)
        for (size_t l = 0; l < _rows[r].size(); ++l)
            if (Looks(_rows[r][l].renderer.get(), safe)) _remembered[r] = static_cast<int>(l);
}

int Game2Autopilot::LitRow() const {
    const Color& lit = Game2Def::Current().panes.choose;
    // Inactive panes are passed over because a broken pane may still wear the lit material.
    for (size_t r = 0; r < _rows.size(); ++r)
        for (const Pane& p : _rows[r])
            if (p.object && p.object->activeInHierarchy() && Looks(p.renderer.get(), lit))
                return static_cast<int>(r);
    return -1;
}

int Game2Autopilot::ChooseLane(int row) {
    const std::vector<Pane>& panes = _rows[static_cast<size_t>(row)];
    const int seen = _remembered[static_cast<size_t>(row)];
    // The remembered lane is used only while its pane stands; otherwise even a good player falls
    // through to the guess.
    if (good() && seen >= 0 && panes[static_cast<size_t>(seen)].object &&
        panes[static_cast<size_t>(seen)].object->activeInHierarchy())
        return seen;
    // A guess among the panes still standing.
    int standing = 0;
    for (const Pane& p : panes)
        if (p.object && p.object->activeInHierarchy()) ++standing;
    if (standing == 0) return -1;
    // The pick counts standing panes, but the result is a lane: with lanes 0 and 2 standing, a
    // pick of 1 returns 2.
    int pick = Random::Range(0, standing);
    for (size_t l = 0; l < panes.size(); ++l) {
        if (!panes[l].object || !panes[l].object->activeInHierarchy()) continue;
        if (pick-- == 0) return static_cast<int>(l);
    }
    return -1;
}

void Game2Autopilot::TapPane(const Pane& pane) {
    Camera* cam = Camera::main();
    if (!cam || !pane.object) return;
    const Vector3 s = cam->WorldToScreenPoint(pane.object->transform()->position());
    // A pane behind the camera or outside the screen gets no tap, since a player could not touch
    // it either.
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > static_cast<float>(Screen::width) ||
        s.y > static_cast<float>(Screen::height))
        return;
    InputInjector::Get().Tap({s.x, s.y}, kTapPointer);
}

void Game2Autopilot::Play() {
    if (_rows.empty()) {
        if (LookupDue()) LookForPanes();
        if (_rows.empty()) return;
    }
    // Has to run before the early return below: during the preview no row is lit yet, and that is
    // when the safe panes glow.
    Watch();
    const int lit = LitRow();
    const double now = Time::realtimeSinceStartup;
    if (lit < 0) {
        // Forgetting the row makes its next lighting count as new, with a fresh delay.
        _litRow = -1;
        return;
    }
    if (lit != _litRow) {
        _litRow = lit;
        _litSince = now;
        // Drawn once per lighting and then kept; drawing it on each call would keep moving the
        // moment of the tap.
        _wait = good() ? reactionSeconds : Random::Range(dawdleSeconds.x, dawdleSeconds.y);
        // Back at row 0 after a revive: start over.
        if (lit < _tappedRow) _tappedRow = -1;
    }
    // Holds back a repeat on the same row only: after a tap at 10.0 with a retry of 2, the next
    // one comes no earlier than 12.0, while a newly lit row is not held.
    if (lit == _tappedRow && now - _tappedAt < retrySeconds) return;
    if (now - _litSince < _wait) return;
    const int lane = ChooseLane(lit);
    if (lane < 0) return;
    TapPane(_rows[static_cast<size_t>(lit)][static_cast<size_t>(lane)]);
    // The row is marked even if TapPane found the pane off screen, so that case also waits
    // retrySeconds before another try.
    _tappedRow = lit;
    _tappedAt = now;
}

}  // namespace Game2
