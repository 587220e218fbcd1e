// Reading the rope game's tuning file.
#include "games/game18/Game18Def.h"

#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

namespace Game18 {

// Ties the JSON keys of the rope game's tuning to the struct fields they fill and passes both to a
// FieldVisitor. The last overload takes the whole definition and opens one nested object per
// group; each of the others lists the leaves of one group, with a lowest and a highest value for
// the numbers. The header's defaults lie inside these bounds, and a renamed key no longer matches
// the authored file.
void Fields(RopeDef& d, FieldVisitor& v) {
    v("z", d.z, -100, 100);
    v("axisY", d.axisY, 0.5f, 20);
    v("radius", d.radius, 0.5f, 20);
    // Rope::Update divides by the period, so the lower bound stays above zero.
    v("period", d.period, 0.2f, 20);
    v("dangerHeight", d.dangerHeight, 0, 5);
    v("zoneHalf", d.zoneHalf, 0.1f, 20);
    // In seconds, not a turn fraction: a lead of 0.12 with a period of 1.2 makes the contestants
    // jump at phase 0.9.
    v("botJumpLead", d.botJumpLead, 0, 2);
    v("downPhase", d.downPhase, 0, 1);
    v("upPhase", d.upPhase, 0, 1);
    v("halfSpan", d.halfSpan, 0.5f, 20);
    v("thickness", d.thickness, 0.01f, 1);
}

void Fields(GamerDef& d, FieldVisitor& v) {
    v("moveSpeed", d.moveSpeed, 0.1f, 20);
    // The jump arc divides by this value, as the fall does by fallSeconds, so both have lower
    // bounds above zero.
    v("jumpSeconds", d.jumpSeconds, 0.1f, 3);
    v("jumpHeight", d.jumpHeight, 0.05f, 5);
    v("minDistance", d.minDistance, 0.3f, 10);
    v("frontMinDistance", d.frontMinDistance, 0.3f, 10);
    v("tapSeconds", d.tapSeconds, 0.05f, 2);
    v("fallSeconds", d.fallSeconds, 0.05f, 10);
    v("turnSeconds", d.turnSeconds, 0.05f, 10);
}

void Fields(QueueDef& d, FieldVisitor& v) {
    // May exceed the number of authored places, as BotManager then reuses the last one.
    v("contestants", d.contestants, 6, 32);
    v("initPos", d.initPos);
    v("initFrontPos", d.initFrontPos);
    v("endPos", d.endPos);
    v("freeSlots", d.freeSlots);
    v("checkpointZ", d.checkpointZ, -100, 100);
    v("winPos", d.winPos);
}

void Fields(FlowDef& d, FieldVisitor& v) {
    v("timeToPlay", d.timeToPlay, 1, 600);
    v("moreSeconds", d.moreSeconds, 0, 600);
    v("reviveImmunity", d.reviveImmunity, 0, 30);
    v("startIgnoreRope", d.startIgnoreRope, 0, 30);
    v("loseDelay", d.loseDelay, 0, 30);
    v("shieldBreakSeconds", d.shieldBreakSeconds, 0, 30);
    v("winDelay", d.winDelay, 0, 30);
    v("loseResultDelay", d.loseResultDelay, 0, 30);
    v("speedIncrease", d.speedIncrease, 0, 10);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("startOffset", d.startOffset);
    v("playOffset", d.playOffset);
    v("winOffset", d.winOffset);
    v("loseOffset", d.loseOffset);
    v("lookOffset", d.lookOffset);
    v("endLookOffset", d.endLookOffset);
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("follow", d.follow, 0, 100);
}

void Fields(LookDef& d, FieldVisitor& v) {
    v("sky", d.sky);
    v("ground", d.ground);
    v("lane", d.lane);
    v("zone", d.zone);
    v("checkpoint", d.checkpoint);
    v("rope", d.rope);
    v("turner", d.turner);
    v("playerTop", d.playerTop);
    v("botTop", d.botTop);
    v("botTrousers", d.botTrousers);
    v("shield", d.shield);
    v("shieldBroken", d.shieldBroken);
    v("laneWidth", d.laneWidth, 1, 100);
    // One pair of limits serves both ends; x is the end on the finish side.
    v.Range("laneRange", d.laneRange, -500, 500);
    v("clockText", d.clockText);
    v("holdHint", d.holdHint);
    v("title", d.title);
}

void Fields(Game18Def& d, FieldVisitor& v) {
    v.Object("rope", d.rope);
    v.Object("gamer", d.gamer);
    v.Object("queue", d.queue);
    v.Object("flow", d.flow);
    v.Object("camera", d.camera);
    v.Object("look", d.look);
}

}  // namespace Game18
