// Everybody on the maze: the spot sets, the stab's reach, the player, the bot hunters and survivors with
// their managers, and the keys.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "games/common/SceneInstance.h"
#include "games/game19/Game19Def.h"

#include <optional>
#include <utility>
#include <vector>

class Animator;
class Collider;
class GameObject;
class Humanoid;
class Joystick;
class NavMeshAgent;
class Rigidbody;
class Text;
class Image;

namespace Game19 {

/// Layer of the maze's walls and doors: the only thing a stab's ray can hit.
inline constexpr int kWallLayer = 10;

/// A set of spots on the map; a spot taken stays busy until returned.
class TargetPoints {
public:
    struct Point {
        Vector3 position{0, 0, 0};
        bool isBusy = false;
    };
    void Init(const std::vector<Vector3>& positions);
    /// Stirs the first half of the order: point i swaps with one drawn from i + 1 to n - 1.
    void Shuffle();
    /// The first free point in the current order, now taken; none (with the line "All points are busy")
    /// when every point is taken.
    std::optional<std::pair<int, Vector3>> GetPos();
    /// Frees the point at `index`; an index outside the set is ignored.
    void Return(int index);
    const std::vector<Point>& points() const { return _points; }

private:
    std::vector<Point> _points;
};

/// The knife's reach: within `detectRadius`, inside the cone of `detectAngle` degrees about the body's
/// forward, and no wall between.
struct Detecting {
    Detecting() = default;
    Detecting(float radius, Transform* owner, float angle = 60) : detectAngle(angle), detectRadius(radius), body(owner) {}
    float detectAngle = 60;
    float detectRadius = 3;
    Transform* body = nullptr;
    float distance = 0;
    float angleByForward = 0;
    bool CheckInFieldOfView(const Vector3& pos);
};

/// Anything a hunter can kill.
class ISurvivor {
public:
    virtual ~ISurvivor() = default;
    virtual bool IsDead() const = 0;
    virtual void TakeDamage() = 0;
    virtual Vector3 GetPosition() const = 0;
};

/// The body of the player or of a bot: its figure, outfit, agent and the lying down of a death.
class CharacterMovement : public Component {
public:
    Humanoid* humanoid = nullptr;
    Animator* animator = nullptr;
    NavMeshAgent* agent = nullptr;
    Collider* coll = nullptr;
    Rigidbody* rb = nullptr;
    /// The knife in the hand, shown while hunting.
    GameObject* knife = nullptr;
    /// The arrival watch: raised once when the agent reaches its destination.
    bool watching = false;
    Vector3 targetPos{0, 0, 0};

    void SetDestination(const Vector3& point);
    bool HasReachedDestination() const;
    void StopMove();
    /// Blue for a survivor, red for a hunter; the knife follows red.
    void SetClothes(bool isBlue, const TeamsDef& teams);
    void AnimRunNormal(bool run);
    void AnimAttack();
    /// Laid down where it stands: agent and collider off.
    void Die();
    /// Dropped into a hole: sinks out of sight.
    void Fall();
    /// Stood up again.
    void Live();
    bool falling() const { return _falling; }
    void IncreaseSpeed(float ratio);

protected:
    void Update() override;

private:
    bool _falling = false;
};

class SurvivorManager;
class HunterManager;

/// One stab: swung at a target, landing `stabDelay` seconds later if the target is still alive and the
/// level undecided.
struct Stab {
    ISurvivor* target = nullptr;
    double landsAt = -1;
    double lastSwing = -1e9;
};

/// A bot survivor: roams between spots of its set.
class SurvivorController : public Component, public ISurvivor {
public:
    CharacterMovement* characterMovement = nullptr;
    SurvivorManager* manager = nullptr;
    int targetIndex = -1;
    bool isDead = false;
    bool roaming = false;

    bool IsDead() const override { return isDead; }
    void TakeDamage() override;
    Vector3 GetPosition() const override;
    bool IsActive() const { return !isDead; }
    void StartPos();
    void SetTarget();
};

class SurvivorManager : public SceneSingleton<SurvivorManager> {
public:
    std::vector<SurvivorController*> survivors;
    std::vector<SurvivorController*> activeSurvivors;
    TargetPoints targetPoints;
    int amount = 0;

