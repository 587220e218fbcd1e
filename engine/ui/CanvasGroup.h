// Settings shared by a subtree of UI: alpha, interactability and whether it catches touches.
#pragma once

#include "engine/ui/UIBehaviour.h"

class CanvasGroup : public UIBehaviour {
public:
    /// Multiplies the alpha of every graphic below.
    float alpha = 1;
    /// False makes every selectable below non-interactable.
    bool interactable = true;
    /// False lets touches pass through every graphic below to whatever lies beneath.
    bool blocksRaycasts = true;
    /// Starts afresh instead of combining with the groups above.
    bool ignoreParentGroups = false;
};
