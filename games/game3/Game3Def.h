// The authored tuning of the candy game: the candy shapes and their times, the cases, the needle, the
// figures and the camera poses.
#pragma once

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;

namespace Game3 {

/// Physics layer of the cases, which the player's tap is cast against.
inline constexpr int kCaseLayer = 8;

/// One candy shape: its outline and how forgiving it is.
struct ShapeDef {
    std::string name = "Shape";
    /// Seconds on the countdown for this shape.
    int totalTime = 25;
    /// Seconds of one continuous hold that are safe and steady.
    float stableTime = 2.6f;
    /// Seconds of shaking after that, still safe; holding on beyond them makes the needle unsteady.
    float unStableTime = 1.0f;
    /// Closed outline in candy space (x right, z away from the player), world units, around the candy's
    /// centre; every ray from the centre must cross it once.
    std::vector<Vector2> outline;
};

/// How an outline becomes candy pieces.
struct CandyDef {
    /// Radius of the candy disc, world units.
    float radius = 1.0f;
    float thickness = 0.05f;
    /// Longest piece along the outline: longer edges are split, corners are kept.
    float pieceLength = 0.15f;
    /// The contact sphere of a piece sits this far off the outline, outside for outer pieces and inside
    /// for shape pieces, with this radius.
    float contactOffset = 0.05f;
    float contactRadius = 0.06f;
    /// Width of the pressed line of the shape, drawn just inside the outline.
    float lineWidth = 0.03f;
    /// Outer arcs are split so that no chord spans more than this many degrees.
    float arcStepDegrees = 8;
    Color candyColor{0.86f, 0.60f, 0.23f, 1};
    Color shapeColor{0.80f, 0.48f, 0.15f, 1};
    Color lineColor{0.48f, 0.26f, 0.07f, 1};
};

/// A camera pose: a position and either a point to look at or Euler angles (degrees).
struct PoseDef {
    Vector3 position{0, 0, 0};
    bool hasLookAt = false;
    Vector3 lookAt{0, 0, 1};
    Vector3 euler{0, 0, 0};

    Quaternion rotation() const;
};

struct CameraDef {
    float fieldOfView = 60;
    /// The start screen's shot: tilted up from the flight's first point, so the candy's table and the
    /// player stand below the screen's buttons.
    PoseDef home{{0, 2.2f, -13}, false, {}, {-10, 0, 0}};
    /// The opening flight: the camera starts at the first point looking along +z and passes the others.
    std::vector<Vector3> path{{0, 2.2f, -13}, {0, 2.6f, -9}, {1.6f, 3.2f, -6.5f}, {0, 4.0f, -6}};
    PoseDef afterPath{{0, 7, -5.5f}, true, {0, 0, 1.2f}, {}};
    /// Over the cases, looking straight down, so that a zoom along the world up axis centres the candy.
    PoseDef chooseCase{{0, 10.5f, 0.6f}, false, {}, {90, 0, 0}};
    PoseDef win{{0.4f, 1.9f, 0.4f}, true, {0, 1.15f, 3.9f}, {}};
    PoseDef lose{{-4.6f, 2.4f, 1.2f}, true, {0.8f, 1.0f, 4.2f}, {}};
    /// Height of the zoomed camera above the chosen case, world units.
    float disLook = 4.2f;
};

struct CasesDef {
    /// Where the candy lies in each case (the case's origin), world units.
    std::vector<Vector3> positions{
        {-1.45f, 0.12f, -1.45f}, {1.45f, 0.12f, -1.45f}, {-1.45f, 0.12f, 1.45f}, {1.45f, 0.12f, 1.45f}};
    /// Outer size of a tin, and the height of its walls above the floor it stands on.
    float size = 2.6f;
    float height = 0.3f;
    Color tinColor{0.86f, 0.22f, 0.28f, 1};
    Color floorColor{0.96f, 0.93f, 0.86f, 1};
    std::vector<Color> lidColors{{0.19f, 0.62f, 0.56f, 1},
                                 {0.95f, 0.78f, 0.25f, 1},
                                 {0.40f, 0.48f, 0.86f, 1},
                                 {0.93f, 0.47f, 0.62f, 1}};
};

struct NeedleDef {
    /// Where the waiting needle stands, from the chosen case.
    Vector3 offsetPosInit{0.9f, 0.05f, -1.0f};
    /// Fraction of the outline per second of holding (the whole outline takes 1 / speed seconds).
    float speed = 0.075f;
    /// Radius of the tip's contact sphere, world units.
    float tipRadius = 0.03f;
    float length = 1.1f;
    /// Degrees the needle leans away from upright.
    float lean = 22;
    Color color{0.78f, 0.80f, 0.84f, 1};
};

struct FiguresDef {
    Vector3 playerPosition{0, 0, 3.9f};
    /// Degrees about y; 180 faces the cases and the camera.
    float playerYaw = 180;
    Vector3 guardPosition{2.3f, 0, 5.3f};
    float guardYaw = 220;
};

struct RoomDef {
    Color floorColor{0.46f, 0.74f, 0.66f, 1};
    Color matColor{0.73f, 0.52f, 0.35f, 1};
    Color wallColor{0.98f, 0.83f, 0.70f, 1};
    Color sideWallColor{0.55f, 0.72f, 0.93f, 1};
    /// Half the width and the depth of the room; the back wall stands at +depth.
    float halfWidth = 9;
    float depth = 10;
    float wallHeight = 7;
};

struct Game3Def {
    std::vector<ShapeDef> shapes;
    CandyDef candy;
    CasesDef cases;
    NeedleDef needle;
    FiguresDef figures;
    CameraDef camera;
    RoomDef room;

    /// assets/games/game3/stage.json and shapes.json; missing values keep their defaults, bad ones warn,
    /// and an outline that cannot be cut into pieces is dropped (a circle stands in when none is left).
    static Game3Def Load();
    /// The definition read once per engine (tests may change it before building the scene).
    static Game3Def& Current();
    /// The shape used when the file offers none that can be played, sized for a disc of that radius.
    static ShapeDef FallbackCircle(float candyRadius);
    static constexpr const char* kStageFile = "games/game3/stage.json";
    static constexpr const char* kShapesFile = "games/game3/shapes.json";
};

/// The keys of the stage file, one per member above, with their ranges.
void Fields(Game3Def& d, FieldVisitor& v);
/// The keys of the shapes file: a list "shapes" of shapes.
void ShapeFields(std::vector<ShapeDef>& shapes, FieldVisitor& v);

}  // namespace Game3
