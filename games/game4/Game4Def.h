// The authored tuning of the marbles game: the layouts, the field and its hole, the balls, both throwers,
// the figures, the camera poses and the end sequences.
#pragma once

#include "games/common/DefCache.h"

#include "engine/base/Math.h"

#include <array>
#include <string>
#include <vector>

class FieldVisitor;
class StageJson;

namespace Game4 {

/// One layout: pre-placed opponent balls, of which the first `EnemyBallInGoal` lie in the hole.
/// `PlayerBall` is kept with the layout but the balls per side are the game's own.
struct GameLevel {
    int PlayerBall = 3;
    int EnemyBall = 0;
    int EnemyBallInGoal = 0;
};

struct FieldDef {
    /// The field is a flat rectangle from the throw line (z = 0) forward; walls close it all round.
    float width = 6;
    float length = 10;
    float wallHeight = 0.5f;
    /// The hole's centre on the field, its square opening and its depth below the ground.
    Vector3 hole{0, 0, 6};
    float holeSize = 0.6f;
    float holeDepth = 0.14f;
    /// A ball whose centre falls below this height is off the field.
    float belowY = -2;
    Color groundColor{0.86f, 0.74f, 0.55f, 1};
    Color wallColor{0.55f, 0.42f, 0.30f, 1};
    Color holeColor{0.20f, 0.14f, 0.10f, 1};
    Color skyColor{0.60f, 0.80f, 0.95f, 1};
    Color outsideColor{0.45f, 0.68f, 0.45f, 1};
    /// Sliding friction and bounce of the ground and the walls.
    float friction = 0.6f;
    float bounciness = 0.2f;
    /// Resistance to rolling, so a ball on the flat comes to rest.
    float rollingFriction = 0.02f;
};

struct BallDef {
    float radius = 0.12f;
    /// The player's ball (kg): with an impulse throw the drag length in pixels sets its speed.
    float playerMass = 60;
    /// The opponent's launcher throws its own balls, lighter so its forces carry them as far.
    float enemyMass = 1;
    /// `FakeFriction`: the pull toward rest per second of a ball slower than 1 m/s.
    float friction = 1;
    /// Seconds after a throw before the ball is watched, its speed at rest, and the longest it is watched
    /// before it counts as at rest whatever it does.
    float watchDelay = 1;
    float restSpeed = 0.5f;
    float watchLimit = 8;
    Color playerColor{0.20f, 0.55f, 0.95f, 1};
    Color enemyColor{0.92f, 0.30f, 0.28f, 1};
};

struct ThrowDef {
    /// The drag's rotation into a throw (degrees): the drag's up becomes up and forward.
    Vector3 launchAngle{45, 0, 0};
    /// Longest upward drag used, pixels.
    float maxDragY = 1000;
    /// Where the player's ball waits, and the depth the drag vector's z carries.
    Vector3 ballPosition{0, 0.12f, 0.6f};
    /// Radius around the ball on screen (fraction of the screen's width) that catches the finger.
    float regionRadius = 0.12f;
    /// Seconds from a ball at rest to the player's next ball.
    float nextBallDelay = 1;
};

struct BotDef {
    Vector3 launchAngle{45, 0, 0};
    float tiltRatio = 0.35f;
    float forceValue = 7.2f;
    float forceAllowance = 1.0f;
    /// The opponent's release point, and seconds from the throw animation to the release.
    Vector3 ballPosition{0.9f, 1.2f, 0.4f};
    float releaseDelay = 0.82f;
    /// Pre-placed balls near the hole: x and z offset ranges (z on either side, chosen at random).
    Vector2 randomPosX{-0.8f, 0.8f};
    Vector2 randomPosZ{0.5f, 1.2f};
};

struct FiguresDef {
    Vector3 player{-0.6f, 0, -0.4f};
    Vector3 enemy{1.2f, 0, -0.4f};
    Vector3 guard{3.6f, 0, 3};
    float guardYaw = -90;
    Color playerTop{0.16f, 0.55f, 0.45f, 1};
    Color enemyTop{0.78f, 0.24f, 0.30f, 1};
    Color enemyTrousers{0.40f, 0.14f, 0.18f, 1};
    Color guardColor{0.86f, 0.18f, 0.40f, 1};
};

/// A camera pose: where it stands and the point it looks at.
struct CameraPose {
    Vector3 position{0, 3, -3};
    Vector3 lookAt{0, 0, 4};
};

struct CameraDef {
    /// By `CameraPosType`: start, play, win, lose.
    std::array<CameraPose, 4> poses{
        CameraPose{{3, 2.5f, -3}, {0, 1, 1}}, CameraPose{{0, 3.2f, -3.2f}, {0, 0, 4.5f}},
        CameraPose{{-2, 2.2f, -2.5f}, {1.2f, 1, 0}}, CameraPose{{2.5f, 2.2f, -2.5f}, {-0.6f, 1, 0}}};
    float fieldOfView = 55;
    /// Seconds of a blend between two poses.
    float blendSeconds = 0.8f;
};

struct SequenceDef {
    float shootDelay = 1.2f;
    float fallDelay = 0.2f;
    float winResultDelay = 3.5f;
    float loseResultDelay = 2.5f;
    float gunDelay = 0.2f;
    float reviveDelay = 0.2f;
};

struct Game4Def : StageDefinition<Game4Def> {
    std::vector<GameLevel> levels{GameLevel{}};
    /// Balls per side (both sides throw this many, in turns).
    int ballsPerSide = 3;
    /// Extra balls per side each booster gives.
    int boosterAmount = 1;
    std::string hint = "DRAG UP FROM THE BALL AND LET GO";
    FieldDef field;
    BallDef ball;
    ThrowDef player;
    BotDef bot;
    FiguresDef figures;
    CameraDef camera;
    SequenceDef sequence;

    /// Read through the field list; an empty list of layouts gets one default, with a warning.
    static Game4Def Read(const StageJson& data);
    static constexpr const char* kFile = "games/game4/throwball.json";
};

void Fields(GameLevel& d, FieldVisitor& v);
void Fields(FieldDef& d, FieldVisitor& v);
void Fields(BallDef& d, FieldVisitor& v);
void Fields(ThrowDef& d, FieldVisitor& v);
void Fields(BotDef& d, FieldVisitor& v);
void Fields(FiguresDef& d, FieldVisitor& v);
void Fields(CameraPose& d, FieldVisitor& v);
void Fields(CameraDef& d, FieldVisitor& v);
void Fields(SequenceDef& d, FieldVisitor& v);
void Fields(Game4Def& d, FieldVisitor& v);

}  // namespace Game4
