// The figures in the hall: one body on the navigation mesh for the player and each contestant, the player
// steered by the stick, the contestants sent to planned places in rooms or wandering, and their manager.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "games/common/SceneInstance.h"
#include "games/game15/Rooms.h"

#include <vector>

class Animator;
class BloodPS;
class Collider;
class GameObject;
class Joystick;
class NavMeshAgent;
class RagdollControl;
class Rigidbody;

namespace Game15 {

/// A figure's body: its navigation agent, its animator, and its ragdoll and blood for the death.
class CharacterMovement : public Component {
public:
    NavMeshAgent* agent = nullptr;
    Animator* animator = nullptr;
    /// Built with the figure, so a death builds nothing.
    RagdollControl* ragdollControl = nullptr;
    Collider* coll = nullptr;
    Rigidbody* rb = nullptr;
    /// Where the blood shows.
    Transform* body = nullptr;
    GameObject* fxBlood = nullptr;
    BloodPS* bloodPS = nullptr;
    /// Ragdoll layer and the push (newtons, against the facing) that throws the body down.
    int ragdollLayer = 15;
    float pushForce = 200;
    Vector3 targetPos{0, 0, 0};

    NavMeshAgent* Agent() const { return agent; }
    /// Moves the agent by `offset` × its speed, kept on the mesh.
    void Move(const Vector3& offset);
    void SetDestination(const Vector3& point);
    /// Walks to the ground under `pos` (a ray straight down); without ground, stays.
    void MoveTarget(const Vector3& pos);
    void MoveTarget(Transform* target, const Vector3& offset);
    void Live();
    void Die();
    void AnimRunNormal(bool run);
    bool HasReachedDestination() const;
    void StopMove();
    void RandomDirection();
    void StartWaitStopMoveRoutine() { watching_ = true; }
    void StopWaitStopMoveRoutine() { watching_ = false; }
    void IncreaseSpeed(float increaseValue);
    void AnimVictory();
    void SetNav(bool active);
    /// Not killed since the last `Live`.
    bool alive() const { return alive_; }

protected:
    void Update() override;

private:
    bool watching_ = false;
    bool alive_ = true;
    bool running_ = false;
};

/// Wandering in the hall: a walk to a random mesh point round the middle, a pause, again.
class BotRandomMove : public Component {
public:
    CharacterMovement* characterMovement = nullptr;
    float moveRadius = 10;
    float idleTime = 2;
    bool isMoving = false;
    Vector3 targetPos{0, 0, 0};

    void MoveToRandomPosition();
    bool SetRandomPointOnNavMesh(const Vector3& origin, float radius, Vector3& target);
    void StartWaitAndMove() {
        running_ = true;
        idleLeft_ = -1;
    }
    void StopWaitAndMove() { running_ = false; }
    void Stop() { running_ = false; }

protected:
    void Update() override;

private:
    bool running_ = false;
    float idleLeft_ = -1;
};

/// The shots' sounds: "fire" now and "hit" a tenth of a second later, each 1 or 2.
struct ShotSound {
    float hitIn = -1;
    void Fire();
    void Tick(float dt);
};

/// A contestant.
class Bot : public Component, public ITakeDamage {
public:
    CharacterMovement* characterMovement = nullptr;
    BotRandomMove* botRandomMove = nullptr;
    bool isDied = false;

    bool IsDied() const { return isDied; }
    void Init(const Vector3& pos);
    void Play();
    void MoveToDestination(const Vector3& point);
    void MoveToDestination(Transform* target, const Vector3& offset);
    void RandomMove();
    void RandomDirection();
    /// Shot once: a body already dead takes no second kill.
    void TakeDamage() override;
    void SourceAttack(Transform* source) override;
    /// Shots taken (for tests: one a death).
    int shots() const { return shots_; }

protected:
    void Update() override;

private:
    ShotSound sound_;
    int shots_ = 0;
};

class BotManager : public SceneSingleton<BotManager> {
public:
    std::vector<Bot*> bots;
    RoomManager* roomManager = nullptr;
    Transform* hall = nullptr;
    float outerRadiusPos = 30;
    float innerRadiusPos = 8;
    /// The contestants' standing places at a round's start.
    std::vector<Vector3> freeSlotBots;
    std::vector<Vector3> busySlotBots;
    int totalBotInRooms = 0;
    std::vector<Bot*> aliveBots;
    std::vector<Bot*> botInRooms;
    std::vector<Bot*> botOutRooms;
    std::vector<Room*> roomsForBot;

    void Init();
    void Run();
    Vector3 GetFreeSlotBot();
    static Vector3 GetRandomPositionInAnnulus(const Vector3& center, float innerRadius, float outerRadius);
    void GetRoomsForBot();
    void SetDestinationBotForRoom();
    void EndGame();
    int AliveCount() const;
};

class PlayerController : public SceneSingleton<PlayerController>, public ITakeDamage {
public:
    CharacterMovement* characterMovement = nullptr;
    /// The hint shown while the player can move.
    GameObject* tut = nullptr;
    float rotationSpeed = 10;
    Ref<Joystick> joystick;
    /// The in-game speed offer, hidden once a boost is taken.
    GameObject* boosterSpeedInGame = nullptr;
    Transform* hall = nullptr;
    Vector3 startPos{0, 0, 0};

    bool isActive = false;
    bool inRoom = false;
    bool isDied = false;
    Vector3 targetDirection{0, 0, 1};

    bool IsDied() const { return isDied; }
    void Init();
    void SetActive(bool active);
    void ActiveBoosterSpeed(float increaseValue);
    void SetInRoom(bool in) { inRoom = in; }
    void EndGame();
    void Win();
    /// Shot once: a player already dead takes no second kill.
    void TakeDamage() override;
    void SourceAttack(Transform* source) override;
    int shots() const { return shots_; }

protected:
    void Update() override;

private:
    ShotSound sound_;
    int shots_ = 0;
};

}  // namespace Game15
