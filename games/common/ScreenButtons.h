// Object names of the buttons on the screens around a level, which the autopilot presses like a finger.
#pragma once

#include <array>
#include <string_view>

/// The revive and result buttons are named after the placements they report, so a name is the same in
/// analytics and in the scene. Lists are in order of preference: the first one shown is pressed.
namespace ScreenButtons {

/// The start button of a level's home panel.
inline constexpr std::array<std::string_view, 1> kStart = {"ButtonStart"};

/// The revive offer: accept (a rewarded advertisement) or decline.
inline constexpr std::string_view kReviveAccept = "PanelRevive_Accept";
inline constexpr std::string_view kReviveDecline = "PanelRevive_Nothanks";

/// The rating prompt over the result screen (paid users, once per install): five stars close it.
inline constexpr std::string_view kRateFiveStars = "RateStar_5";

/// After a win: take the plain reward and move on; after the last level the final panel's claim.
inline constexpr std::array<std::string_view, 2> kMoveOn = {"PanelWin_ClaimDefault",
                                                            "PanelFinal_ClaimDefault"};

/// After a loss: play the same level again; the second is the variant that only offers moving on.
inline constexpr std::array<std::string_view, 3> kRetry = {"PanelLose_Retry", "PanelLose_LoseIt",
                                                           "PanelFinal_ClaimDefault"};

}  // namespace ScreenButtons
