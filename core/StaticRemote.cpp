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

void GameConfig::LoadLevelFromRemote() {
    // A list that cannot be used must not be played in part: the stored level would then point past it or
    // at a scene that does not exist, and the player would loop the first levels.
    if (!ApplyLevelList(RemoteConfigControl::GetString(EnumRemoteVariable::list_level_index)))
        PlayAuthoredList();
}
