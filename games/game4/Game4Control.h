// The marbles game's controller: the layout, the hole's counts, the camera poses and the end sequences.
#pragma once

#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"
#include "games/game4/Game4Def.h"

#include <functional>
#include <string>
#include <vector>

class GameObject;
class Transform;

namespace Game4 {

class Ball;
class BotController;
class CameraControl;
class EnemyController;
class InputThrowBall;
class PanelInGame;
class PlayerControl;

class Game4Control : public SceneSingleton<Game4Control, MiniGameControl> {
public:
    enum class CameraPosType { Start = 0, Play = 1, Win = 2, Lose = 3 };

    std::vector<GameLevel> _allLevels;
    PlayerControl* _playerControl = nullptr;
    BotController* _botController = nullptr;
    EnemyController* _enemyController = nullptr;
    Transform* _posHole = nullptr;
    /// Makes one pre-placed opponent ball at a world point.
    std::function<Ball*(const Vector3& at)> _makeEnemyBall;
    Vector2 _randomPosEnemyX{-0.8f, 0.8f};
    Vector2 _randomPosEnemyZ{0.5f, 1.2f};
    /// The pose objects, by CameraPosType.
    std::vector<Transform*> camPositions;
    InputThrowBall* inputThrowBall = nullptr;
    CameraControl* _cameraControl = nullptr;
    float _blendSeconds = 0.8f;
    /// Longest wait, once the last throw came to rest, for every ball on the field to rest.
    float _settleLimit = 8;
    SequenceDef _sequence;

    GameLevel _gameLevel;
    Game4::PanelInGame* MyPanelInGame = nullptr;
    int PlayerBallInGoal = 0;
    int EnemyBallInGoal = 0;

    static constexpr const char* kStageKey = "LEVEL_GAME_4";

    std::string GetGameName() override { return "4_ThrowBall"; }
    void SetCamPos(CameraPosType type);
    /// Every ball thrown: the result is read once all of them rest.
    void EndGame();
    /// The layout's pre-placed opponent balls: the first `EnemyBallInGoal` in the hole, the rest near it.
    void CreteEnemyBall();
    /// A ball entered (+1) or left (-1) the hole.
    void BallInHole(const Ball& ball, int delta);
    /// Every ball made in this scene, in order.
    void AddBall(Ball* ball) { _balls.push_back(ball); }
    const std::vector<Ball*>& balls() const { return _balls; }
    int levelIndex() const { return _levelIndex; }
    /// The result is being waited for or has been read.
    bool ending() const { return _ending; }

protected:
    void OnInit() override;
    void OnActive() override;
    void OnGameWin() override;

private:
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    Routine WaitForRest();
    bool AllSettled() const;

    std::vector<Ball*> _balls;
    int _levelIndex = 0;
    bool _activated = false;
    bool _ending = false;
};

}  // namespace Game4
