// Reading the rope game's tuning file.
#include "games/game5/Game5Def.h"

#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

namespace Game5 {

// Each overload ties JSON keys to the members of one struct, with the lowest and highest value
// where a key is bounded. The Game5Def overload reaches the others through v.Object, so a new
// member needs a line in its own struct's overload.
void Fields(PowerDef& d, FieldVisitor& v) {
    // With the defaults, a tap at 60 frames a second adds 3.84 / 60 = 0.064, about what 13 frames
    // of the 0.29 drain take away.
    v("speedUpPower", d.speedUpPower, 0, 100);
    v("speedDownPower", d.speedDownPower, 0, 100);
    v.Range("zone", d.zone, 0, 1);
    v("needleSeconds", d.needleSeconds, 0, 5);
    v("warningHapticInterval", d.warningHapticInterval, 0, 10);
}

void Fields(RopeDef& d, FieldVisitor& v) {
    v("speedMoveDrag", d.speedMoveDrag, 0, 50);
    // The ranges of loseZ and winZ stay on opposite sides of zero, so the rope's start at z = 0
    // lies between the lines; a loseZ of 0 would already count as lost there.
    v("loseZ", d.loseZ, 0.1f, 100);
    v("winZ", d.winZ, -100, -0.1f);
    v("reviveUpPowerFactor", d.reviveUpPowerFactor, 0, 10);
    v("revivePullFactor", d.revivePullFactor, 0, 100);
    v("revivePullSeconds", d.revivePullSeconds, 0, 10);
}

void Fields(TeamsDef& d, FieldVisitor& v) {
    v("count", d.count, 1, 12);
    v("firstZ", d.firstZ, 0, 50);
    // Member i stands at firstZ + i * spacing, so the default five end at 3.3 + 4 * 1.15 = 7.9,
    // within the rope's half length of 11. Nothing here ties these keys together.
    v("spacing", d.spacing, 0.3f, 10);
    v("sideOffset", d.sideOffset, 0, 3);
    v("ropeHeight", d.ropeHeight, 0.1f, 3);
    v("ropeHalfLength", d.ropeHalfLength, 1, 100);
    v("playerTop", d.playerTop);
    v("playerTrousers", d.playerTrousers);
    v("enemyTop", d.enemyTop);
    v("enemyTrousers", d.enemyTrousers);
    v("ropeColor", d.ropeColor);
    v("ribbonColor", d.ribbonColor);
}

void Fields(ArenaDef& d, FieldVisitor& v) {
    v("gapHalfWidth", d.gapHalfWidth, 0, 50);
    v("platformLength", d.platformLength, 1, 200);
    v("platformWidth", d.platformWidth, 1, 100);
    v("platformDepth", d.platformDepth, 0.1f, 100);
    v("pitDepth", d.pitDepth, 0.1f, 100);
    v("platformColor", d.platformColor);
    v("platformSideColor", d.platformSideColor);
    v("pitColor", d.pitColor);
    v("winLineColor", d.winLineColor);
    v("loseLineColor", d.loseLineColor);
    v("skyColor", d.skyColor);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("position", d.position);
    v("lookAt", d.lookAt);
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("homePosition", d.homePosition);
    v("homeLookAt", d.homeLookAt);
    v("speedFollow", d.speedFollow, 0, 100);
    v("winPosition", d.winPosition);
    v("winLookAt", d.winLookAt);
    v("losePosition", d.losePosition);
    v("loseLookAt", d.loseLookAt);
    v("moveSeconds", d.moveSeconds, 0, 10);
}

void Fields(SequenceDef& d, FieldVisitor& v) {
    v("winBreakDelay", d.winBreakDelay, 0, 10);
    v("loseBreakDelay", d.loseBreakDelay, 0, 10);
    v("resultDelay", d.resultDelay, 0, 10);
    v("losePushForce", d.losePushForce, 0, 100000);
}

void Fields(Game5Def& d, FieldVisitor& v) {
    v("totalTime", d.totalTime, 1, 600);
    v("reviveExtraSeconds", d.reviveExtraSeconds, 0, 600);
    // MorePower multiplies the stored tap power, so the two boosters compound: 0.15 gives 1.15 *
    // 1.15 = 1.3225 with both used.
    v("boosterIncreaseValue", d.boosterIncreaseValue, 0, 10);
    v.Object("power", d.power);
    v.Object("rope", d.rope);
    v.Object("teams", d.teams);
    v.Object("arena", d.arena);
    v.Object("camera", d.camera);
    v.Object("sequence", d.sequence);
}

}  // namespace Game5
