// Reading the strike game's tuning file.
#include "games/game9/Game9Def.h"

#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

#include <algorithm>

namespace Game9 {

namespace {
/// Figures are built with the scene: a bound on what a file may ask for.
constexpr int kMostEnemies = 40;
}  // namespace

void Fields(LevelDef& d, FieldVisitor& v) {
    v("numberEnemy", d.numberEnemy, 1, kMostEnemies);
    // The lower bound matters: EnemyDie adds one before it compares, so a goal of 0 would never be
    // met.
    v("goal", d.goal, 1, kMostEnemies);
    v("time", d.time, 1, 600);
}

void Fields(ArenaDef& d, FieldVisitor& v) {
    v.Range("rangeX", d.rangeX, -100, 100);
    v.Range("rangeZ", d.rangeZ, -100, 100);
    v("margin", d.margin, 0, 20);
    v("wallHeight", d.wallHeight, 0, 5);
}

void Fields(CharacterDef& d, FieldVisitor& v) {
    v("speedMove", d.speedMove, 0.1f, 50);
    v("rangeAttack", d.rangeAttack, 0.1f, 20);
    v("intervalAttack", d.intervalAttack, 0.05f, 10);
    // Zero is allowed for both times. In CharacterControl a zero aim time lands the strike on the
    // Update after it began.
    v("timeEnterAim", d.timeEnterAim, 0, 5);
    v("timeExitAim", d.timeExitAim, 0, 5);
    v("diePush", d.diePush, 0, 100000);
}

void Fields(EnemyDef& d, FieldVisitor& v) {
    // Zero is allowed here, unlike for the character: such an opponent turns toward its
    // destination but does not advance.
    v("speedMove", d.speedMove, 0, 50);
}

void Fields(CloudsDef& d, FieldVisitor& v) {
    v("count", d.count, 0, 40);
    v.Range("speedRange", d.speedRange, 0, 50);
    v.Range("clampRange", d.clampRange, -500, 500);
    v.Range("height", d.height, 0, 200);
    v.Range("depth", d.depth, -500, 500);
}

void Fields(LookDef& d, FieldVisitor& v) {
    v("ground", d.ground);
    v("groundLines", d.groundLines);
    v("wall", d.wall);
    v("outside", d.outside);
    v("sky", d.sky);
    v("cloud", d.cloud);
    v("arrow", d.arrow);
    v("progressFill", d.progressFill);
    v("boosterTile", d.boosterTile, 120, 400);
    v("boosterGlyphSize", d.boosterGlyphSize, 20, 200);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("offset", d.offset);
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("speedFollow", d.speedFollow, 0, 100);
}

void Fields(TextDef& d, FieldVisitor& v) {
    v("title", d.title);
    v("hint", d.hint);
    v("timeGlyph", d.timeGlyph);
    v("timeLabel", d.timeLabel);
    v("speedGlyph", d.speedGlyph);
    v("speedLabel", d.speedLabel);
}

void Fields(Game9Def& d, FieldVisitor& v) {
    // The lambda is needed because Fields is overloaded, and its bare name would not tell the list
    // which overload to call.
    v.List("levels", d.levels, [](LevelDef& l, FieldVisitor& lv) { Fields(l, lv); });
    v("reviveExtraSeconds", d.reviveExtraSeconds, 0, 600);
    v("boosterMoreTime", d.boosterMoreTime, 0, 600);
    v("boosterSpeed", d.boosterSpeed, 0, 10);
    v.Object("arena", d.arena);
    v.Object("character", d.character);
    v.Object("enemy", d.enemy);
    v.Object("clouds", d.clouds);
    v.Object("look", d.look);
    v.Object("camera", d.camera);
    v.Object("text", d.text);
}

// The largest count, not the sum, since one set of figures serves whichever level is played: the
// built-in levels with 8, 10 and 12 opponents give 12. An empty list gives 0.
int Game9Def::MostEnemies() const {
    int most = 0;
    for (const LevelDef& l : levels)
        most = std::max(most, l.numberEnemy);
    return most;
}

Game9Def Game9Def::Load() {
    return Read(StageJson::Load(kFile));
}

Game9Def Game9Def::Read(const StageJson& j) {
    // Starts from the built-in values, so a key absent from the file keeps its default.
    Game9Def d;
    ReadFields(j, d);
    if (d.levels.empty()) {
        j.Warn("levels", "is empty; the built-in levels are used");
        // Taken from a fresh Game9Def because the list in d has already been replaced by the empty
        // one. This keeps the result from Read with at least one level, which the controller's
        // level choice and the figure count build on.
        d.levels = Game9Def{}.levels;
    }
    return d;
}

// Hands out a mutable reference, so changes meant for a scene must be made before that scene is
// built.
Game9Def& Game9Def::Current() {
    return CurrentDef<Game9Def>();
}

}  // namespace Game9
