// A flat pool of blood lying on the ground, spreading out after it appears; the blood effect drives it.
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"

class Transform;

/// Looks of the pool. Sizes in world units, times in seconds of game time.
struct BloodDecalDef {
    Color color{0.42f, 0.02f, 0.03f, 0.95f};
    /// Reach of the whole pool from its centre when fully spread.
    float radius = 0.6f;
    /// Overlapping round blobs the pool is made of (1..12), so its edge is not a perfect circle.
    int blobs = 5;
    /// Seconds from a speck to the full size.
    float growSeconds = 1.5f;
    /// Size it starts from, as a fraction of the full size.
    float startScale = 0.15f;

    /// Reads {"color": "#RRGGBB(AA)", "radius", "blobs", "growSeconds", "startScale"}; anything missing or
    /// malformed keeps its default (malformed values warn).
    static BloodDecalDef FromJson(const Json& data);
};

/// Flat blobs a hair above the object's origin (they never sink into the floor as camera-facing particles
/// do), drawn unlit and see-through at the edge, casting no shadow. Hidden until shown.
class BloodDecal : public Component {
public:
    /// Builds a hidden pool under `parent` (its blobs laid out the same way every time).
    static BloodDecal* Build(Transform* parent, const BloodDecalDef& def);

    /// Appears at the start size and spreads to full size.
    void Show();
    /// Stops spreading where it is; `Show` starts again from a speck.
    void Freeze() { growing_ = false; }
    void Hide();
    /// 0 hidden, the start scale when shown, 1 when fully spread.
    float spread() const;
    bool isGrowing() const { return growing_; }

protected:
    void Update() override;

private:
    void SetSpread(float s);
    float growSeconds_ = 1.5f;
    float startScale_ = 0.15f;
    float elapsed_ = 0;
    bool growing_ = false;
};
