// The pick of both table challenges: a ray from the main camera through a new touch on the screen.
#pragma once

#include <cstdint>

class Transform;

namespace Game16 {

/// The object of `layerMask` under a finger that touched the screen this frame, or null.
Transform* PickUnderNewTouch(uint32_t layerMask);

}  // namespace Game16
