// Reading the marbles game's tuning file.
#include "games/game4/Game4Def.h"

#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

namespace Game4 {

// Each name is a key in the tuning file, and the two numbers after a field are its lowest and
// highest value. A layout needs at least one player ball but may have no opponent balls.
void Fields(GameLevel& d, FieldVisitor& v) {
    v("playerBall", d.PlayerBall, 1, 10);
    v("enemyBall", d.EnemyBall, 0, 10);
    v("enemyBallInGoal", d.EnemyBallInGoal, 0, 10);
}

// The hole's centre carries no bounds here, yet BuildField cuts the ground round it, so the
// opening must lie inside the field. With width 6, holeSize 0.6 and hole.x 0, that leaves 2.7 of
// ground on either side.
void Fields(FieldDef& d, FieldVisitor& v) {
    v("width", d.width, 1, 50);
    v("length", d.length, 1, 100);
    v("wallHeight", d.wallHeight, 0.05f, 5);
    v("hole", d.hole);
    v("holeSize", d.holeSize, 0.1f, 5);
    v("holeDepth", d.holeDepth, 0.01f, 2);
    v("belowY", d.belowY, -100, 0);
    v("groundColor", d.groundColor);
    v("wallColor", d.wallColor);
    v("holeColor", d.holeColor);
    v("skyColor", d.skyColor);
    v("outsideColor", d.outsideColor);
    v("friction", d.friction, 0, 2);
    v("bounciness", d.bounciness, 0, 1);
    v("rollingFriction", d.rollingFriction, 0, 1);
}

// Both masses keep a lower bound above zero, as they go straight to a Rigidbody. watchLimit also
// becomes the controller's _settleLimit, so one change moves both waits.
void Fields(BallDef& d, FieldVisitor& v) {
    v("radius", d.radius, 0.02f, 1);
    v("playerMass", d.playerMass, 0.01f, 10000);
    v("enemyMass", d.enemyMass, 0.01f, 10000);
    v("friction", d.friction, 0, 100);
    v("watchDelay", d.watchDelay, 0, 10);
    v("restSpeed", d.restSpeed, 0, 10);
    v("watchLimit", d.watchLimit, 0.5f, 60);
    v("playerColor", d.playerColor);
    v("enemyColor", d.enemyColor);
}

void Fields(ThrowDef& d, FieldVisitor& v) {
    v("launchAngle", d.launchAngle);
    v("maxDragY", d.maxDragY, 1, 10000);
    v("ballPosition", d.ballPosition);
    v("regionRadius", d.regionRadius, 0.02f, 0.5f);
    v("nextBallDelay", d.nextBallDelay, 0, 10);
}

void Fields(BotDef& d, FieldVisitor& v) {
    v("launchAngle", d.launchAngle);
    v("tiltRatio", d.tiltRatio, 0, 20);
    v("forceValue", d.forceValue, 0, 1000);
    v("forceAllowance", d.forceAllowance, 0, 1000);
    v("ballPosition", d.ballPosition);
    v("releaseDelay", d.releaseDelay, 0, 10);
    // A Vector2 holds the low and high end of an offset, so it is read with Range instead of as a
    // point.
    v.Range("randomPosX", d.randomPosX, -20, 20);
    v.Range("randomPosZ", d.randomPosZ, -20, 20);
}

void Fields(FiguresDef& d, FieldVisitor& v) {
    v("player", d.player);
    v("enemy", d.enemy);
    v("guard", d.guard);
    v("guardYaw", d.guardYaw, -360, 360);
    v("playerTop", d.playerTop);
    v("enemyTop", d.enemyTop);
    v("enemyTrousers", d.enemyTrousers);
    v("guardColor", d.guardColor);
}

void Fields(CameraPose& d, FieldVisitor& v) {
    v("position", d.position);
    v("lookAt", d.lookAt);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    // The indices must follow CameraPosType, since BuildCamera makes its pose objects in array
    // order and hands index 2, the win pose, to the camera rig.
    v.Object("start", d.poses[0]);
    v.Object("play", d.poses[1]);
    v.Object("win", d.poses[2]);
    v.Object("lose", d.poses[3]);
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("blendSeconds", d.blendSeconds, 0, 10);
}

void Fields(SequenceDef& d, FieldVisitor& v) {
    v("shootDelay", d.shootDelay, 0, 10);
    v("fallDelay", d.fallDelay, 0, 10);
    v("winResultDelay", d.winResultDelay, 0, 10);
    v("loseResultDelay", d.loseResultDelay, 0, 10);
    v("gunDelay", d.gunDelay, 0, 10);
    v("reviveDelay", d.reviveDelay, 0, 10);
}

void Fields(Game4Def& d, FieldVisitor& v) {
    v.List("levels", d.levels, [](GameLevel& l, FieldVisitor& lv) { Fields(l, lv); });
    v("ballsPerSide", d.ballsPerSide, 1, 5);
    v("boosterAmount", d.boosterAmount, 0, 5);
    v("hint", d.hint);
    v.Object("field", d.field);
    v.Object("ball", d.ball);
    v.Object("player", d.player);
    v.Object("bot", d.bot);
    v.Object("figures", d.figures);
    v.Object("camera", d.camera);
    v.Object("sequence", d.sequence);
}

Game4Def Game4Def::Read(const StageJson& j) {
    Game4Def d;
    ReadFields(j, d);
    // This has to follow ReadFields, because only then is it known whether the file left the list
    // of layouts empty.
    j.KeepOne("levels", d.levels, "holds no layout; one default layout is played");
    return d;
}

}  // namespace Game4
