// Who is holding the game still: every pause is a named hold on time scale 0, lifted only by its owner.
#pragma once

#include <string>
#include <string_view>

/// The consent form, a full-screen advertisement, the revive offer and the no-connection screen each
/// pause the game for their own reasons and at their own times. A hold sets the time scale to 0; the
/// scale returns to 1 only when the last hold is released, so one screen closing never resumes a game
/// that another still holds. Holds are reset with every engine. Main thread only.
namespace GamePause {

/// Well-known holders.
inline constexpr std::string_view kConsent = "consent";
inline constexpr std::string_view kFullScreenAd = "full-screen ad";
inline constexpr std::string_view kReviveOffer = "revive offer";
inline constexpr std::string_view kNoConnection = "no connection";

/// Pauses the game for `who` (holding twice is one hold).
void Hold(std::string_view who);
/// Lifts `who`'s hold; the time scale becomes 1 when no other hold remains. Releasing a hold never taken
/// changes nothing.
void Release(std::string_view who);
bool IsHeld();
bool IsHeldBy(std::string_view who);
/// The holders, comma separated, for diagnostics.
std::string Holders();

}  // namespace GamePause
