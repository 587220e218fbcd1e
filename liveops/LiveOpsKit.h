// Builds the rating prompts, the update popup and the no-connection screen, and puts them on "Services".
#pragma once

#include "liveops/LiveOpsLayout.h"

#include <string>

class GameObject;
class InAppUpdateManager;
class PanelNoInternet;
class PanelRating;
class RateManager;
class Transform;
struct ResultLayoutDef;

namespace LiveOpsKit {

// Drawing order over the game's screens (the scene-transition cover draws at 1000, above them all).
inline constexpr int kRatePromptOrder = 600;
inline constexpr int kUpdatePopupOrder = 700;
inline constexpr int kNoInternetOrder = 800;

// Names tests and autopilots press.
inline constexpr const char* kStarButton = "RateStar_";  // + 1..5
inline constexpr const char* kBackdrop = "RateBackdrop";
inline constexpr const char* kUpdateButton = "UpdatePopup_Update";
inline constexpr const char* kWifiButton = "PanelNoInternet_Ok";

/// The prompt's own canvas (hidden) under `parent` (a root canvas when null), and its `RateManager` on a
/// new object `host` under `parent`, wired and awake.
RateManager* BuildRatePrompt(Transform* parent, const LiveOpsLayoutDef& def, const ResultLayoutDef& look);
/// The update popup's canvas (hidden) and its manager, attached to `RemoteConfigControl::OnFetchDone`.
InAppUpdateManager* BuildUpdatePopup(Transform* parent, const LiveOpsLayoutDef& def, const ResultLayoutDef& look);
/// The no-connection screen (hidden) and the component that polls reachability.
PanelNoInternet* BuildNoInternet(Transform* parent, const LiveOpsLayoutDef& def, const ResultLayoutDef& look);
/// The second rating panel with `InAppReview` on the same canvas (hidden until shown).
PanelRating* BuildPanelRating(Transform* parent, const LiveOpsLayoutDef& def, const ResultLayoutDef& look);

}  // namespace LiveOpsKit

namespace liveops {
/// For the app, before the start-up hooks run: puts the reminders (`NotificationHelper`,
/// `NotificationManager`), the rating prompt, the update check and the no-connection screen on the
/// "Services" object, after the managers already there. Registering twice adds them once.
void RegisterPhoneScreens();
}  // namespace liveops
