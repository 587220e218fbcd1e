// Reading the rope game's tuning file.
#include "games/game5/Game5Def.h"

#include "games/common/DefCache.h"
#include "games/common/StageJson.h"

namespace Game5 {

Game5Def Game5Def::Load() {
    return Read(StageJson::Load("games/game5/tugofwar.json"));
}

Game5Def Game5Def::Read(const StageJson& j) {
    Game5Def d;
    d.totalTime = j.Float("totalTime", d.totalTime, 1, 600);
    d.reviveExtraSeconds = j.Float("reviveExtraSeconds", d.reviveExtraSeconds, 0, 600);
    d.boosterIncreaseValue = j.Float("boosterIncreaseValue", d.boosterIncreaseValue, 0, 10);

    const StageJson p = j.Object("power");
    d.power.speedUpPower = p.Float("speedUpPower", d.power.speedUpPower, 0, 100);
    d.power.speedDownPower = p.Float("speedDownPower", d.power.speedDownPower, 0, 100);
    d.power.zone = p.Range("zone", d.power.zone, 0, 1);
    d.power.needleSeconds = p.Float("needleSeconds", d.power.needleSeconds, 0, 5);
    d.power.warningHapticInterval = p.Float("warningHapticInterval", d.power.warningHapticInterval, 0, 10);

    const StageJson r = j.Object("rope");
    d.rope.speedMoveDrag = r.Float("speedMoveDrag", d.rope.speedMoveDrag, 0, 50);
    d.rope.loseZ = r.Float("loseZ", d.rope.loseZ, 0.1f, 100);
    d.rope.winZ = r.Float("winZ", d.rope.winZ, -100, -0.1f);
    d.rope.reviveUpPowerFactor = r.Float("reviveUpPowerFactor", d.rope.reviveUpPowerFactor, 0, 10);
    d.rope.revivePullFactor = r.Float("revivePullFactor", d.rope.revivePullFactor, 0, 100);
    d.rope.revivePullSeconds = r.Float("revivePullSeconds", d.rope.revivePullSeconds, 0, 10);

    const StageJson t = j.Object("teams");
    d.teams.count = t.Int("count", d.teams.count, 1, 12);
    d.teams.firstZ = t.Float("firstZ", d.teams.firstZ, 0, 50);
    d.teams.spacing = t.Float("spacing", d.teams.spacing, 0.3f, 10);
    d.teams.sideOffset = t.Float("sideOffset", d.teams.sideOffset, 0, 3);
    d.teams.ropeHeight = t.Float("ropeHeight", d.teams.ropeHeight, 0.1f, 3);
    d.teams.ropeHalfLength = t.Float("ropeHalfLength", d.teams.ropeHalfLength, 1, 100);
    d.teams.playerTop = t.Colour("playerTop", d.teams.playerTop);
    d.teams.playerTrousers = t.Colour("playerTrousers", d.teams.playerTrousers);
    d.teams.enemyTop = t.Colour("enemyTop", d.teams.enemyTop);
    d.teams.enemyTrousers = t.Colour("enemyTrousers", d.teams.enemyTrousers);
    d.teams.ropeColor = t.Colour("ropeColor", d.teams.ropeColor);
    d.teams.ribbonColor = t.Colour("ribbonColor", d.teams.ribbonColor);

    const StageJson a = j.Object("arena");
    d.arena.gapHalfWidth = a.Float("gapHalfWidth", d.arena.gapHalfWidth, 0, 50);
    d.arena.platformLength = a.Float("platformLength", d.arena.platformLength, 1, 200);
    d.arena.platformWidth = a.Float("platformWidth", d.arena.platformWidth, 1, 100);
    d.arena.platformDepth = a.Float("platformDepth", d.arena.platformDepth, 0.1f, 100);
    d.arena.pitDepth = a.Float("pitDepth", d.arena.pitDepth, 0.1f, 100);
    d.arena.platformColor = a.Colour("platformColor", d.arena.platformColor);
    d.arena.platformSideColor = a.Colour("platformSideColor", d.arena.platformSideColor);
    d.arena.pitColor = a.Colour("pitColor", d.arena.pitColor);
    d.arena.winLineColor = a.Colour("winLineColor", d.arena.winLineColor);
    d.arena.loseLineColor = a.Colour("loseLineColor", d.arena.loseLineColor);
    d.arena.skyColor = a.Colour("skyColor", d.arena.skyColor);

    const StageJson c = j.Object("camera");
    d.camera.position = c.Vec3("position", d.camera.position);
    d.camera.lookAt = c.Vec3("lookAt", d.camera.lookAt);
    d.camera.fieldOfView = c.Float("fieldOfView", d.camera.fieldOfView, 10, 120);
    d.camera.speedFollow = c.Float("speedFollow", d.camera.speedFollow, 0, 100);
    d.camera.winPosition = c.Vec3("winPosition", d.camera.winPosition);
    d.camera.winLookAt = c.Vec3("winLookAt", d.camera.winLookAt);
    d.camera.losePosition = c.Vec3("losePosition", d.camera.losePosition);
    d.camera.loseLookAt = c.Vec3("loseLookAt", d.camera.loseLookAt);
    d.camera.moveSeconds = c.Float("moveSeconds", d.camera.moveSeconds, 0, 10);

    const StageJson s = j.Object("sequence");
    d.sequence.winBreakDelay = s.Float("winBreakDelay", d.sequence.winBreakDelay, 0, 10);
    d.sequence.loseBreakDelay = s.Float("loseBreakDelay", d.sequence.loseBreakDelay, 0, 10);
    d.sequence.resultDelay = s.Float("resultDelay", d.sequence.resultDelay, 0, 10);
    d.sequence.losePushForce = s.Float("losePushForce", d.sequence.losePushForce, 0, 100000);
    return d;
}

Game5Def& Game5Def::Current() {
    return CurrentDef<Game5Def>();
}

}  // namespace Game5
