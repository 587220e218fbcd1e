// The authored tuning of the crowd runner: the road and its pieces, the runners waiting on it, the hazards,
// the jump pads, the road guards, the final road's fight and the camera.
#pragma once

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;

namespace Game13 {

/// A stretch of road at height 0, from `fromZ` to `toZ` (world units), as wide as the edge limits.
struct RoadPieceDef {
    float fromZ = 0;
    float toZ = 10;
};

/// A saw moving back and forth between `position` + `pointA` and `position` + `pointB`.
struct SawDef {
    Vector3 position{0, 0, 10};
    Vector3 pointA{-2, 0, 0};
    Vector3 pointB{2, 0, 0};
    /// Units a second.
    float moveSpeed = 3;
    /// Radius of the blade, world units.
    float radius = 0.6f;
};

/// A bar turning round a pivot on the road; it harms along its whole length.
struct SpinerDef {
    Vector3 pivot{0, 0, 20};
    /// From the pivot to the bar's tip, world units.
    float length = 2.2f;
    /// Degrees a second.
    float rotateSpeed = 120;
    bool isClockwise = true;
};

/// A jump pad: a box on the road, `size` its full extents.
struct JumpAreaDef {
    Vector3 centre{0, 0, 30};
    Vector3 size{6, 0.2f, 1.2f};
    float force = 15;
};

struct GuardDef {
    Vector3 position{0, 0, 40};
    /// Degrees about y; 180 faces the oncoming crowd.
    float yaw = 180;
};

struct FinalRoadDef {
    /// The crowd's centre crossing this z starts the fight.
    float triggerZ = 90;
    Vector3 pointMembers{0, 0, 93};
    Vector3 pointJanitors{0, 0, 101};
    /// The gate the defenders come out of.
    Vector3 spawnPoint{0, 0, 106};
    /// Where members spawned during the fight appear.
    Vector3 line{0, 0, 91};
    int totalEnemy = 8;
    float radiusTeam = 2;
    float intervalSpawn = 0.1f;
    /// Height of the defenders' places.
    float y = 0;
    /// Seconds between two falling pairs of the clash.
    float clashInterval = 0.7f;
    /// Seconds the anchors take to meet.
    float anchorSeconds = 3;
    /// Seconds of one fight animation before it is played again.
    float fightAnimSeconds = 0.9f;
    /// Units a second of a defender walking to its place.
    float janitorSpeed = 5;
};

struct CameraDef {
    float fieldOfView = 60;
    /// From the crowd's centre to the camera while running, and the point it looks at.
    Vector3 followOffset{0, 9, -8};
    Vector3 lookOffset{0, 0, 4};
    /// Fraction of the gap closed per second.
    float speedFollow = 4;
    /// The home shot, the same way from the crowd's centre: higher and further back, so the player stands
    /// above PLAY with the waiting runners ahead. Play starts the camera's move to the follow pose.
    Vector3 homeOffset{0, 7, -11};
    Vector3 homeLookOffset{0, 0, 0};
    /// The fight and the end poses, world positions.
    Vector3 fightPosition{7, 10, 88};
    Vector3 fightLookAt{0, 0, 97};
    Vector3 endPosition{0, 6, 86};
    Vector3 endLookAt{0, 0, 94};
};

struct LookDef {
    Color roadColor{0.92f, 0.78f, 0.55f, 1};
    Color wallColor{0.55f, 0.62f, 0.95f, 1};
    Color floorColor{0.85f, 0.2f, 0.25f, 1};
    Color hazardColor{0.55f, 0.58f, 0.62f, 1};
    Color padColor{0.3f, 0.85f, 0.45f, 1};
    Color castleColor{0.75f, 0.7f, 0.68f, 1};
    Color skyColor{0.55f, 0.78f, 0.97f, 1};
    /// The defenders' and guards' top.
    Color enemyColor{0.85f, 0.15f, 0.2f, 1};
    std::string title = "RUNAWAY";
    std::string hint = "HOLD AND STEER!";
};

struct Game13Def {
    /// The crowd's forward speed, units a second.
    float speedForward = 6;
    float maxAngleRotate = 60;
    /// The road's left and right edge in world x.
    Vector2 limitHorizontal{-3, 3};
    /// A member farther than this from the crowd's centre closes in; none trails more than this + 1.
    float centerZone = 1.6f;
    float memberRadius = 0.5f;
    float memberGravity = 20;
    /// A member within this of a waiting runner recruits it.
    float detectorRadius = 1.5f;
    /// The ground probe: its start above the feet and its length.
    Vector3 groundCenter{0, 0.3f, 0};
    float groundDetectDistance = 0.5f;
    /// A member below this height is over the harmful floor.
    float harmfulFloorY = -1.5f;

    Vector3 start{0, 0, 2};
    std::vector<RoadPieceDef> road;
    /// Runners waiting on the road.
    std::vector<Vector3> runners;
    std::vector<SawDef> saws;
    std::vector<SpinerDef> spiners;
    std::vector<JumpAreaDef> jumpAreas;
    std::vector<GuardDef> guards;
    float guardRadius = 1;
    float guardDetectRadius = 3;
    float guardDetectAngle = 20;
    float guardSpeedForward = 3;
    FinalRoadDef finalRoad;

    /// Members the boosters add, and the revive.
    int boosterAmount = 3;
    int reviveAmount = 5;
    /// Members made at load for boosters and revives; more than that are not added.
    int spawnPool = 24;
    /// Seconds of the revived crowd's protection.
    float reviveImmortalSeconds = 1;

    CameraDef camera;
    LookDef look;

    /// assets/games/game13/runaway.json; missing values keep these defaults, bad ones warn.
    static Game13Def Load();
    /// The definition read once per engine (tests may change it before building the scene).
    static Game13Def& Current();
    static constexpr const char* kFile = "games/game13/runaway.json";
};

void Fields(Game13Def& d, FieldVisitor& v);

/// The least pad force whose first lift (force x the 1/60 s logic step) takes the ground probe clear of the
/// road; a weaker pad would leave the member grounded and do nothing.
float PadForceNeeded(const Game13Def& d);

}  // namespace Game13
