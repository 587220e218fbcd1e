// Builds the revive offer into a game scene's canvas.
#pragma once

class Transform;
class UIButtonRevive;
struct ResultLayoutDef;

namespace ReviveKit {

/// Sort order of the offer's own canvas: above a game's screens, below the scene transition layer.
inline constexpr int kSortingOrder = 500;

/// The offer (hidden until the first loss) as the last child of `canvas`: a dimming veil, a card with
/// "REVIVE?", a ring and the seconds left, the accept button "PanelRevive_Accept" and the decline button
/// "PanelRevive_Nothanks". Add it after the canvas's other screens so it covers them; with a null
/// `canvas` it gets its own, sorted above the game's screens. Layout from assets/result/layout.json.
UIButtonRevive* AddReviveOffer(Transform* canvas);
UIButtonRevive* AddReviveOffer(Transform* canvas, const ResultLayoutDef& layout);

}  // namespace ReviveKit
