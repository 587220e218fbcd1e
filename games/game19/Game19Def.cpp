// Reading key and knife's tuning file, and the maze's cells.
#include "games/game19/Game19Def.h"

#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

#include <cmath>

namespace Game19 {


// Ties each tuning struct's members to named fields of the definition file through one visitor,
// with the six groups nested under the top-level definition, and converts between maze cells and
// world positions. Numbers carry a lower and an upper limit beside their name. The conversions
// share one layout: cell centres lie on multiples of the cell size, x grows with the column and z
// falls as the row grows, so CellOf undoes CellCentre.
void Fields(MazeDef& d, FieldVisitor& v) {
    v("rows", d.rows);
    v("cell", d.cell, 0.5f, 10);
    v("wallHeight", d.wallHeight, 0.2f, 10);
    v("revivePoint", d.revivePoint);
    v("floor", d.floor);
    v("wall", d.wall);
    v("door", d.door);
    v("hole", d.hole);
    v("sky", d.sky);
}

void Fields(SpotsDef& d, FieldVisitor& v) {
    v("survivors", d.survivors);
    v("hunters", d.hunters);
    v("keys", d.keys);
}

void Fields(TeamsDef& d, FieldVisitor& v) {
    v("hunters", d.hunters, 1, 16);
    v("survivors", d.survivors, 1, 16);
    v("playerSpeed", d.playerSpeed, 0.5f, 30);
    v("hunterSpeed", d.hunterSpeed, 0.5f, 30);
    v("survivorSpeed", d.survivorSpeed, 0.5f, 30);
    v("stoppingDistance", d.stoppingDistance, 0, 5);
    v("agentRadius", d.agentRadius, 0.1f, 2);
    v("attackRadius", d.attackRadius, 0.2f, 10);
    v("delayAttack", d.delayAttack, 0, 10);
    v("detectAngle", d.detectAngle, 1, 360);
    v("stabDelay", d.stabDelay, 0, 5);
    v("survivorScale", d.survivorScale, 0.2f, 5);
    v("hunterScale", d.hunterScale, 0.2f, 5);
    v("playerStart", d.playerStart);
    v("playerHome", d.playerHome);
    v("survivorColor", d.survivorColor);
    v("hunterColor", d.hunterColor);
    v("keyReach", d.keyReach, 0.1f, 5);
    v("keyAmount", d.keyAmount, 1, 10);
}

void Fields(FlowDef& d, FieldVisitor& v) {
    v("delayTimeToPlay", d.delayTimeToPlay, 0, 30);
    v("timeToPlay", d.timeToPlay, 1, 600);
    v("moreTime", d.moreTime, 0, 600);
    v("dieLoseDelay", d.dieLoseDelay, 0, 30);
    v("fallLoseDelay", d.fallLoseDelay, 0, 30);
    v("reviveHold", d.reviveHold, 0, 30);
    v("winDelay", d.winDelay, 0, 30);
    v("loseResultDelay", d.loseResultDelay, 0, 30);
    v("speedIncrease", d.speedIncrease, 0, 10);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("startPosition", d.startPosition);
    v("startLookAt", d.startLookAt);
    v("playOffset", d.playOffset);
    v("fallOffset", d.fallOffset);
    v("spinPosition", d.spinPosition);
    v("spinLookAt", d.spinLookAt);
    v("follow", d.follow, 0, 100);
}

void Fields(TextsDef& d, FieldVisitor& v) {
    v("title", d.title);
    v("survivorTitle", d.survivorTitle);
    v("hunterTitle", d.hunterTitle);
    v("remaining", d.remaining);
    v("prepare", d.prepare);
}

void Fields(Game19Def& d, FieldVisitor& v) {
    v.Object("maze", d.maze);
    v.Object("spots", d.spots);
    v.Object("teams", d.teams);
    v.Object("flow", d.flow);
    v.Object("camera", d.camera);
    v.Object("texts", d.texts);
}

// With a cell of 2.5, column 6 and row 13 give (15, 0, -32.5). Nothing is checked here, so a cell
// outside the maze converts too.
Vector3 Game19Def::CellCentre(int column, int row) const {
    return {static_cast<float>(column) * maze.cell, 0, static_cast<float>(-row) * maze.cell};
}

// Adding 0.5 before rounding down makes a cell reach half its side around its centre: with a cell
// of 2.5, x 16.2 falls in column 6 and x 16.3 in column 7. Both outputs are written even when the
// result is false.
bool Game19Def::CellOf(const Vector3& p, int& column, int& row) const {
    // A plain cast would round towards zero and put x -1.5 in column 0; floor gives -1, which the
    // test below rejects.
    column = static_cast<int>(std::floor(p.x / maze.cell + 0.5f));
    row = static_cast<int>(std::floor(-p.z / maze.cell + 0.5f));
    // Rows may differ in length, so the column is tested against its own row, and only once the
    // row is known to be valid.
    return row >= 0 && row < static_cast<int>(maze.rows.size()) && column >= 0 &&
           column < static_cast<int>(maze.rows[static_cast<size_t>(row)].size());
}

char Game19Def::At(int column, int row) const {
    if (row < 0 || row >= static_cast<int>(maze.rows.size())) return '#';
    const std::string& r = maze.rows[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int>(r.size())) return '#';
    return r[static_cast<size_t>(column)];
}

std::vector<Vector3> Game19Def::World(const std::vector<Vector3>& cells) const {
    std::vector<Vector3> out;
    out.reserve(cells.size());
    // The casts drop any fraction, so a column of 3.7 counts as 3.
    for (const Vector3& c : cells) out.push_back(CellCentre(static_cast<int>(c.x), static_cast<int>(c.z)));
    return out;
}

}  // namespace Game19
