// Reading the shape-row game's tuning file.
#include "games/game8/Game8Def.h"

#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

namespace Game8 {

namespace {

/// The next row shows 0.5 s after a landing; a step shorter than this plus 1.5 s to see and press leaves
/// no fair time.
constexpr float kShortestStep = 2;

}  // namespace

// The ranges here shape what the scene can build: every row has room for the three shapes, and
// floorY stays at or below -1, under the platforms whose undersides lie at -0.8.
void Fields(BoardDef& d, FieldVisitor& v) {
    v.List("rows", d.rows, [](RowDef& r, FieldVisitor& rv) { rv("tiles", r.tiles, 3, 6); });
    v("rowSpacing", d.rowSpacing, 1, 20);
    v("tileSpacing", d.tileSpacing, 0.5f, 20);
    v("firstRowZ", d.firstRowZ, 0, 50);
    v("tileScale", d.tileScale);
    v("tileThickness", d.tileThickness, 0.01f, 2);
    v("platformDepth", d.platformDepth, 1, 50);
    v("platformWidth", d.platformWidth, 1, 100);
    v("floorY", d.floorY, -500, -1);
    v("blinkSeconds", d.blinkSeconds, 0.05f, 10);
}

// The flight lasts at least 0.1 s, while the delay may be 0, which makes the figure take off on
// the press itself.
void Fields(JumpDef& d, FieldVisitor& v) {
    v("timeJump", d.timeJump, 0.1f, 5);
    v("delayJump", d.delayJump, 0, 2);
    v("heightJump", d.heightJump, 0, 20);
    v("fallPush", d.fallPush, 0, 100000);
}

void Fields(LookDef& d, FieldVisitor& v) {
    v("glass", d.glass);
    v("glassPink", d.glassPink);
    v("glassGreen", d.glassGreen);
    v("shard", d.shard);
    v("mark", d.mark);
    v("frame", d.frame);
    v("platform", d.platform);
    v("endPlatform", d.endPlatform);
    v("floor", d.floor);
    v("sky", d.sky);
    v("button", d.button);
    v("buttonGlyph", d.buttonGlyph);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("lobbyPosition", d.lobbyPosition);
    v("lobbyLookAt", d.lobbyLookAt);
    v("startPosition", d.startPosition);
    v("startLookAt", d.startLookAt);
    v("speedFollow", d.speedFollow, 0, 100);
    v("winOffset", d.winOffset);
    v("winLookOffset", d.winLookOffset);
    v("startSeconds", d.startSeconds, 0, 5);
}

void Fields(TextDef& d, FieldVisitor& v) {
    v("title", d.title);
    v("hint", d.hint);
    v("boosterGlyph", d.boosterGlyph);
    v("boosterLabel", d.boosterLabel);
}

void Fields(Game8Def& d, FieldVisitor& v) {
    // The range binds the file's value alone; the boosters lengthen the chosen entry's time later,
    // outside this check.
    v.List("levels", d.levels, [](LevelDef& l, FieldVisitor& lv) { lv("time", l.time, kShortestStep, 600); });
    v("boosterIncreaseValue", d.boosterIncreaseValue, 0, 60);
    v.Object("board", d.board);
    v.Object("jump", d.jump);
    v.Object("look", d.look);
    v.Object("camera", d.camera);
    v.Object("text", d.text);
}

Game8Def Game8Def::Load() {
    return Read(StageJson::Load(kFile));
}

Game8Def Game8Def::Read(const StageJson& j) {
    // Starts from the built-in values, so a key the file leaves out keeps its default when the
    // fields are read over them.
    Game8Def d;
    ReadFields(j, d);
    // An empty list would leave no level to choose or no row to cross.
    if (d.levels.empty()) {
        j.Warn("levels", "is empty; the built-in levels are used");
        // Taken from a fresh definition, because the list in d has already been replaced by the
        // file's empty one.
        d.levels = Game8Def{}.levels;
    }
    if (d.board.rows.empty()) {
        j.Warn("board.rows", "is empty; the built-in board is used");
        // Only the rows fall back; spacing, scale and the other board values read from the file
        // stay in force.
        d.board.rows = BoardDef{}.rows;
    }
    return d;
}

// Hands out a reference that can be changed. BuildScene copies the values into the objects it
// makes, so a change has to come before the build to show in the level.
Game8Def& Game8Def::Current() {
    return CurrentDef<Game8Def>();
}

}  // namespace Game8
