// The authored tuning of hide and seek: the yard and its cover, the seekers and hiders, speeds, the round
// clock, the view cones and the camera poses.
#pragma once

#include "engine/base/Math.h"
#include "games/common/FieldOfView.h"

#include <string>
#include <vector>

class FieldVisitor;

namespace Game14 {

/// A block of cover: its centre on the ground (y is ignored) and its size, world units.
struct ObstacleDef {
    Vector3 centre{0, 0, 0};
    Vector3 size{2, 2, 2};
};

struct YardDef {
    /// The walkable square is x and z in [-halfSize, halfSize], world units.
    float halfSize = 18;
    /// Height and thickness of the fence round it.
    float wallHeight = 1.6f;
    float wallThickness = 0.6f;
    Color groundColor{0.55f, 0.78f, 0.45f, 1};
    Color wallColor{0.93f, 0.86f, 0.72f, 1};
    Color obstacleColor{0.85f, 0.45f, 0.32f, 1};
    Color skyColor{0.62f, 0.80f, 0.95f, 1};
    std::vector<ObstacleDef> obstacles;
};

struct SeekerDef {
    Vector3 position{0, 0, 0};
    /// Degrees about y; 0 faces +z.
    float yaw = 0;
    /// Steps of the count (each 2 s of game time).
    float timeAction = 3;
    /// Uniform scale while seeking.
    float scaleTarget = 1.5f;
};

struct AgentDef {
    /// Metres per second on the navigation mesh.
    float speed = 3.2f;
    float angularSpeed = 360;
    float acceleration = 12;
    /// How far a wanderer picks its next point on x and z, world units.
    float walkPointRange = 9;
};

struct CameraDef {
    float fieldOfView = 55;
    /// The pose the camera jumps to when it first runs, and the intro it then moves to in 0.5 s.
    Vector3 defaultPosition{0, 40, -30};
    Vector3 defaultLookAt{0, 0, 0};
    Vector3 introPosition{0, 30, -24};
    Vector3 introLookAt{0, 0, 0};
    /// From the player to the camera while following, and the pitch it looks down with (degrees).
    Vector3 followOffset{0, 16, -10.5f};
    float followPitch = 56;
    /// Fraction of the gap closed per second (times the frame time, clamped to 1).
    float speedFollow = 5;
    /// Seconds of the move to the play pose when the round starts.
    float startSeconds = 0.5f;
    /// From the player to the win pose (looking back at its face) and to the lose pose.
    Vector3 winOffset{0, 3.2f, -4.5f};
    Vector3 loseOffset{0, 9, -7};
    float endSeconds = 0.5f;
};

struct TextsDef {
    std::string title = "HIDE AND SEEK";
    std::string hint = "HIDE BEHIND THE BLOCKS!";
    Color cageColor{0.25f, 0.25f, 0.3f, 1};
    Color pointColor{1, 0.2f, 0.2f, 1};
};

struct Game14Def {
    /// Seconds on the round clock, counted from the end of a seeker's count.
    float playTime = 60;

    /// Metres per second at any stick deflection.
    float moveSpeed = 5.5f;
    /// Turn rate: the rotation closes this fraction of the gap per second.
    float rotationSpeed = 12;
    /// Seconds a revived player cannot be caught.
    float timeProtected = 3;
    Vector3 playerStart{0, 0, -4};
    int playerNumber = 1;

    std::vector<SeekerDef> seekers;
    /// Where the computer hiders stand at the start.
    std::vector<Vector3> hiders;
    AgentDef agent;
    /// Every character's cone; a seeker's looks once its count ends.
    ViewConeDef viewCone{.angle = 90,
                         .radius = 7,
                         .resolution = 0.25f,
                         .edgeDistanceThreshold = 0.5f,
                         .edgeResolveIterations = 3,
                         .height = 0.08f,
                         .color = {1, 0.92f, 0.25f, 0.33f}};
    YardDef yard;
    CameraDef camera;
    TextsDef texts;
    /// The speed boosters' gain, before the level and in it.
    float boosterIncreaseValue = 0.15f;

    /// assets/games/game14/hideandseek.json; missing values keep these defaults, bad ones warn.
    static Game14Def Load();
    /// The definition read once per engine (tests may change it before building the scene).
    static Game14Def& Current();
    static constexpr const char* kFile = "games/game14/hideandseek.json";
};

/// The keys of the file, one per member above, with their ranges.
void Fields(Game14Def& d, FieldVisitor& v);

}  // namespace Game14
