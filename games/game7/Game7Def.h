// The authored tuning of the smash game: the stage table, the holes' timing, the board, the hammer, the
// camera and the end sequences.
#pragma once

#include "games/common/DefCache.h"

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;
class StageJson;

namespace Game7 {

/// Layer of the holes' tap volumes: the only thing a tap's ray may hit.
inline constexpr int kHoleLayer = 9;

/// One stage: what the player must reach and how often each hole opens.
struct StageDef {
    /// Seconds on the clock.
    float time = 25;
    /// Hits that win.
    int goal = 12;
    /// Seconds each hole stays closed between two openings, in the board's hole order (row by row from the
    /// camera's side). A hole past the end of the list keeps the hole's own interval.
    std::vector<float> intervals;
};

struct HoleDef {
    /// Seconds a hole stays open before it closes on its own.
    float timeHide = 1.2f;
    /// Seconds closed between openings, for a hole the stage gives none.
    float timeInterval = 2;
    /// Seconds the doors and the figure take to open or close, and the hit ring to grow.
    float slideSeconds = 0.5f;
    float ringSeconds = 0.5f;
};

struct BoardDef {
    /// Holes across and along the board; the stage table gives one interval per hole.
    int columns = 3;
    int rows = 3;
    /// World distance between hole centres across (x) and along (z).
    float spacingX = 2.1f;
    float spacingZ = 2.1f;
    /// World size of one unit of a hole's own frame (doors slide 2 units, the figure rises from -5 to -2).
    float holeScale = 0.5f;
    /// Height of the figure's feet above its rising point, in hole units: with the figure at -2 its upper
    /// body shows over the board, at -5 it is out of sight under it.
    float figureLift = 1.4f;
    /// Height of the figure's humanoid, in hole units (a default figure is 1.8 world units tall).
    float figureHeight = 2.4f;
    Color boardColor{0.93f, 0.72f, 0.44f, 1};
    Color doorColor{0.36f, 0.55f, 0.82f, 1};
    Color pitColor{0.07f, 0.06f, 0.09f, 1};
    Color barColor{0.98f, 0.34f, 0.28f, 1};
    Color ringColor{1, 0.92f, 0.35f, 0.8f};
    Color figureTop{0.85f, 0.26f, 0.45f, 1};
    Color figureTrousers{0.24f, 0.22f, 0.32f, 1};
    Color groundColor{0.45f, 0.70f, 0.52f, 1};
    Color skyColor{0.58f, 0.80f, 0.95f, 1};
};

struct HammerDef {
    /// World offset from a hit hole's centre to the hammer's pivot.
    Vector3 offset{0.9f, 1.2f, 0};
    /// World length from the pivot to the head.
    float handleLength = 1.2f;
    /// Local z angle (degrees) the swing starts from (head raised) and ends at (head on the hole).
    float startRot = -50;
    float endRot = 42;
    /// Seconds of the swing, and from its start until the hammer is hidden.
    float time = 0.12f;
    float timeHide = 0.3f;
    Color headColor{0.85f, 0.20f, 0.20f, 1};
    Color handleColor{0.80f, 0.66f, 0.42f, 1};
};

struct CameraDef {
    /// The play shot.
    Vector3 position{0, 9.5f, -5.2f};
    Vector3 lookAt{0, 0, 0.4f};
    float fieldOfView = 52;
    /// The home shot: further off, so the whole board sits above PLAY between SHOP and the booster; play
    /// moves the camera from it to the play shot over `homeBlendSeconds`.
    Vector3 homePosition{0, 20.5f, -15};
    Vector3 homeLookAt{0, 0, -1.9f};
    float homeBlendSeconds = 0.8f;
};

struct Game7Def : StageDefinition<Game7Def> {
    /// The stages in order; the stored win count picks one, and they repeat.
    std::vector<StageDef> stages{StageDef{}};
    /// Seconds a revive adds to a clock that ran out.
    float reviveExtraSeconds = 10;
    /// Seconds from the end of play to the result screen.
    float resultDelay = 1.5f;
    /// Texts on the play screen.
    std::string hint = "TAP THE FIGURES AS THEY POP UP";
    HoleDef hole;
    BoardDef board;
    HammerDef hammer;
    CameraDef camera;

    /// Read through the field list; an empty list of layouts gets one default, with a warning.
    static Game7Def Read(const StageJson& data);
    static constexpr const char* kFile = "games/game7/smash.json";
};

/// The keys of the tuning file, one per member above, with their ranges.
void Fields(StageDef& d, FieldVisitor& v);
void Fields(HoleDef& d, FieldVisitor& v);
void Fields(BoardDef& d, FieldVisitor& v);
void Fields(HammerDef& d, FieldVisitor& v);
void Fields(CameraDef& d, FieldVisitor& v);
void Fields(Game7Def& d, FieldVisitor& v);

}  // namespace Game7
