// The doll game's screen: light indicators, the clock, the intro and play panels, the win effect.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "games/common/LevelClock.h"
#include "games/common/SceneInstance.h"

class Text;

namespace Game1 {

class PlayerController;

/// The first screen created in the scene; a second one does not replace it.
class UiManager : public SceneSingleton<UiManager> {
public:
    static UiManager* instance() { return I(); }

    GameObject* red = nullptr;
    GameObject* green = nullptr;
    GameObject* startpanel = nullptr;
    GameObject* gameplaypanel = nullptr;
    GameObject* wineffet = nullptr;
    Text* timershow = nullptr;
    /// Seconds left on the clock (50 unless the scene sets another value).
    LevelClock _clock{50};
    float timeCountDown() const { return _clock.remaining(); }
    bool isStartGame = false;
    /// Template of the blood splash left where someone was shot.
    PrefabBuilder bloodeefect;
    /// The blinking red overlay of a red light.
    GameObject* _redWarning = nullptr;
    PlayerController* _playerController = nullptr;

    /// Play starts: the intro sound stops, the clock and the phases run, the play panel shows.
    void btnstart();
    /// A revive gives the clock 10 more seconds (from 0 if it had run out).
    void OnRevive();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowClock();
    ConnectionList listeners_;
};

}  // namespace Game1
