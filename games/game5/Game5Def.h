// The authored tuning of the rope game: meter, rope, clock, teams, arena, camera poses and end sequences.
#pragma once

#include "games/common/DefCache.h"

#include "engine/base/Math.h"

class FieldVisitor;
class StageJson;

namespace Game5 {

struct PowerDef {
    /// Power (0..1) added per second of frame time on a frame where a touch began. At 60 frames a second
    /// one tap adds a sixtieth of it.
    float speedUpPower = 3.84f;
    /// Power removed per second on every frame without a new touch.
    float speedDownPower = 0.29f;
    /// The target zone as fractions of the bar; the bar's two arrows are placed there.
    Vector2 zone{0.40f, 0.70f};
    /// Seconds the bar's needle takes to reach a new power.
    float needleSeconds = 0.1f;
    /// Seconds between two light buzzes while the power stays out of the zone.
    float warningHapticInterval = 0.25f;
};

struct RopeDef {
    /// World units per second the rope slides, toward the player in the zone and away outside it.
    float speedMoveDrag = 0.25f;
    /// World z of the rope's middle at which the player loses (+) and wins (-).
    float loseZ = 4.5f;
    float winZ = -4.5f;
    /// After a revive: the player's tap power times this, and a pull toward the player of this many times
    /// the rope speed for `revivePullSeconds` while the meter is off.
    float reviveUpPowerFactor = 1.3f;
    float revivePullFactor = 6;
    float revivePullSeconds = 0.5f;
};

struct TeamsDef {
    /// Members per team.
    int count = 5;
    /// Distance along the rope from its middle to the first member, and between members (world units).
    float firstZ = 3.3f;
    float spacing = 1.15f;
    /// Members stand alternately this far left and right of the rope.
    float sideOffset = 0.32f;
    /// Height of the rope above the platforms.
    float ropeHeight = 0.95f;
    /// Half the length of the rope.
    float ropeHalfLength = 11;
    Color playerTop{0.16f, 0.55f, 0.45f, 1};
    Color playerTrousers{0.16f, 0.55f, 0.45f, 1};
    Color enemyTop{0.78f, 0.24f, 0.30f, 1};
    Color enemyTrousers{0.55f, 0.14f, 0.20f, 1};
    Color ropeColor{0.80f, 0.66f, 0.42f, 1};
    Color ribbonColor{0.92f, 0.16f, 0.18f, 1};
};

struct ArenaDef {
    /// Half the width of the gap between the two platforms (centred on z = 0).
    float gapHalfWidth = 2.4f;
    /// Length of each platform beyond the gap, its width across x and its depth below the top.
    float platformLength = 14;
    float platformWidth = 6;
    float platformDepth = 9;
    /// Height of the pit floor below the platform tops.
    float pitDepth = 9;
    Color platformColor{0.86f, 0.80f, 0.70f, 1};
    Color platformSideColor{0.56f, 0.50f, 0.45f, 1};
    Color pitColor{0.18f, 0.16f, 0.22f, 1};
    Color winLineColor{0.25f, 0.80f, 0.35f, 1};
    Color loseLineColor{0.92f, 0.22f, 0.22f, 1};
    Color skyColor{0.55f, 0.76f, 0.92f, 1};
};

struct CameraDef {
    /// World position and the point looked at while play is followed (the follow keeps this offset from
    /// the rope).
    Vector3 position{8.5f, 7.5f, -12};
    Vector3 lookAt{0, 0.2f, -1};
    float fieldOfView = 50;
    /// The start screen's shot, from which the camera moves to the play pose in `moveSeconds` when play
    /// starts: the player's team below PLAY, the rope and the opponents above it.
    Vector3 homePosition{4.5f, 11, -16};
    Vector3 homeLookAt{0, 1.5f, 3};
    /// Fraction of the gap to the followed point closed per second (times the frame time, clamped to 1).
    float speedFollow = 2;
    /// End shots: a front view of the winners of each outcome.
    Vector3 winPosition{4.5f, 3.2f, 2.5f};
    Vector3 winLookAt{0, 1.0f, -6};
    Vector3 losePosition{-4.5f, 3.2f, -2.5f};
    Vector3 loseLookAt{0, 1.0f, 6};
    /// Seconds of the move to an end shot.
    float moveSeconds = 0.5f;
};

struct SequenceDef {
    /// Seconds from the win (loss) to the rope breaking, and from the break to the result screen.
    float winBreakDelay = 0.15f;
    float loseBreakDelay = 0.5f;
    float resultDelay = 1.5f;
    /// Newtons on every body of a loser still on the platform, along its (forward + up), for one step.
    float losePushForce = 2000;
};

struct Game5Def : StageDefinition<Game5Def> {
    /// Seconds on the clock.
    float totalTime = 45;
    /// Seconds of play a revive gives when the clock had already run out.
    float reviveExtraSeconds = 10;
    /// Both boosters multiply the tap power by 1 + this.
    float boosterIncreaseValue = 0.15f;
    PowerDef power;
    RopeDef rope;
    TeamsDef teams;
    ArenaDef arena;
    CameraDef camera;
    SequenceDef sequence;
    static constexpr const char* kFile = "games/game5/tugofwar.json";
};

/// The keys of the tuning file, one per member above, with their ranges.
void Fields(Game5Def& d, FieldVisitor& v);

}  // namespace Game5
