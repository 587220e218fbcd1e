// Merges the static meshes under its object into one mesh per material, a while after it first runs.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class GameObject;

/// The merged meshes go on new children of `root` ("Combined Mesh"); each merged renderer is switched
/// off, its mesh filter kept (colliders and navigation baking still read it). Only active, enabled
/// renderers with a mesh on objects marked static merge, and only where two or more share a material and
/// shadow setting; renderers with an outline or blob shadow are left as they are. Moving a merged part
/// afterwards no longer moves its drawing. Returns how many renderers were merged.
int CombineStaticMeshes(GameObject* root);

class StaticBatchingInStart : public Component {
public:
    /// Seconds of game time after the first run.
    float _delayStart = 0.5f;

protected:
    void Start() override;

private:
    Routine CombineLater();
};
