// How each skin dresses the figure (tracksuit colours, plate number, hat), read from assets/skins/skins.json.
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The primitive hats built in code; None shows the figure's own hair.
enum class HatKind { None, Cap, Beanie, Bucket, Headband, Bow, Crown, TopHat, Horns, Halo };

/// One skin's look on the procedural figure.
struct SkinLook {
    int32_t id = 1000;
    Color top{0.18f, 0.62f, 0.42f, 1};
    Color trousers{0.18f, 0.62f, 0.42f, 1};
    /// Shoes, the hat's accents and the icon's trim.
    Color trim = Color::White();
    HatKind hat = HatKind::None;
    Color hatColor{0.18f, 0.62f, 0.42f, 1};
    /// Tracksuit number as written ("067"); the plates show it without leading zeros.
    std::string number = "456";

    /// The number for the figure's plates; -1 (blank plates) when the text holds no digits.
    int PlateNumber() const;
};

namespace SkinLooks {

/// Reads one entry of the "skins" array; malformed members keep their defaults with a warning each.
SkinLook FromJson(const Json& entry);
/// Every skin's look in catalogue order, read once per process; a built-in default skin when the file is
/// unreadable.
const std::vector<SkinLook>& All();
/// The look of a skin id, or null.
const SkinLook* Find(int32_t id);

/// The least distance (RGB, channels 0..1) between any tracksuit colour of a computer player and any of
/// the player's, so the player is not mistaken for one of them: "crowdMinColourDistance" of the file,
/// 0.35 when missing or out of 0..1.
float CrowdMinColourDistance();
/// Some tracksuit colour (top or trousers) of `a` lies nearer than `minDistance` to one of `b`'s.
bool ColoursNear(const SkinLook& a, const SkinLook& b, float minDistance);

/// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with channels 0..1; empty when malformed.
std::optional<Color> ParseColor(const Json& value);
/// "cap", "beanie", ..., "none"; empty for an unknown name.
std::optional<HatKind> ParseHat(std::string_view name);
std::string_view HatName(HatKind kind);

}  // namespace SkinLooks
