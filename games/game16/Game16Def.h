// The authored tuning of the team race: the road and both paths, the checkpoints, the challenge lists, the
// challenges' pieces, the cameras, colours and texts, and the end sequences.
#pragma once

#include "games/common/DefCache.h"

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;
class StageJson;

namespace Game16 {

struct RunDef {
    /// Path points of the player's group and of the rival group (world), start to finish.
    std::vector<Vector3> playerPath{{-1.6f, 0, 0}, {-1.6f, 0, 90}};
    std::vector<Vector3> rivalPath{{0.9f, 0, 0}, {0.9f, 0, 90}};
    /// Metres of road beside each lane's path.
    float roadMargin = 1.75f;
    /// Metres per second of both groups along their paths.
    float playerSpeed = 5;
    float rivalSpeed = 4.2f;
    /// World z of the three checkpoint triggers on the player's path, in order.
    Vector3 checkPoints{18, 42, 66};
    /// Path fractions (0..1) where a revived group restarts, one per checkpoint, each a little before it.
    Vector3 distanceForChallenges{0.15f, 0.42f, 0.68f};
    /// World z of the rival's own checkpoint triggers.
    Vector3 rivalCheckPoints{20, 44, 68};
    /// Seconds the rival group pauses at each of its checkpoints, drawn in this range.
    Vector2 rivalPause{5, 15};
    /// Teammates' offsets from the player's figure (x sideways, z ahead).
    Vector3 mateLeft{-0.75f, 0, 0};
    Vector3 mateRight{0.75f, 0, 0};
    /// Seconds of the start countdown before the groups run.
    int startCount = 3;
    float startWait = 4;
};

struct ChallengeListDef {
    /// Kind names ("StoneThrowing") of the alternatives for the first and second challenge, and the third.
    std::vector<std::string> challenge1{"StoneThrowing"};
    std::vector<std::string> challenge2{"StoneThrowing"};
    std::string challenge3 = "StoneThrowing";
    /// Seconds every challenge allows.
    int timePlay = 15;
};

struct StoneDef {
    /// Offset of the challenge's set from its checkpoint (world), where the stone rests before a throw.
    Vector3 ballOffset{-3.5f, 2.0f, 1.5f};
    /// The standing target, from the stone's rest (world), its size (m) and mass (kg).
    Vector3 targetOffset{-6.0f, 0, 0};
    Vector3 targetSize{0.35f, 2.4f, 1.2f};
    float targetMass = 1.0f;
    float ballRadius = 0.22f;
    float ballMass = 1;
    /// Euler degrees applied to the aim, and the scale from aim (m) to impulse (N s).
    Vector3 desiredBallLaunchAngle{0, 45, 0};
    float forceRatio = 8.84f;
    /// The swinging arrow: degrees about its pivot (0 points along the throw), seconds a swing, and the
    /// half-width of the good band (degrees).
    float minAngle = -10;
    float maxAngle = 50;
    float rotateTime = 1.2f;
    float correctAngle = 5;
    /// Arrow length (m).
    float arrowLength = 1.2f;
    /// Stone spin growth per frame (degrees).
    float rotationRatio = 0.02f;
    /// Fraction of the speed lost per second once slow (1 m/s or less).
    float friction = 2;
    Color stone{0.55f, 0.55f, 0.58f, 1};
    Color target{0.85f, 0.32f, 0.25f, 1};
    Color arrow{1.0f, 0.85f, 0.2f, 1};
    /// The post the stone rests on between throws (scenery: no collider), and its width (m).
    Color stand{0.45f, 0.33f, 0.22f, 1};
    float standWidth = 0.2f;
};

struct CardDef {
    /// The table, from its checkpoint (world, its top's middle), and its size (m).
    Vector3 tableOffset{-4.5f, 0.9f, 2.0f};
    Vector3 tableSize{3.2f, 0.9f, 2.2f};
    /// Where the table slides after the last pair, from its place.
    Vector3 tableFinishOffset{-3, 0, 0};
    /// Card places on the table's top, in the table's frame; the card count is their count (even), and
    /// the cards' colours go in pairs: Blue, Blue, Green, Green, Red, Red, Blue, ...
    std::vector<Vector3> cardsPos{{-1.0f, 0.03f, -0.45f}, {0, 0.03f, -0.45f}, {1.0f, 0.03f, -0.45f},
                                  {-1.0f, 0.03f, 0.45f},  {0, 0.03f, 0.45f},  {1.0f, 0.03f, 0.45f}};
    Vector3 cardSize{0.7f, 0.04f, 0.7f};
    float jumpValue = 0.5f;
    float flipTime = 0.3f;
    Color blue{0.20f, 0.45f, 0.95f, 1};
    Color green{0.20f, 0.80f, 0.35f, 1};
    Color red{0.92f, 0.25f, 0.25f, 1};
    Color back{0.96f, 0.93f, 0.86f, 1};
    Color table{0.55f, 0.36f, 0.22f, 1};
};

struct GonggiDef {
    /// The table, from its checkpoint (world, its top's middle), and its size (m).
    Vector3 tableOffset{-4.5f, 0.9f, 2.0f};
    Vector3 tableSize{2.6f, 0.9f, 2.0f};
    /// The stones' places in the tray before the throw (from the table top's middle); their count is the
    /// number of stones.
    std::vector<Vector3> startPos{{-0.34f, 0.13f, -0.34f}, {0, 0.13f, -0.34f}, {0.34f, 0.13f, -0.34f},
                                  {-0.17f, 0.13f, 0}, {0.17f, 0.13f, 0}};
    /// The tray the stones lie in: its floor's middle from the table top's middle, its outer size (x and z
    /// across, y the rim's height), the rim's width (m) and its colour. It has no collider: it only shows
    /// where the stones wait, and fades out with them before the throw.
    Vector3 trayOffset{0, 0, -0.17f};
    Vector3 traySize{1.2f, 0.09f, 0.85f};
    float trayRim = 0.05f;
    Color tray{0.62f, 0.42f, 0.24f, 1};
    /// The hint hand: its size (canvas units, the fingertip at its top) and the gap from the lit stone's
    /// middle down to the fingertip.
    Vector2 handSize{140, 220};
    float handGap = 45;
    Color hand{1, 1, 1, 1};
    Color handShadow{0, 0, 0, 0.35f};
    /// Where the thrown stones fall from, and where a picked one flies (from the top's middle).
    Vector3 dropOffset{0.15f, 0.6f, -0.15f};
    Vector3 pickOffset{0, 1.6f, -1.2f};
    float stoneRadius = 0.14f;
    float stoneMass = 0.1f;
    /// Dark enough that the lit glow and the warning stand out on it.
    Color stone{0.30f, 0.36f, 0.62f, 1};
    Color highlight{1.0f, 0.78f, 0.1f, 1};
    Color warning{1.0f, 0.1f, 0.1f, 1};
    Color table{0.35f, 0.55f, 0.30f, 1};
};

struct SpinDef {
    /// Where the top waits to be thrown, from its checkpoint (world); its size (m) and mass (kg).
    Vector3 topOffset{-3.0f, 1.4f, 1.0f};
    Vector3 topSize{0.45f, 0.5f, 0.45f};
    float topMass = 1;
    /// The throw: Euler degrees turning (t, 3, 0) with t drawn in +-tiltRatio, and its speed (m/s) drawn in
    /// forceValue +- forceAllowance.
    Vector3 desiredBallLaunchAngle{45, 0, 0};
    float tiltRatio = 1.0f;
    float forceValue = 6;
    float forceAllowance = 2;
    /// How far the marker may be from the target (slider units, 0..1), and each slider's sweep (s).
    float rangeCorrectValue = 0.1f;
    float markerSeconds = 0.9f;
    float targetSeconds = 1.6f;
    /// A good top's wander: metres and seconds.
    float moveRadius = 0.4f;
    Vector2 intervalTimeToMove{0.3f, 0.9f};
    Color top{0.95f, 0.55f, 0.15f, 1};
    Color marker{1.0f, 0.86f, 0.22f, 1};
    Color target{0.22f, 0.82f, 0.36f, 1};
};

struct PaperDef {
    /// The tile on the ground, from its checkpoint (world); the player's tile from it, above and behind.
    Vector3 tileOffset{-3.5f, 0.03f, 2.5f};
    Vector3 blueOffset{0, 0.5f, -1.0f};
    Vector3 tileSize{0.6f, 0.06f, 0.6f};
    float tileMass = 0.2f;
    /// A good throw: (up + 5 forward) times this, N s (0.6 m/s up and 3 m/s ahead for a 0.2 kg tile).
    float goodThrowScale = 0.12f;
    /// A failed throw: y down and z back per aim unit, N s.
    Vector3 forceRatio{0, 0.1f, 0.2f};
    /// The check volume over the tile on the ground (m), centred a little above it.
    Vector3 checkSize{1.4f, 1.2f, 2.0f};
    /// Aim values that count as good, and how far the force marker may be from its target.
    Vector2 greenRange{0.4f, 0.6f};
    float rangeCorrectForce = 0.087f;
    /// Seconds a sweep of the aim, the force marker and the force target.
    float aimSeconds = 1.0f;
    float forceSeconds = 1.6f;
    float targetSeconds = 2.6f;
    Color red{0.90f, 0.25f, 0.25f, 1};
    Color blue{0.25f, 0.45f, 0.95f, 1};
    /// The folds' shade of a tile's colour (0..1).
    float foldShade = 0.65f;
};

/// Offsets in world axes (metres). The running, start and win cameras follow the player's figure; each
/// challenge's camera is placed from its checkpoint on the player's lane, its set's own offset added, so it
/// frames the set wherever the group comes to a stop.
struct CameraDef {
    float fieldOfView = 55;
    /// Running: from the player's figure, and the point looked at above it.
    Vector3 playOffset{2.0f, 5.5f, -8};
    Vector3 lookOffset{0.5f, 1, 4};
    /// Before play (the home screen's shot) and at the win: from the player's figure, and the point looked
    /// at from it. The home shot stands well back in front of the group and looks at its feet, so the
    /// group stands between the title and PLAY, clear of SHOP and the booster tile.
    Vector3 startOffset{-4.5f, 6.5f, 8};
    Vector3 startLook{0, 0.2f, 0};
    Vector3 winOffset{3, 2.5f, 5};
    /// Stone throwing: from the stone's rest (world), behind it and to one side, and the point looked at
    /// from the rest, about a third along the throw: the stone and its arrow low on the screen, the target
    /// beyond them, all three clear of the clock, the booster button and the throw button.
    Vector3 throwOffset{3.5f, 1.5f, -2.5f};
    Vector3 throwLook{-2.0f, 0, 0};
    /// Matching cards: from the table's top, looking at it.
    Vector3 cardsOffset{0, 5.4f, -2.8f};
    /// The point looked at, from the table's top: beyond it, so the cards sit low on the screen, clear of
    /// the clock and the booster button.
    Vector3 cardsLook{0, 0, 1.3f};
    /// Stone picking: from the table's top, and the point looked at from it: close enough that every stone
    /// is a finger's width on the screen.
    Vector3 gonggiOffset{0, 2.8f, -1.6f};
    Vector3 gonggiLook{0, 0, 0.45f};
    /// Spinning top: from the top's place, behind it (clear of the group beside it), and the point looked
    /// at from it, so the top stands above its sliders and its landings lie beyond it.
    Vector3 spinOffset{0, 1.0f, -3.0f};
    Vector3 spinLook{0, -1.6f, 4.0f};
    /// Paper tile: from the tile on the ground, and the point looked at from it, so the tile lies above the
    /// sliders.
    Vector3 paperOffset{0.75f, 1.6f, -2.1f};
    Vector3 paperLook{0, -0.3f, -0.1f};
    /// Where the win confetti bursts, in the camera's own axes.
    Vector3 winEffect{0, 2.5f, 6};
};

struct SceneDef {
    Color ground{0.80f, 0.70f, 0.52f, 1};
    Color road{0.62f, 0.52f, 0.40f, 1};
    Color finish{0.95f, 0.95f, 0.95f, 1};
    Color checkPoint{0.25f, 0.70f, 0.95f, 0.9f};
    Color sky{0.62f, 0.82f, 0.95f, 1};
    Color playerTop{0.16f, 0.55f, 0.45f, 1};
    Color mateTop{0.16f, 0.55f, 0.45f, 1};
    Color rivalTop{0.70f, 0.25f, 0.45f, 1};
    Color countdownText{1, 1, 1, 1};
    std::string title = "SIX LEGS";
    std::string startWord = "Start";
    std::string throwLabel = "THROW";
    std::string cardsHint = "Find the pairs";
    std::string stonesHint = "Pick the lit stone";
    std::string throwStonesLabel = "THROW";
    std::string spinLabel = "SPIN";
    std::string paperLabel = "TAP";
};

struct SequenceDef {
    /// Seconds from the win's confetti to the result screen, and from the loss.
    float winDelay = 4.5f;
    float loseDelay = 1.5f;
};

struct Game16Def : StageDefinition<Game16Def> {
    /// Seconds both more-time boosters add to every challenge.
    int boosterIncrease = 15;
    /// Seconds a revive adds to every challenge.
    int reviveIncrease = 15;
    RunDef run;
    ChallengeListDef challenges;
    StoneDef stone;
    CardDef cards;
    GonggiDef gonggi;
    SpinDef spin;
    PaperDef paper;
    CameraDef camera;
    SceneDef scene;
    SequenceDef sequence;
    static constexpr const char* kFile = "games/game16/sixlegs.json";
};

void Fields(Game16Def& d, FieldVisitor& v);

}  // namespace Game16
