// The authored tuning of the plank game: the walker's speeds and plank, the meter, the camera, the river,
// the scene's sizes and colours, and the end sequences.
#pragma once

#include "games/common/DefCache.h"

#include "engine/base/Math.h"

#include <string>

class FieldVisitor;
class StageJson;

namespace Game10 {

struct WalkerDef {
    /// World units per second along the plank (+z).
    float speedMove = 1.0f;
    /// Balance (0..1) changed per second of a tap's frame: one tap at the 60 Hz logic tick moves it by a
    /// sixtieth of this.
    float speedChangeDirTap = 4.0f;
    /// Balance drifted per second toward the current drift side.
    float speedChangeDirRandom = 0.12f;
    /// Seconds between two draws of the drift side.
    float timeRandomChangeDir = 1.0f;
    /// Forward positions (world z) where balancing starts (x) and the finish (y).
    Vector2 rangleBridge{1, 21};
    /// Where the walker starts (world z), on the near bank.
    float startZ = -1.5f;
    /// Each revive multiplies the tap strength by this.
    float reviveTapFactor = 1.2f;
};

struct MeterDef {
    /// Needle z angles, degrees, for balance 0 and 1 (positive turns the needle anticlockwise).
    Vector2 rangePoint{80, -80};
    /// The dial behind the needle, its ends near a fall, its upright middle, and the needle.
    Color dial{0.06f, 0.06f, 0.12f, 0.55f};
    Color danger{0.92f, 0.22f, 0.22f, 0.95f};
    Color safe{0.22f, 0.82f, 0.36f, 1};
    Color needle{1.0f, 0.86f, 0.22f, 1};
    /// The tap hints: the rim, the face with its word, and the overlay that dims the side not to tap.
    Color tapRim{1, 1, 1, 0.85f};
    Color tapFace{0.98f, 0.42f, 0.55f, 0.95f};
    Color tapText{1, 1, 1, 1};
    Color tapDim{0.1f, 0.1f, 0.15f, 0.6f};
    /// The left tap hint's centre (anchor, fractions of the screen; the right one mirrors it) and its rim's
    /// diameter in canvas units: low and wide, so the hints pulse (to 1.15 times) clear of the bottom
    /// advertisement strip and of the walker's arms.
    Vector2 tapAnchor{0.19f, 0.2f};
    float tapSize = 320;
};

struct CameraDef {
    /// Offset from the walker while following, and the point looked at above the walker.
    Vector3 offset{0, 4.2f, -6.5f};
    Vector3 lookOffset{0, 1.2f, 3};
    /// The home shot's offset from the walker and its point looked at; play eases to the follow pose.
    Vector3 homeOffset{0, 4.2f, -6.5f};
    Vector3 homeLookOffset{0, 1.2f, 3};
    float fieldOfView = 55;
    /// Fraction of the gap closed per second (times the frame time, clamped to 1).
    float speedFollow = 5;
    /// Seconds of the win zoom and look.
    float winZoomSeconds = 0.5f;
    /// Height above the walker the win shot looks at.
    float winLookHeight = 0.5f;
    /// Where the win effect bursts, in the camera's own axes.
    Vector3 winEffect{0, 2.5f, 6};
};

struct RiverDef {
    /// Texture offsets per second of the water's stripes.
    float speedMove = 0.35f;
    /// Height of the water's surface (the fall ends below it).
    float height = -2.6f;
    Color water{0.16f, 0.45f, 0.70f, 1};
    Color stripe{0.38f, 0.66f, 0.86f, 1};
};

struct SceneDef {
    /// Plank: from its near end to its far end (world z), width and thickness.
    Vector2 plankRange{-0.5f, 22.5f};
    float plankWidth = 0.35f;
    float plankThickness = 0.14f;
    /// Banks: length beyond each end of the plank, and width.
    float bankLength = 8;
    float bankWidth = 14;
    float bankHeight = 2.2f;
    Color plankColor{0.64f, 0.44f, 0.26f, 1};
    Color bankColor{0.40f, 0.66f, 0.32f, 1};
    Color bankSideColor{0.45f, 0.34f, 0.24f, 1};
    Color skyColor{0.62f, 0.82f, 0.95f, 1};
    Color playerTop{0.16f, 0.55f, 0.45f, 1};
    /// Texts on the play screen.
    std::string tapHint = "TAP";
    std::string title = "BALANCE";
};

struct SequenceDef {
    /// The fall (real-time seconds after it starts): the move into the water starts and lasts, the
    /// scream and the loss, the splash; and where the walker ends, sideways and down.
    float fallMoveDelay = 0.5f;
    float fallMoveSeconds = 1;
    float fallLossDelay = 1;
    float fallSplashDelay = 1.9f;
    Vector2 fallOffset{1.5f, -3};
    /// The win walk: units and seconds; the turn's seconds.
    float winWalkDistance = 1;
    float winWalkSeconds = 1;
    float winTurnSeconds = 0.5f;
    /// Seconds from the end to the result screen.
    float resultDelay = 1.5f;
};

struct Game10Def : StageDefinition<Game10Def> {
    /// Both speed boosters multiply the walking speed by 1 + this.
    float boosterIncreaseValue = 0.15f;
    WalkerDef walker;
    MeterDef meter;
    CameraDef camera;
    RiverDef river;
    SceneDef scene;
    SequenceDef sequence;
    static constexpr const char* kFile = "games/game10/balance.json";
};

/// The keys of the tuning file, one per member above, with their ranges.
void Fields(Game10Def& d, FieldVisitor& v);

}  // namespace Game10
