// The rope game's controller: lays out the queue, starts the rope, the countdown and the walk, shoots at
// the time-out, takes the boosters, revives the player, and runs the win and loss sequences.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"
#include "games/game18/Game18Def.h"

#include <string>

class Camera;

namespace Game18 {

class BotManager;
class Countdown;
class PlayerController;
class Rope;

/// The camera's poses, each relative to the player.
enum class CamType { Start = 0, Play = 1, Win = 2, Lose = 3 };

/// Eases the camera towards the pose of the current type around the player.
class CameraController : public SceneSingleton<CameraController> {
public:
    CameraDef def;
    Transform* target = nullptr;
    CamType type = CamType::Start;
    /// Jumps to the pose at once (the first frame).
    void Snap();

protected:
    void LateUpdate() override;

private:
    void Pose(Vector3& position, Vector3& look) const;
};

class Game18Control : public SceneSingleton<Game18Control, MiniGameControl> {
public:
    Rope* rope = nullptr;
    PlayerController* playerController = nullptr;
    Countdown* countdown = nullptr;
    BotManager* botManager = nullptr;
    CameraController* cameraController = nullptr;
    FlowDef flow;
    /// A speed or a shield booster was taken in this play.
    bool speedBooster = false;
    bool shieldBooster = false;

    std::string GetGameName() override { return "18_RopeJump"; }
    /// Restarts the countdown from what is left plus `moreSeconds` and stands the player up where it fell.
    void Revive() override;

    /// The countdown ran out: the player (unless finished) and every contestant still on the lane are shot.
    void TimeOut();
    /// The shield booster: the next strike only breaks the shield.
    void Shield();
    void IncreaseSpeed(float ratio);
    void SetCamera(CamType type);
    void ShowConfetti();
    /// The player's place in the queue drawn at initialisation.
    int playerIndex() const { return _playerIndex; }

protected:
    void OnInit() override;
    void OnActive() override;
    void OnReloadGame() override;

private:
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    bool _activated = false;
    int _playerIndex = 0;
};

}  // namespace Game18
