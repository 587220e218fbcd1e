// The parts of a figure that a shot uses: skin, animator, ragdoll and the two blood effects.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"

class Animator;
class BloodPS;
class CharacterSkin;
class RagdollControl;
class Transform;

namespace Game1 {

/// Plain references a player or runner keeps; every part may be missing and is then skipped.
struct FigureRig {
    Animator* animator = nullptr;
    CharacterSkin* skin = nullptr;
    /// Built with the figure (or at the first shot when it has none); switched off, its bodies doze and
    /// cost nothing per physics step.
    RagdollControl* ragdoll = nullptr;
    /// Layer (0..31) of the ragdoll's bodies, or -1 to leave them on their bones' layer.
    int ragdollLayer = -1;
    /// Blood thrown up at the chest, and the pool put under the body; both freeze once settled.
    BloodPS* blood = nullptr;
    BloodPS* pool = nullptr;
    /// The figure's own splash, made with the scene and switched off: a shot shows it 1.3 units above the
    /// victim, and it switches itself off 3 s later.
    GameObject* splash = nullptr;

    /// Takes every part it can find on the figure's object and under it.
    static FigureRig Of(GameObject* figure);
    /// The splash copy for `Shot`, made from `prefab` now (at scene build), switched off.
    static GameObject* MakeSplash(const PrefabBuilder& prefab);

    /// The shot: blood, grey skin, a splash copy, and the body handed to physics with a push of
    /// -1000 x (forward + right x r), r random in [-1, 1] (newtons over one physics step).
    void Shot(Transform* victim);
    /// The body back to the animator where it lies, in its own colours, blood cleared.
    void StandUp() const;
};

}  // namespace Game1
