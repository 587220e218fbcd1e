// What the home-shot and play-screen tests share: where a figure falls on the screen, and how far two
// screen boxes overlap.
#pragma once

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "games/common/PlayerMarker.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace ScreenBoxes {

/// A screen rectangle in pixels, y up from the bottom edge.
struct Box {
    float x0, y0, x1, y1;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
}

inline Box Of(const RectTransform& rt) {
    const Rect r = rt.screenRect();
    return {r.xMin(), r.yMin(), r.xMax(), r.yMax()};
}

inline bool Under(const Transform* t, const GameObject* root) {
    for (; root && t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

/// The screen box of every shown renderer under `root`, its mesh bounds projected through `cam`, leaving
/// out the player marker's ring and arrow (they help, but the figure itself must be big enough); none
/// when nothing under it is drawn in front of the camera.
inline std::optional<Box> OfFigure(const GameObject* root, const Camera* cam) {
    const PlayerMarker* marker = root->GetComponent<PlayerMarker>();
    std::optional<Box> out;
    for (const MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!r->enabled() || !filter || !filter->mesh) continue;
        if (marker && (Under(r->transform(), marker->ring()) || Under(r->transform(), marker->arrow()))) continue;
        Vector3 lo, hi;
        filter->mesh->GetBounds(lo, hi);
        const Transform* t = r->transform();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            const Vector3 s = cam->WorldToScreenPoint(t->TransformPoint(local));
            if (s.z <= 0) continue;  // behind the camera
            if (!out) out = Box{s.x, s.y, s.x, s.y};
            out = Box{std::min(out->x0, s.x), std::min(out->y0, s.y), std::max(out->x1, s.x),
                      std::max(out->y1, s.y)};
        }
    }
    return out;
}

/// How deep two boxes overlap, pixels: the smaller of the shared width and height (negative when apart).
inline float OverlapDepth(const Box& a, const Box& b) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return std::min(w, h);
}

}  // namespace ScreenBoxes
