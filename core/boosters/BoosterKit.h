// Builds booster buttons for the scenes: pre-game tiles in the start screen's container, in-game tiles on
// a game's in-game panel.
#pragma once

#include "core/boosters/Booster.h"
#include "core/boosters/BoosterIngame.h"
#include "core/boosters/UIButtonBooster.h"
#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <map>
#include <string>
#include <utility>

class Transform;
class UIHolderBooster;

/// Look of a booster tile; canvas units of the 1080x1920 reference.
struct BoosterButtonDef {
    Vector2 size{250, 250};
    float cornerRadius = 54;
    float glyphFontSize = 112;
    float labelFontSize = 38;
    Color face{1.0f, 0.56f, 0.16f, 1};
    Color base{0.70f, 0.32f, 0.05f, 1};
    Color text = Color::White();
    Color adBadge{1.0f, 0.87f, 0.25f, 1};
    Color adBadgeText{0.23f, 0.18f, 0.0f, 1};
    /// Canvas units kept free at the bottom of the play screen for the banner strip (50 dp: 100 units at
    /// 540x960); in-game tiles stay above it.
    float playBottomInset = 100;
    /// The name a booster shows on its tile, by the booster's name ("IncreaseSpeed"), so its pre-game and
    /// in-game tiles read the same; a booster not listed shows the label its scene gives.
    std::map<std::string, std::string> labels;

    /// The authored label of `boosterName`, else `fallback`.
    const std::string& LabelFor(const std::string& boosterName, const std::string& fallback) const;

    /// From an asset; a missing or broken file, or a bad value, is logged and the default used.
    static BoosterButtonDef Load(const std::string& relative = "boosters/layout.json");
};

namespace BoosterKit {

/// Makes `container` the holder of the pre-game booster buttons (once).
UIHolderBooster* MakeHolder(Transform* container);

/// A tile named `name` under `parent`, centred `anchoredPosition` canvas units from the parent's centre:
/// glyph, label below it, and an "AD" tag. The glyph must be in DejaVu Sans, e.g. U+26A1 (speed),
/// U+25F7 (time), U+2665 (health), U+271A (more), U+2605 (power); others draw as an empty box.
Button* MakeTile(Transform* parent, const std::string& name, const std::string& glyph,
                 const std::string& label, Vector2 anchoredPosition, const BoosterButtonDef& def);

/// `anchoredPosition` (from the centre of a full-screen parent of the 1080x1920 reference) moved just as far
/// as needed for a tile, with its base and its badge, to lie inside the screen and above the banner strip.
Vector2 KeepInPlayArea(Vector2 anchoredPosition, const BoosterButtonDef& def);

/// Writes a tile's label (its caption).
void SetTileLabel(Button* tile, const std::string& label);

/// A pre-game booster of type T (derived from Booster, built from `args`) on a new tile "Booster_" + its
/// name in the holder `container`, with its UIButtonBooster; returns the booster. The tile reads the
/// authored label of the booster's name when there is one, else `label`.
template <class T, class... Args>
T* AddPreGameBooster(Transform* container, const std::string& glyph, const std::string& label,
                     Vector2 anchoredPosition, const BoosterButtonDef& def, Args&&... args) {
    MakeHolder(container);
    Button* tile = MakeTile(container, "Booster", glyph, label, anchoredPosition, def);
    T* booster = tile->gameObject()->AddComponent<T>(std::forward<Args>(args)...);
    tile->gameObject()->name = "Booster_" + booster->GetName();
    SetTileLabel(tile, def.LabelFor(booster->GetName(), label));
    tile->gameObject()->AddComponent<UIButtonBooster>();
    return booster;
}

/// An in-game booster of type T (derived from BoosterIngame, built from `args`) on a new tile
/// "BoosterIngame_" + name, labelled as its pre-game twin, kept inside the play area (`KeepInPlayArea`).
template <class T, class... Args>
T* AddInGameBooster(Transform* parent, const std::string& boosterName, const std::string& glyph,
                    const std::string& label, Vector2 anchoredPosition, const BoosterButtonDef& def,
                    Args&&... args) {
    Button* tile = MakeTile(parent, "BoosterIngame_" + boosterName, glyph, def.LabelFor(boosterName, label),
                            KeepInPlayArea(anchoredPosition, def), def);
    T* booster = tile->gameObject()->AddComponent<T>(std::forward<Args>(args)...);
    booster->_boosterName = boosterName;
    return booster;
}

}  // namespace BoosterKit
