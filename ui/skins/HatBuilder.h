// Builds the primitive hats (cap, beanie, bucket, headband, bow, crown, top hat, horns, halo) in code.
#pragma once

#include "engine/base/Math.h"
#include "ui/skins/SkinLook.h"

#include <memory>
#include <vector>

class GameObject;
class Mesh;
class Transform;

class HatBuilder {
public:
    /// A hat object under `anchor` (a figure's hat anchor: +y up out of the head), sized for a head of
    /// `headRadius` world units; `main` colours the hat, `accent` its trim. Null for HatKind::None. Each
    /// hat owns its two materials.
    static GameObject* Build(HatKind kind, const Color& main, const Color& accent, float headRadius,
                             Transform* anchor);
    /// Every kind of hat under one anchor, all switched off (for RandomHat to pick from).
    static std::vector<GameObject*> BuildAll(const Color& main, const Color& accent, float headRadius,
                                             Transform* anchor);
    /// A ring in the xz plane: `radius` to the tube's centre, `tube` its thickness (world units).
    static std::shared_ptr<Mesh> Torus(float radius, float tube, int segments = 24, int sides = 8);
};
