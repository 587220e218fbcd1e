// The authored tuning of the escape: the compound and its walls, the staff, the guards and their patrol
// loops, the electric hazards, the van, speeds, the countdown and the camera.
#pragma once

#include "engine/base/Math.h"
#include "games/common/FieldOfView.h"

#include <string>
#include <vector>

class FieldVisitor;

namespace Game12 {

/// What a guard does in one step of its patrol loop.
enum class StateType { Idle = 0, Rotate = 1, MoveForward = 2, Fight = 3, Death = 4 };

/// One key of a turn's curve: at `time` (0..1 of the turn) the turn has done `value` (0..1) of its angle.
struct CurveKey {
    float time = 0;
    float value = 0;
};

/// The curve through `keys` (sorted by time) at `t`, piecewise linear, flat beyond the ends; t itself
/// without keys.
float EvaluateCurve(const std::vector<CurveKey>& keys, float t);

/// One step of a patrol loop.
struct StateConfigure {
    StateType type = StateType::Idle;
    bool idleInfinity = false;
    /// Seconds.
    float idleDuration = 1;
    /// World units a second, towards `moveForwarDestination` (x and z; y is ignored).
    float moveForwardSpeed = 1.5f;
    Vector3 moveForwarDestination{0, 0, 0};
    /// Degrees a second of a turn without a curve.
    float rotateSpeedTurn = 180;
    /// Seconds of a turn along the curve.
    float rotateDuration = 1;
    /// Degrees; positive turns clockwise seen from above.
    float rotateTargetAngle = 90;
    bool rotateRandomRotate = true;
    bool rotateClockwise = true;
    bool rotateUseCurve = false;
    std::vector<CurveKey> rotateCurveRotate{{0, 0}, {1, 1}};
};

struct GuardDef {
    Vector3 position{0, 0, 0};
    /// Degrees about y; 0 faces +z.
    float yaw = 0;
    /// World units and degrees of what the guard sees; its drawn cone is built from the same two.
    float detectRadius = 2;
    float detectAngle = 30;
    /// Body radius and striking distance, world units.
    float radius = 0.5f;
    std::vector<StateConfigure> loop;
};

/// An electric hazard (a box on the ground) and the button that switches it.
struct HazardDef {
    Vector3 centre{0, 0, 0};
    Vector3 size{4, 0.2f, 1};
    bool active = true;
    /// The button's centre on the ground and its radius, world units.
    Vector3 button{0, 0, 0};
    float buttonRadius = 0.6f;
};

struct WallDef {
    Vector3 centre{0, 0, 0};
    Vector3 size{1, 2, 1};
};

struct VanDef {
    /// The van body's centre on the ground; it faces -z, its door at `door`.
    Vector3 position{0, 0, 38};
    Vector3 size{3, 2.4f, 5};
    /// The door (where members run to) and the inside (where they jump).
    Vector3 door{0, 0, 35};
    Vector3 inside{0, 0, 37};
    /// Half extents on x and z of the zone in front of the door that the player reaches.
    Vector2 zoneHalf{1.6f, 1.2f};
    Vector3 zoneCentre{0, 0, 34.5f};
    float timeMoveMember = 1.5f;
    float timeJumpMember = 0.2f;
    float intervalMember = 0.5f;
    Color color{0.95f, 0.95f, 0.98f, 1};
    /// From the van to the win camera, and where it looks.
    Vector3 winCamPosition{6, 7, 26};
    Vector3 winCamLookAt{0, 1, 35};
};

struct CameraDef {
    float fieldOfView = 55;
    /// From the player to the camera, and how fast it closes the gap (fraction a second).
    Vector3 followOffset{0, 14, -8};
    float followSpeed = 6;
    /// From the player to the camera on the home screen, which looks at the player too: a little higher,
    /// further back and aside, so the first guard and its cone show between the home's top buttons.
    Vector3 homeOffset{1, 14, -9};
};

struct ColorsDef {
    Color ground{0.62f, 0.64f, 0.68f, 1};
    Color wall{0.82f, 0.78f, 0.70f, 1};
    Color sky{0.55f, 0.70f, 0.88f, 1};
    Color hazard{0.35f, 0.75f, 1, 1};
    Color button{1, 0.78f, 0.15f, 1};
    Color buttonPressed{0.45f, 0.40f, 0.30f, 1};
};

struct Game12Def {
    /// Seconds on the countdown, and what a revive adds.
    float countdown = 45;
    float reviveSeconds = 15;
    /// Seconds a revived player cannot be hurt.
    float immortalSeconds = 1;

    /// Velocity = direction x moveSpeed x physics step (0.02 s): 300 is 6 units a second.
    float playerMoveSpeed = 300;
    float staffMoveSpeed = 280;
    /// Striking distance of the player and of a recruit, world units.
    float memberRadius = 0.5f;
    /// How near (world units) a staff member must be to an active member to join.
    float detectRadius = 1.5f;
    /// Speed of both sides of a fight, units a second.
    float fightSpeed = 2;
    /// Seconds from a guard's strike to the hit.
    float strikeDelay = 0.4f;
    /// Push on a body that falls, along its back.
    float deathPush = 200;
    int playerNumber = 1;
    Vector3 playerStart{0, 0, 2};
    std::vector<Vector3> staffs;
    std::vector<GuardDef> guards;
    std::vector<HazardDef> hazards;
    /// The compound: x in [-halfWidth, halfWidth], z in [0, length], walled round.
    float halfWidth = 6;
    float length = 40;
    float wallHeight = 2;
    std::vector<WallDef> walls;
    VanDef van;
    ViewConeDef viewCone{.angle = 30, .radius = 2, .resolution = 1, .edgeDistanceThreshold = 0.5f,
                         .edgeResolveIterations = 3, .height = 0.06f, .color = {1, 0.2f, 0.2f, 0.35f}};
    CameraDef camera;
    ColorsDef colors;
    std::string title = "ESCAPE";
    std::string hint = "LEAD THE STAFF TO THE VAN!";
    /// The speed boosters' gain, before the level and in it.
    float boosterPercent = 0.15f;

    /// assets/games/game12/escape.json; missing values keep these defaults, bad ones warn.
    static Game12Def Load();
    /// The definition read once per engine (tests may change it before building the scene).
    static Game12Def& Current();
    static constexpr const char* kFile = "games/game12/escape.json";
};

void Fields(CurveKey& d, FieldVisitor& v);
void Fields(StateConfigure& d, FieldVisitor& v);
void Fields(GuardDef& d, FieldVisitor& v);
void Fields(HazardDef& d, FieldVisitor& v);
void Fields(WallDef& d, FieldVisitor& v);
void Fields(VanDef& d, FieldVisitor& v);
void Fields(CameraDef& d, FieldVisitor& v);
void Fields(ColorsDef& d, FieldVisitor& v);
void Fields(Game12Def& d, FieldVisitor& v);

}  // namespace Game12
