// The one-liners every mini-game calls: a sound, the music, a buzz, and the game flow, each doing nothing
// when its manager is not in the scene (rule tests build scenes without them).
#pragma once

#include "engine/base/Event.h"
#include "gameplay/CategorySound.h"
#include "platform/Haptics.h"

#include <functional>
#include <string>

class Component;

namespace Feedback {

/// Plays the effect once on the first effect player (`id` 0) or the second.
void Sfx(CategorySound sound, int id = 0);
/// Starts the track from its beginning.
void Music(CategorySound track);
void StopMusic();
/// Plays the named sound of the scene's sound list ("win", "fire1"); at `pitch` when given.
void Named(const std::string& name);
void Named(const std::string& name, float pitch);
void StopNamed(const std::string& name);
void Haptic(HapticTypes type);
/// At most one buzz every `interval` seconds of game time; `last` is the caller's time of its last buzz.
void HapticEvery(HapticTypes type, float interval, double& last);
/// The win effect, the first child of the camera's object, switched on (nothing when there is none).
void ShowWinEffect(const Component* camera);

}  // namespace Feedback

namespace Flow {

/// A game flow exists and its state is Playing.
bool Playing();
/// `GameMaster::StartGame` when there is a game flow.
void Start();
/// `GameMaster::GameWin` when there is a game flow.
void Win();
/// `GameMaster::LoadResult` when there is a game flow.
void LoadResult();
/// Connects `handler` to the revive offer's granted revive; an empty connection when the scene has no
/// offer. The caller drops the connection when it dies.
Connection OnReviveGranted(std::function<void()> handler);

}  // namespace Flow
