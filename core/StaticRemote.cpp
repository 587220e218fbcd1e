// The remote switches on Static and the remote level list: read from remote configuration on each call.
#include "core/GameConfig.h"
#include "core/Static.h"
#include "liveops/RemoteConfigControl.h"

bool Static::IsPassLevelWhenLose() {
    return RemoteConfigControl::GetBool(EnumRemoteVariable::IsPassLevelWhenLose);
}

bool Static::IsUseNewBoss() {
    return RemoteConfigControl::GetBool(EnumRemoteVariable::IsUseNewBoss);
}

namespace {
bool CanPlayLevelList(const RemoteValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr && GameConfig::CanPlay(*text);
}

// A fetched level list that names no mini-game of this build is not taken, nor stored for the next run:
// the list in force plays on.
const bool levelListChecked =
    (RemoteConfigControl::SetValueCheck(EnumRemoteVariable::list_level_index, CanPlayLevelList), true);
}  // namespace

void GameConfig::LoadLevelFromRemote() {
    // A list that cannot be used must not be played in part: the stored level would then point past it or
    // at a scene that does not exist, and the player would loop the first levels.
    if (!ApplyLevelList(RemoteConfigControl::GetString(EnumRemoteVariable::list_level_index)))
        PlayAuthoredList();
}
