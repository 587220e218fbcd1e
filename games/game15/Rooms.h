// The ring of rooms round the hall: each room with its door, its inside volume, its head count and the
// places where contestants stand; the rotation whose stopping angle picks the special rooms; the manager
// that opens, shuts and judges them and plans their head counts.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"

#include <vector>

class Text;
class Transform;

namespace Game15 {

class CharacterMovement;

/// Everything a room or the hall can kill.
class ITakeDamage {
public:
    virtual void TakeDamage() = 0;
    /// Attaches the body to `source` (the room or the hall it died in).
    virtual void SourceAttack(Transform* source) = 0;

protected:
    ~ITakeDamage() = default;
};

/// A door: the panel that fills the doorway while shut, sliding down into the floor to open. Shut, its
/// doorway's navigation area is switched off, so no agent walks through (the mesh is not rebuilt).
class Door : public Component {
public:
    /// The panel (shown while not fully open) and the navigation area of the doorways.
    Transform* panel = nullptr;
    int doorArea = 3;
    /// Panel heights (local) when shut and open, and the seconds a slide takes.
    float shutY = 1.1f;
    float openY = -1.2f;
    float slideTime = 0.3f;

    void OpenDoor();
    void CloseDoor();
    bool shut() const { return shut_; }

protected:
    void Update() override;

private:
    bool shut_ = true;
};

/// One who can stand in a room: a body and its way of being killed.
struct Occupant {
    Transform* transform = nullptr;
    ITakeDamage* who = nullptr;
    CharacterMovement* body = nullptr;
    bool isPlayer = false;
    /// The room it stands in now, -1 for none.
    int room = -1;
};

class Room : public Component {
public:
    /// The player entered (true) or left (false) a room's volume.
    inline static StaticEvent<bool> OnPlayerInRoomEvent;

    int index = 0;
    Door* door = nullptr;
    /// The head count "n/t", and the label's place on the screen kept over the room.
    Text* amountText = nullptr;
    /// Standing places: (across, 0, along) metres from the room's middle in the room's frame.
    std::vector<Vector3> freeSlotBots;
    std::vector<Vector3> busySlotBots;
    std::vector<ITakeDamage*> characters;
    int numberOfPeople = 0;
    /// The inside (metres from the hall's middle, and half the opening angle in degrees): the trigger
    /// volume, which never reaches the doorway nor a neighbour.
    float innerRadius = 16;
    float outerRadius = 21;
    float halfAngle = 5;
    /// The volume counts who comes and goes (from the doors' opening to the next set-up).
    bool volumeOn = false;

    void Init();
    void Play();
    void OpenDoor();
    void CloseDoor();
    void MoveIn(Occupant& o);
    void MoveOut(Occupant& o);
    void UpdateAmountText();
    /// A free place in world space, now busy; with none free, the room's own position.
    Vector3 GetFreeSlotBot();
    /// Judges the room: a head count other than the call kills everybody inside.
    void EndGame();
    /// The ground point lies inside the room's volume.
    bool Contains(const Vector3& p) const;
};

/// The turning platform in the hall's middle: its yaw when it stops picks the start room.
class RoomRotation : public Component {
public:
    /// Turns by `turn` full turns about the vertical axis, from where it stands, in `time` seconds with an
    /// in-out sine ease.
    void Rotate(float turn, float time);
    void StopRotate();
    bool turning() const { return left_ > 0; }

protected:
    void Update() override;

private:
    float from_ = 0;
    float by_ = 0;
    float time_ = 0;
    float left_ = 0;
};

class RoomManager : public SceneSingleton<RoomManager> {
public:
    std::vector<Room*> rooms;
    RoomRotation* roomRotation = nullptr;
    int specialRoomCount = 8;
    std::vector<Room*> specialRooms;
    std::vector<int> botCountInSpecialRooms;
    /// The player and the contestants, watched by the rooms' volumes.
    std::vector<Occupant> occupants;

    /// Shots fired a frame: a judging that kills a whole crowd fires a volley over a few frames, so no
    /// frame hands more than this many bodies to physics.
    int shotsPerFrame = 3;

    /// The group size of the round, read by the rooms and views.
    inline static int targetMingle = 0;

    /// `who` is shot and its body attached to `source` (none when null): the player at once, contestants
    /// in the volley of the next frames.
    void Shoot(ITakeDamage* who, Transform* source, bool isPlayer = false);
    /// Shots still to be fired.
    int shotsPending() const { return static_cast<int>(shots_.size() - nextShot_); }
    void ReserveShots(size_t count) { shots_.reserve(count); }

    const std::vector<Room*>& SpecialRooms() const { return specialRooms; }
    const std::vector<int>& BotCountInSpecialRooms() const { return botCountInSpecialRooms; }

    void Init();
    void Play(int target);
    void StartRoom(float turn, float speed);
    void CloseDoor();
    void OpenDoor();
    void EndGame();
    void GetSpecialRoom();
    void GetBotCountInSpecialRooms(int target);
    void GetBotCountInSpecialRooms(int totalRoom, int target);

    /// The start room for a yaw in degrees: read in [0, 360), divided by the room step, clamped to the
    /// rooms, then rounded half to even (so 359.9 degrees is the last room, not the first).
    static int StartRoomIndex(float yawDegrees);
    /// `n` room indices round `s` among `count`: s, then n / 2 downwards, then the rest upwards, wrapping.
    static void GetRooms(int s, int n, int count, std::vector<int>& out);

protected:
    void Update() override;

private:
    struct Shot {
        ITakeDamage* who = nullptr;
        Transform* source = nullptr;
    };
    std::vector<int> picked_;
    std::vector<Shot> shots_;
    size_t nextShot_ = 0;
};

}  // namespace Game15
