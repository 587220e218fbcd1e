// What mini-games call to dress their figures: the player in the equipped skin, crowds in random ones.
#pragma once

#include "engine/base/Math.h"

#include <cstdint>

class CharacterSkin;
class Humanoid;
class RandomHat;

namespace SkinKit {

/// The figure's skin component, added when missing (groups from the catalogue).
CharacterSkin* SkinOf(Humanoid* figure);
/// The player's figure: wears the equipped skin now and each newly equipped one; its hat shows the skin
/// previewed in the shop until the shop closes. Null for a null figure.
CharacterSkin* DressPlayer(Humanoid* figure);
/// A random catalogue skin, put on when the figure first runs (at once if it already ran).
CharacterSkin* DressRandom(Humanoid* figure);
/// A fixed catalogue skin, now; the figure keeps it when it first runs.
CharacterSkin* Dress(Humanoid* figure, int32_t id);
/// Every hat under the figure's hat anchor with a RandomHat and a CharacterHat: nine figures in ten get a
/// random one when they first run (for characters that wear no skin).
RandomHat* AddRandomHats(Humanoid* figure, const Color& main, const Color& accent);

}  // namespace SkinKit
