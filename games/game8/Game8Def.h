// The authored tuning of the shape-row game: the level list, the board, the jumps, the looks, the camera and
// the end sequences.
#pragma once

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;
class StageJson;

namespace Game8 {

/// One entry of the level list.
struct LevelDef {
    /// Seconds the player has on each row after a safe landing to press the next shape.
    float time = 4;
};

/// One glass row: its tiles side by side (at least three, one per shape; the others carry no mark).
struct RowDef {
    int tiles = 3;
};

struct BoardDef {
    std::vector<RowDef> rows{{3}, {3}, {3}, {4}, {3}, {3}, {4}, {3}};
    /// Centre-to-centre distance of two rows along +z and of two tiles of a row along x (world units).
    float rowSpacing = 3.6f;
    float tileSpacing = 2.7f;
    /// Centre z of row 0; the player starts at z = 0 on the platform before it.
    float firstRowZ = 3.8f;
    /// A tile's full size (x, thickness, z): what it scales to when its row is shown.
    Vector3 tileScale{2.4f, 1, 2.8f};
    /// Thickness of the tile mesh at scale 1 (the scale's y multiplies it).
    float tileThickness = 0.12f;
    /// Depth of the start and end platforms, their width, and the floor far below.
    float platformDepth = 6;
    float platformWidth = 12;
    float floorY = -30;
    /// Seconds between two blink colours of a tile in the lobby.
    float blinkSeconds = 0.5f;
};

struct JumpDef {
    /// Seconds of flight, seconds between the press and take-off, height of the arc (world units).
    float timeJump = 1;
    float delayJump = 0.2f;
    float heightJump = 2.5f;
    /// Newtons along -up on every body of the fallen figure, for one step.
    float fallPush = 100;
};

struct LookDef {
    Color glass{0.70f, 0.88f, 0.98f, 0.55f};
    Color glassPink{0.98f, 0.45f, 0.72f, 0.7f};
    Color glassGreen{0.08f, 0.42f, 0.40f, 0.8f};
    Color shard{0.80f, 0.92f, 1.0f, 0.8f};
    /// The marks of every shape before the safe one is tinted.
    Color mark{0.16f, 0.14f, 0.26f, 1};
    Color frame{0.30f, 0.32f, 0.38f, 1};
    Color platform{0.86f, 0.78f, 0.64f, 1};
    Color endPlatform{0.95f, 0.82f, 0.40f, 1};
    Color floor{0.12f, 0.10f, 0.16f, 1};
    Color sky{0.20f, 0.18f, 0.30f, 1};
    /// Shape buttons: their face and their glyph.
    Color button{1, 1, 1, 1};
    Color buttonGlyph{0.16f, 0.14f, 0.26f, 1};
};

struct CameraDef {
    float fieldOfView = 60;
    /// The lobby shot over the whole board.
    Vector3 lobbyPosition{0, 19, -13};
    Vector3 lobbyLookAt{0, 0, 15};
    /// The pose moved to when play starts (the follow keeps its offset from the player).
    Vector3 startPosition{0, 12, -11};
    Vector3 startLookAt{0, 0, 5};
    /// Fraction of the gap closed per second (times the frame time, clamped to 1).
    float speedFollow = 4;
    /// The win shot, from the end point: in front of the player, looking back at it.
    Vector3 winOffset{0, 4, 8.5f};
    Vector3 winLookOffset{0, 1, 0};
    /// Seconds of the move to the start pose.
    float startSeconds = 0.5f;
};

struct TextDef {
    std::string title = "MATRIX";
    std::string hint = "PRESS THE GREEN SHAPE";
    /// The step-time boosters' glyph and caption.
    std::string boosterGlyph = "+1";
    std::string boosterLabel = "+1 s A STEP";
};

struct Game8Def {
    std::vector<LevelDef> levels{{4.5f}, {4}, {3.5f}, {3}};
    /// Seconds both step-time boosters add.
    float boosterIncreaseValue = 1;
    BoardDef board;
    JumpDef jump;
    LookDef look;
    CameraDef camera;
    TextDef text;

    /// assets/games/game8/matrix.json; missing values keep these defaults, bad ones warn.
    static Game8Def Load();
    static Game8Def Read(const StageJson& data);
    /// The definition read once per engine (tests may change it before building the scene).
    static Game8Def& Current();
    static constexpr const char* kFile = "games/game8/matrix.json";
};

/// The keys of the tuning file, one per member above, with their ranges.
void Fields(Game8Def& d, FieldVisitor& v);

}  // namespace Game8
