// Null-checked calls into the sound, haptic and game-flow managers.
#include "games/common/Feedback.h"

#include "core/GameMaster.h"
#include "core/result/UIButtonRevive.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/HapticManager.h"
#include "gameplay/SoundManager.h"
#include "gameplay/SoundManagerByString.h"

#include <utility>

namespace Feedback {

// Forwards calls to the scene's managers, fetching each one at the moment of the call and skipping
// it when there is none. Feedback covers sound, haptics and the win effect; Flow reads and
// advances the game state. No state is kept here: the buzz timer and the revive connection belong
// to the caller.
void Sfx(CategorySound sound, int id) {
    if (SoundManager* s = SoundManager::I()) s->PlaySoundFX(sound, id);
}

void Music(CategorySound track) {
    if (SoundManager* s = SoundManager::I()) s->PlayMusicMX(track);
}

void StopMusic() {
    if (SoundManager* s = SoundManager::I()) s->StopMusic();
}

void Named(const std::string& name) {
    if (SoundManagerByString* s = SoundManagerByString::I()) s->Play(name);
}

void Named(const std::string& name, float pitch) {
    if (SoundManagerByString* s = SoundManagerByString::I()) s->sPlay(name, pitch);
}

void StopNamed(const std::string& name) {
    if (SoundManagerByString* s = SoundManagerByString::I()) s->stop(name);
}

void Haptic(HapticTypes type) {
    if (HapticManager* h = HapticManager::I()) h->PlayHaptic(type);
}

void HapticEvery(HapticTypes type, float interval, double& last) {
    if (Time::time - last < interval) return;
    last = Time::time;
    Haptic(type);
}

void ShowWinEffect(const Component* camera) {
    if (!camera || camera->transform()->childCount() == 0) return;
    camera->transform()->GetChild(0)->gameObject()->SetActive(true);
}

}  // namespace Feedback

namespace Flow {

bool Playing() {
    const GameMaster* gm = GameMaster::I();
    return gm && gm->TypeStateGame == TypeStateGame::Playing;
}

void Start() {
    if (GameMaster* gm = GameMaster::I()) gm->StartGame();
}

void Win() {
    if (GameMaster* gm = GameMaster::I()) gm->GameWin();
}

void LoadResult() {
    if (GameMaster* gm = GameMaster::I()) gm->LoadResult();
}

// The offer is looked up once, at this call; one that appears later is not connected.
Connection OnReviveGranted(std::function<void()> handler) {
    UIButtonRevive* offer = UIButtonRevive::I();
    return offer ? offer->OnRevive.Connect(std::move(handler)) : Connection{};
}

}  // namespace Flow
