// Reading the run-and-slap game's tuning file.
#include "games/game6/Game6Def.h"

#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

namespace Game6 {

// Lists the fields of the tuning structures for a visitor: the overloads hand over a key, a
// reference to the member and, for plain numbers, the lowest and highest value allowed. The
// overload for Game6Def is the root and reaches the sections through Object, while the run's
// section passes its items on to the ItemDef overload. The references let the visitor write into
// the members, whose initial values in the header are the defaults.
void Fields(ItemDef& d, FieldVisitor& v) {
    // The limits equal TypeItemCollect's values 0 to 2. A new kind needs a higher limit here, a
    // branch in BuildTrack and a health change of its own.
    v("type", d.type, 0, 2);
    v("x", d.x, -20, 20);
    v("z", d.z, 0, 1000);
}

void Fields(RunDef& d, FieldVisitor& v) {
    v("startHP", d.startHP, 0.01f, 1);
    v("speedHPDown", d.speedHPDown, 0, 1);
    v("speedMoveZ", d.speedMoveZ, 0.1f, 50);
    v("speedMoveX", d.speedMoveX, 0, 100);
    v.Range("clampX", d.clampX, -20, 20);
    // Signed health changes: at the defaults candy gives 0.1 and thorns take 0.12.
    v("candy", d.candy, -1, 1);
    v("thorns", d.thorns, -1, 1);
    v("stopBar", d.stopBar, -1, 1);
    v("knockBack", d.knockBack, 0, 10);
    v("knockSeconds", d.knockSeconds, 0.01f, 5);
    v("checkpointZ", d.checkpointZ, 1, 1000);
    v("trackWidth", d.trackWidth, 1, 50);
    v.List("items", d.items, [](ItemDef& i, FieldVisitor& iv) { Fields(i, iv); });
}

void Fields(FightDef& d, FieldVisitor& v) {
    v("playerDamage", d.playerDamage, 0.01f, 1);
    v("enemyDamage", d.enemyDamage, 0.01f, 1);
    v("enemyHP", d.enemyHP, 0.01f, 10);
    v("enemyInterval", d.enemyInterval, 0, 10);
    v("playerSpot", d.playerSpot);
    v("enemyFightPoint", d.enemyFightPoint);
    v("enemyStart", d.enemyStart);
    v("walkSeconds", d.walkSeconds, 0.05f, 10);
    v("enemyRunSeconds", d.enemyRunSeconds, 0.05f, 10);
    v("cameraDelay", d.cameraDelay, 0, 10);
    v("slapLandSeconds", d.slapLandSeconds, 0.2f, 10);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("offset", d.offset);
    v("lookOffset", d.lookOffset);
    v("homeOffset", d.homeOffset);
    v("homeLookOffset", d.homeLookOffset);
    // Zero is allowed: LateUpdate then skips the blend and goes straight to following.
    v("homeBlendSeconds", d.homeBlendSeconds, 0, 10);
    v("speedFollow", d.speedFollow, 0, 100);
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("fightPosition", d.fightPosition);
    v("fightLookAt", d.fightLookAt);
    // Above zero because with no move time moving() is false from the start and the camera would
    // not reach the duel pose.
    v("fightMoveSeconds", d.fightMoveSeconds, 0.05f, 10);
    v("fightTurnSeconds", d.fightTurnSeconds, 0.05f, 10);
}

void Fields(LookDef& d, FieldVisitor& v) {
    v("trackColor", d.trackColor);
    v("sideColor", d.sideColor);
    v("candyColor", d.candyColor);
    v("thornsColor", d.thornsColor);
    v("barColor", d.barColor);
    v("checkpointColor", d.checkpointColor);
    v("enemyTop", d.enemyTop);
    v("playerTop", d.playerTop);
    v("skyColor", d.skyColor);
}

void Fields(SequenceDef& d, FieldVisitor& v) {
    v("winDelay", d.winDelay, 0, 10);
    v("winResultDelay", d.winResultDelay, 0, 10);
    v("loseDelay", d.loseDelay, 0, 10);
    v("loseResultDelay", d.loseResultDelay, 0, 10);
}

void Fields(Game6Def& d, FieldVisitor& v) {
    v("boosterHP", d.boosterHP, 0, 5);
    v("reviveHP", d.reviveHP, 0, 5);
    v("runHint", d.runHint);
    v("fightHint", d.fightHint);
    v.Object("run", d.run);
    v.Object("fight", d.fight);
    v.Object("camera", d.camera);
    v.Object("look", d.look);
    v.Object("sequence", d.sequence);
}

}  // namespace Game6
