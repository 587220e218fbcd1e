// The authored tuning of the rooms game: the rounds' group sizes and timing, the hall with its ring of
// rooms, the contestants, the player, the camera, the light and the scene's colours and texts.
#pragma once

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;
class StageJson;

namespace Game15 {

/// Rooms round the hall, and the degrees between two of them (the stopping angle maps to a room by it).
inline constexpr int kRoomCount = 32;
inline constexpr float kRoomStep = 11.25f;

struct RoundsDef {
    /// The group size called in each round, in order; its length is the number of rounds. Every size
    /// is 1 or more; a list that breaks this is refused at load for the built-in one.
    std::vector<int> mingles{4, 3, 2};
    /// Seconds per full turn of the rotation.
    float speed = 5;
    /// Seconds the player has to reach a room once released.
    float runTime = 10;
    /// Rooms by the stopping point that receive planned head counts.
    int specialRoomCount = 8;
    /// Contestants shot a frame when a round is judged (the player is shot at once).
    int shotsPerFrame = 3;
};

/// The round hall (metres): a floor disc, the turning platform in its middle, and 32 rooms whose doorways
/// open onto the hall at `hallRadius`.
struct HallDef {
    float hallRadius = 16;
    float roomDepth = 5;
    float wallThickness = 0.3f;
    float wallHeight = 2.2f;
    float doorWidth = 2.4f;
    float platformRadius = 7;
    /// The navigation area index the doorways are baked with (switched off while the doors are shut).
    int doorArea = 3;
    /// Where contestants may stand in a room: (across, along) in metres from the room's middle, across
    /// positive clockwise seen from above, along positive outwards.
    std::vector<Vector3> roomSlots{{-0.75f, 0, -0.6f}, {0.75f, 0, -0.6f}, {-0.85f, 0, 0.6f},
                                   {0.85f, 0, 0.6f},   {-0.9f, 0, 1.7f},  {0.9f, 0, 1.7f}};
};

struct ActorsDef {
    int contestants = 30;
    /// The contestants' start places: rings round the middle, `ringSpacing` metres apart from
    /// `firstRing`, `perMetre` places per metre of ring.
    float firstRing = 2.5f;
    float ringSpacing = 1.4f;
    float perMetre = 0.55f;
    Vector3 startPos{0, 0, 0};
    /// Metres a second, and the turn rate of the player's steering.
    float playerSpeed = 5.5f;
    float botSpeed = 4.5f;
    float rotationSpeed = 10;
    float agentRadius = 0.35f;
    /// Wandering: the radius round the middle and the pause between two walks (s).
    float moveRadius = 10;
    float idleTime = 2;
    /// The annulus (m) where a contestant is placed when no start place is left.
    float innerRadiusPos = 3;
    float outerRadiusPos = 12;
    /// Each speed booster and the revive multiply the player's speed by 1 + this.
    float increaseValue = 0.15f;
};

struct SceneDef {
    /// The camera: the overview of the hall, and the offsets from the player while playing and inside a
    /// room (looking at the player).
    Vector3 camStart{0, 14, -15};
    Vector3 camPlay{0, 23, -13};
    Vector3 camRoom{0, 15, -8};
    float fieldOfView = 55;
    float blendTime = 0.5f;
    Color floorColor{0.86f, 0.78f, 0.88f, 1};
    Color platformColor{0.96f, 0.62f, 0.72f, 1};
    Color pointerColor{0.98f, 0.86f, 0.30f, 1};
    Color wallColor{0.40f, 0.62f, 0.86f, 1};
    Color roomFloorColor{0.95f, 0.92f, 0.84f, 1};
    Color doorColor{0.85f, 0.25f, 0.32f, 1};
    Color skyColor{0.16f, 0.12f, 0.22f, 1};
    Color playerTop{0.16f, 0.55f, 0.45f, 1};
    /// The hall light pulses between these while the countdown runs, `lightDuration` s each way.
    Color grayColor{0.55f, 0.55f, 0.58f, 1};
    Color redColor{1.0f, 0.30f, 0.30f, 1};
    float lightDuration = 0.5f;
    /// Seconds of the black flash each way.
    float blackFlashTime = 0.35f;
    std::string title = "MINGLE";
    std::string callText = "GET INTO GROUPS OF ";
    std::string passText = "PASS";
    std::string tutText = "RUN INTO A ROOM";
};

struct Game15Def {
    RoundsDef rounds;
    HallDef hall;
    ActorsDef actors;
    SceneDef scene;

    /// assets/games/game15/mingle.json; missing values keep these defaults, bad ones warn, and a list of
    /// group sizes that is empty or holds a size below 1 is replaced by the built-in one.
    static Game15Def Load();
    static Game15Def Read(const StageJson& data);
    static Game15Def& Current();
    static constexpr const char* kFile = "games/game15/mingle.json";
};

void Fields(Game15Def& d, FieldVisitor& v);

}  // namespace Game15
