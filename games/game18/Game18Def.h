// The authored tuning of the rope game: the rope's turn and reach, the contestants' pace and jump, the
// queue's places, the checkpoint and the finishing places, the countdown, the camera and the colours.
#pragma once

#include "games/common/DefCache.h"

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;
class StageJson;

namespace Game18 {

struct RopeDef {
    /// World z of the rope's turning axis; the lane runs towards decreasing z through it.
    float z = 0;
    /// Height of the axis and the rope's distance from it (metres); the lowest point is axisY - radius.
    float axisY = 3.05f;
    float radius = 3;
    /// Seconds of one turn.
    float period = 1.2f;
    /// The rope strikes while it is at or below this height (metres above the lane).
    float dangerHeight = 0.3f;
    /// Half the lane's length (metres either side of z) in which a low rope strikes.
    float zoneHalf = 2;
    /// Seconds before the rope's lowest point at which the contestants in the zone jump.
    float botJumpLead = 0.12f;
    /// Turn fraction (0..1, 0 at the lowest point) at which the rope shows as on its way down over the
    /// player, and at which it has risen again: the booster buttons hide between the two.
    float downPhase = 0.75f;
    float upPhase = 0.1f;
    /// Half the rope's span across the lane, and its thickness.
    float halfSpan = 3.2f;
    float thickness = 0.08f;
};

struct GamerDef {
    /// Metres a second along the lane.
    float moveSpeed = 3;
    /// Seconds in the air and the feet's highest point of a jump.
    float jumpSeconds = 0.6f;
    float jumpHeight = 0.6f;
    /// Gaps kept to the one in front: behind the player and in front of it.
    float minDistance = 1;
    float frontMinDistance = 2.5f;
    /// The longest press (seconds) that still counts as a quick tap, which jumps.
    float tapSeconds = 0.25f;
    /// Seconds of a fall to the ground and of the turn round at a finishing place.
    float fallSeconds = 0.5f;
    float turnSeconds = 0.5f;
};

struct QueueDef {
    /// Contestants in the queue besides the player (six or more: three to five start in front of it).
    int contestants = 8;
    /// World z of the places behind the player (the first is the player's) and in front of it (the first
    /// is right in front of the player).
    std::vector<Vector3> initPos;
    std::vector<Vector3> initFrontPos;
    /// World z where a contestant's routine ends (beyond the checkpoint), and the centre of the fallback
    /// finishing point.
    Vector3 endPos{0, 0, -8};
    /// Finishing places after the checkpoint.
    std::vector<Vector3> freeSlots;
    /// World z of the checkpoint line.
    float checkpointZ = -4;
    /// Where the player walks after the checkpoint.
    Vector3 winPos{0, 0, -7};
};

struct FlowDef {
    /// Seconds on the countdown, and seconds a revive adds to what is left.
    int timeToPlay = 30;
    int moreSeconds = 10;
    /// Seconds after a revive during which the rope passes harmlessly.
    float reviveImmunity = 2;
    /// Seconds a contestant in front ignores the rope when its routine starts.
    float startIgnoreRope = 1;
    /// Seconds from a strike or shot to the loss report.
    float loseDelay = 5;
    /// Seconds the shield shows broken before the rope is deadly again.
    float shieldBreakSeconds = 1.5f;
    /// Seconds from the win and the loss to the result screen.
    float winDelay = 4.5f;
    float loseResultDelay = 1.5f;
    /// Both speed boosters multiply the player's speed by 1 + this.
    float speedIncrease = 0.15f;
};

struct CameraDef {
    /// Offsets from the player of the poses Start, Play, Win and Lose, and the point each looks at (also
    /// from the player).
    Vector3 startOffset{5, 5, 9};
    Vector3 playOffset{4.5f, 5.5f, 8};
    Vector3 winOffset{2.5f, 2.2f, -4};
    Vector3 loseOffset{3, 4, 4};
    Vector3 lookOffset{0, 0.8f, -4};
    Vector3 endLookOffset{0, 1, 0};
    float fieldOfView = 55;
    /// Fraction of the gap to the pose closed per second.
    float follow = 4;
};

struct LookDef {
    Color sky{0.60f, 0.80f, 0.95f, 1};
    Color ground{0.86f, 0.74f, 0.55f, 1};
    Color lane{0.93f, 0.86f, 0.70f, 1};
    Color zone{0.90f, 0.55f, 0.45f, 1};
    Color checkpoint{1, 1, 1, 1};
    Color rope{0.85f, 0.15f, 0.15f, 1};
    Color turner{0.35f, 0.30f, 0.55f, 1};
    Color playerTop{0.16f, 0.55f, 0.45f, 1};
    Color botTop{0.80f, 0.30f, 0.45f, 1};
    Color botTrousers{0.25f, 0.25f, 0.30f, 1};
    /// The shield's bubble around the player, whole and as it breaks.
    Color shield{0.45f, 0.80f, 1.0f, 0.35f};
    Color shieldBroken{1.0f, 0.45f, 0.35f, 0.45f};
    /// Lane width and length (metres) and the ground around it.
    float laneWidth = 6;
    Vector2 laneRange{-12, 26};
    Color clockText{1, 1, 1, 1};
    std::string holdHint = "HOLD TO WALK - TAP TO JUMP";
    std::string title = "ROPE JUMP";
};

struct Game18Def : StageDefinition<Game18Def> {
    RopeDef rope;
    GamerDef gamer;
    QueueDef queue;
    FlowDef flow;
    CameraDef camera;
    LookDef look;
    static constexpr const char* kFile = "games/game18/rope_jump.json";
};

void Fields(Game18Def& d, FieldVisitor& v);

}  // namespace Game18
