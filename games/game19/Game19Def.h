// The authored tuning of key and knife: the maze and its holes, the three spot sets, both teams, speeds,
// the timers, the camera and the texts.
#pragma once

#include "games/common/DefCache.h"

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;
class StageJson;

namespace Game19 {

/// The maze as rows of cells, row 0 at the far (+z) end: '#' wall, 'D' door (a wall that knocks), 'O' hole
/// (no floor: whoever steps in falls), anything else open floor.
struct MazeDef {
    std::vector<std::string> rows;
    /// Side of a cell, world units.
    float cell = 2.5f;
    float wallHeight = 1.4f;
    /// From a hole's centre to where a player who fell in stands up again (on open floor).
    Vector3 revivePoint{0, 0, -2.5f};
    Color floor{0.80f, 0.78f, 0.72f, 1};
    Color wall{0.36f, 0.42f, 0.56f, 1};
    Color door{0.72f, 0.48f, 0.26f, 1};
    Color hole{0.05f, 0.05f, 0.07f, 1};
    Color sky{0.18f, 0.20f, 0.26f, 1};
};

/// Spot sets as cells of the maze: x the column, z the row (y ignored).
struct SpotsDef {
    std::vector<Vector3> survivors;
    std::vector<Vector3> hunters;
    std::vector<Vector3> keys;
};

struct TeamsDef {
    /// Bots in the scene; the drawn role takes one off its own side.
    int hunters = 3;
    int survivors = 4;
    /// World units per second: the player runs faster than any hunter.
    float playerSpeed = 5.5f;
    float hunterSpeed = 3.0f;
    float survivorSpeed = 3.0f;
    float stoppingDistance = 0.3f;
    float agentRadius = 0.35f;
    /// Reach of a stab and the wait between two swings.
    float attackRadius = 1.2f;
    float delayAttack = 2;
    /// Degrees of the stab's cone, centred on the attacker's forward.
    float detectAngle = 60;
    /// Seconds from the swing to the blade landing.
    float stabDelay = 0.5f;
    /// Uniform scales of a survivor and of a hunter.
    float survivorScale = 1.0f;
    float hunterScale = 1.2f;
    /// The player's cell in the maze ([column, 0, row]), and where it waits before the machine in the spin
    /// room (world) until play starts.
    Vector3 playerStart{6, 0, 13};
    Vector3 playerHome{-40, 0, -1.2f};
    Color survivorColor{0.15f, 0.35f, 1, 1};
    Color hunterColor{0.95f, 0.15f, 0.15f, 1};
    /// A key is taken from this near, world units.
    float keyReach = 1.0f;
    int keyAmount = 3;
};

struct FlowDef {
    /// Seconds of the start overlay's count, and of play.
    int delayTimeToPlay = 2;
    int timeToPlay = 40;
    /// Seconds a revive and a more-time booster add.
    int moreTime = 15;
    /// Seconds from a stab, or from a fall, to the loss.
    float dieLoseDelay = 1.5f;
    float fallLoseDelay = 5;
    /// Seconds the hunters are held after a revive.
    float reviveHold = 1;
    float winDelay = 4.5f;
    float loseResultDelay = 1.5f;
    /// The speed boosters' gain.
    float speedIncrease = 0.15f;
};

struct CameraDef {
    float fieldOfView = 55;
    /// The home shot, world: the player before the machine, both above PLAY between SHOP and the booster
    /// tiles.
    Vector3 startPosition{-38, 2.5f, -12.5f};
    Vector3 startLookAt{-39, 0.5f, 0};
    /// From the player while playing, and while it falls.
    Vector3 playOffset{0, 15, -8};
    Vector3 fallOffset{0, 20, -6};
    /// The machine's pose in the spin room.
    Vector3 spinPosition{-40, 3, -7};
    Vector3 spinLookAt{-40, 1.6f, 0};
    float follow = 6;
};

struct TextsDef {
    std::string title = "KEY AND KNIFE";
    std::string survivorTitle = "Find all key to Escape";
    std::string hunterTitle = "Eliminate the Blue team";
    std::string remaining = "SURVIVOR REMAINING: ";
    std::string prepare = "PREPARE";
};

struct Game19Def : StageDefinition<Game19Def> {
    MazeDef maze;
    SpotsDef spots;
    TeamsDef teams;
    FlowDef flow;
    CameraDef camera;
    TextsDef texts;

    /// The world centre of a cell (column, row).
    Vector3 CellCentre(int column, int row) const;
    /// The cell of a world point; false outside the maze.
    bool CellOf(const Vector3& p, int& column, int& row) const;
    /// The cell's character ('#' outside the maze).
    char At(int column, int row) const;
    /// World positions of a spot set.
    std::vector<Vector3> World(const std::vector<Vector3>& cells) const;
    static constexpr const char* kFile = "games/game19/keyandknife.json";
};

void Fields(Game19Def& d, FieldVisitor& v);

}  // namespace Game19
