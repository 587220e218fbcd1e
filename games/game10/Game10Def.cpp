// Reading the plank game's tuning file.
#include "games/game10/Game10Def.h"

#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

namespace Game10 {

// Ties the tuning file's keys to the members of the plank game's definition structs, together with
// the limits for the numbers. The overload for Game10Def is the entry point: it visits one number
// of its own, then names a nested object for the walker, meter, camera, river, scene and sequence,
// which have their own overloads here. The same functions hold the key names and limits in one
// place, so a member that is renamed or added has to be followed here.
void Fields(WalkerDef& d, FieldVisitor& v) {
    v("speedMove", d.speedMove, 0.05f, 20);
    v("speedChangeDirTap", d.speedChangeDirTap, 0, 60);
    v("speedChangeDirRandom", d.speedChangeDirRandom, 0, 10);
    // The lower limit keeps a real pause in PlayerControl's drift loop, which waits this long
    // between two draws.
    v("timeRandomChangeDir", d.timeRandomChangeDir, 0.05f, 30);
    v.Range("rangleBridge", d.rangleBridge, -100, 1000);
    v("startZ", d.startZ, -100, 1000);
    v("reviveTapFactor", d.reviveTapFactor, 1, 10);
}

void Fields(MeterDef& d, FieldVisitor& v) {
    // The default pair descends, 80 to -80, unlike the two pairs visited through Range, whose
    // defaults ascend.
    v("rangePoint", d.rangePoint, -360, 360);
    v("dial", d.dial);
    v("danger", d.danger);
    v("safe", d.safe);
    v("needle", d.needle);
    v("tapRim", d.tapRim);
    v("tapFace", d.tapFace);
    v("tapText", d.tapText);
    v("tapDim", d.tapDim);
    v("tapAnchor", d.tapAnchor, 0, 1);
    v("tapSize", d.tapSize, 120, 600);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("offset", d.offset);
    v("lookOffset", d.lookOffset);
    v("homeOffset", d.homeOffset);
    v("homeLookOffset", d.homeLookOffset);
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("speedFollow", d.speedFollow, 0, 100);
    v("winZoomSeconds", d.winZoomSeconds, 0, 10);
    v("winLookHeight", d.winLookHeight, -10, 10);
    v("winEffect", d.winEffect);
}

void Fields(RiverDef& d, FieldVisitor& v) {
    v("speedMove", d.speedMove, -20, 20);
    // Never above 0, the height of the plank's top, so the water cannot cover the walkway.
    v("height", d.height, -50, 0);
    v("water", d.water);
    v("stripe", d.stripe);
}

void Fields(SceneDef& d, FieldVisitor& v) {
    v.Range("plankRange", d.plankRange, -100, 1000);
    v("plankWidth", d.plankWidth, 0.05f, 5);
    v("plankThickness", d.plankThickness, 0.01f, 2);
    v("bankLength", d.bankLength, 1, 200);
    v("bankWidth", d.bankWidth, 1, 200);
    v("bankHeight", d.bankHeight, 0.1f, 50);
    v("plankColor", d.plankColor);
    v("bankColor", d.bankColor);
    v("bankSideColor", d.bankSideColor);
    v("skyColor", d.skyColor);
    v("playerTop", d.playerTop);
    v("tapHint", d.tapHint);
    v("title", d.title);
}

void Fields(SequenceDef& d, FieldVisitor& v) {
    v("fallMoveDelay", d.fallMoveDelay, 0, 10);
    v("fallMoveSeconds", d.fallMoveSeconds, 0, 10);
    v("fallLossDelay", d.fallLossDelay, 0, 10);
    v("fallSplashDelay", d.fallSplashDelay, 0, 10);
    // The downward part has to be lower than the river's height for the walker to end under water:
    // by default -3 against -2.6.
    v("fallOffset", d.fallOffset, -50, 50);
    v("winWalkDistance", d.winWalkDistance, 0, 20);
    v("winWalkSeconds", d.winWalkSeconds, 0.01f, 10);
    v("winTurnSeconds", d.winTurnSeconds, 0, 10);
    v("resultDelay", d.resultDelay, 0, 10);
}

void Fields(Game10Def& d, FieldVisitor& v) {
    v("boosterIncreaseValue", d.boosterIncreaseValue, 0, 10);
    v.Object("walker", d.walker);
    v.Object("meter", d.meter);
    v.Object("camera", d.camera);
    v.Object("river", d.river);
    v.Object("scene", d.scene);
    v.Object("sequence", d.sequence);
}

}  // namespace Game10
