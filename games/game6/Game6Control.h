// The run-and-slap game's controller: the start, the duel's preparation and resumption, and the end
// sequences.
#pragma once

#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"
#include "games/game6/Game6Def.h"

#include <string>

class GameObject;
class Transform;

namespace Game6 {

class CameraControl;
class EnemyControl;
class PanelInGame;
class PlayerControl;

class Game6Control : public SceneSingleton<Game6Control, MiniGameControl> {
public:
    /// Holder of the in-game native advertisement, switched on when the duel begins.
    GameObject* _nativeAdsContainer = nullptr;
    PlayerControl* _playerControl = nullptr;
    EnemyControl* _enemyControl = nullptr;
    Transform* _enemyFightPoint = nullptr;
    CameraControl* _cameraControl = nullptr;
    Game6::PanelInGame* MyPanelInGame = nullptr;
    /// Duel input and rhythm are halted.
    bool FightStop = false;
    float _cameraDelay = 0.75f;
    float _fightMoveSeconds = 1.5f;
    float _fightTurnSeconds = 1.85f;
    /// Seconds of the blend from the home shot to following the runner.
    float _homeBlendSeconds = 0.8f;
    SequenceDef _sequence;

    std::string GetGameName() override { return "6_RunAndSlap"; }
    void PrepareFight();
    /// Both sides ready again after a finishing slap the receiver survived.
    void ResumeDuel();
    /// The duel has begun (both sides took their places and the camera arrived).
    bool dueling() const { return _dueling; }

protected:
    void OnInit() override;
    void OnActive() override;

private:
    Routine IE_PrepareFight();
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    bool _activated = false;
    bool _dueling = false;
};

}  // namespace Game6
