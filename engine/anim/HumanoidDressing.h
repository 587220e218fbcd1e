// Props a procedural figure can wear: a gun in its right hand, a cap on its hat anchor, a mask over its
// face. Each is a child of the bone it rides on, so it follows the figure's animation and ragdoll.
#pragma once

#include "engine/base/Math.h"

class GameObject;
class Humanoid;

namespace HumanoidDressing {

/// A gun held forward in the right hand; nullptr when the figure has no right hand.
GameObject* AddGun(Humanoid& figure, const Color& color = {0.12f, 0.12f, 0.14f, 1});
/// A flat round cap on the head; nullptr when the figure has no hat anchor.
GameObject* AddCap(Humanoid& figure, const Color& color);
/// A mask over the face with a ring drawn on it; nullptr when the figure has no head.
GameObject* AddMask(Humanoid& figure, const Color& color, const Color& ringColor);

}  // namespace HumanoidDressing