    void Init();
    /// One survivor fewer when the player is one.
    void Setup(bool findKey);
    void StartPos();
    void Play(const TeamsDef& teams);
    void Run();
    /// The nearest living active survivor, or none.
    SurvivorController* GetNearest(const Vector3& pos) const;
    int alive() const;
};

/// A bot hunter: chases the nearest survivor (the player only when strictly nearer, or when no bot
/// survivor is left) and stabs when close.
class HunterController : public Component {
public:
    CharacterMovement* characterMovement = nullptr;
    HunterManager* manager = nullptr;
    Detecting detecting;
    float attackRadius = 1;
    float delayAttack = 2;
    float stabDelay = 0.5f;
    ISurvivor* survivor = nullptr;
    bool isHunting = false;
    bool isFinish = false;
    Stab stab;
    /// Kills landed (for tests and the survivor count).
    int kills = 0;

    void GetNewTarget();
    void RandomMove();

protected:
    void Update() override;
};

class PlayerController;

class HunterManager : public SceneSingleton<HunterManager> {
public:
    std::vector<HunterController*> hunters;
    std::vector<HunterController*> activeHunters;
    TargetPoints targetPoints;
    SurvivorManager* survivorManager = nullptr;
    PlayerController* playerController = nullptr;

    void Init();
    /// One hunter fewer when the player is one.
    void Setup(bool findKey);
    void Play(const TeamsDef& teams);
    /// The nearest living bot survivor; the player instead when alive, not hunting, and strictly nearer,
    /// or when no bot survivor is left.
    ISurvivor* GetSurvivorNearest(const Vector3& pos) const;
    void SetFinish(bool finish);
    /// A bot hunter's stab landed.
    void OnKill();
};

/// A key on the map.
class Key : public Component {
public:
    GameObject* key = nullptr;
    bool IsActive() const;
    void SetActive(bool active);
    Vector3 GetPosition() const;

protected:
    void Update() override;
};

class KeyManager : public SceneSingleton<KeyManager> {
public:
    std::vector<Key*> keys;
    TargetPoints targetPoints;
    /// Shows `amount` keys on free spots of the set (each spot stays taken).
    void ShowKeys(int amount);
};

/// The player: steered by the stick; as survivor picks up keys, as hunter stabs the nearest survivor.
class PlayerController : public SceneSingleton<PlayerController>, public ISurvivor {
public:
    CharacterMovement* characterMovement = nullptr;
    Joystick* joystick = nullptr;
    /// The keys view's images (black until taken) and the survivors' count.
    std::vector<Image*> keyImages;
    GameObject* keyView = nullptr;
    Text* remainingText = nullptr;
    GameObject* remainingView = nullptr;
    TeamsDef teams;
    FlowDef flow;
    std::string remainingLabel;
    float moveSpeed = 5.5f;
    bool isActive = false;
    bool isHunting = false;
    bool isDead = false;
    bool fellInHole = false;
    /// The hole's revive point, kept for the revive.
    Vector3 revivePoint{0, 0, 0};
    int keysCollected = 0;
    int remaining = 0;
    Stab stab;
    int kills = 0;
    int deaths = 0;

    bool IsDead() const override { return isDead; }
    void TakeDamage() override;
    Vector3 GetPosition() const override;
    void SetActive(bool active);
    void SetHunting(bool hunting);
    void Play(int survivorsAmount);
    void Revive();
    void IncreaseSpeed(float ratio);
    /// A survivor fewer on the count (never below 0).
    void KillCallback();
    void ShowRemaining();

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    void Attack(ISurvivor* target);
    void FallInHole(const Vector3& holeCentre);
    void Win();
    void Lose();
    Vector3 _velocity{0, 0, 0};
    double _loseAt = -1;
};

/// A swing at `target` unless the last was under `delayAttack` seconds ago; it will land `stabDelay`
/// seconds later only if the target is alive and in the knife's reach now.
void Swing(Stab& stab, CharacterMovement& body, Detecting& detecting, ISurvivor* target, float delayAttack,
           float stabDelay);
/// Lands a due stab: only on a target still alive while the level is undecided. True when it killed.
bool Land(Stab& stab);

}  // namespace Game19
