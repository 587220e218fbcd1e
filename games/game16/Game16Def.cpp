// Reading the team race's tuning file.
#include "games/game16/Game16Def.h"

#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

namespace Game16 {

// Ties each tunable field to its JSON key, with one overload per struct, so that one visitor can
// walk the whole definition. The walk starts at the Game16Def overload at the end, which passes
// each nested struct on under its own key. Numbers after a field are the lower and upper limits
// given to the visitor; vectors, colours and texts mostly go without. The defaults stand in the
// header, so a key must match the tuning text exactly for its field to be reached.
void Fields(RunDef& d, FieldVisitor& v) {
    v("playerPath", d.playerPath);
    v("rivalPath", d.rivalPath);
    v("roadMargin", d.roadMargin, 0, 20);
    v("playerSpeed", d.playerSpeed, 0.1f, 50);
    v("rivalSpeed", d.rivalSpeed, 0.1f, 50);
    // Three stages packed into x, y and z, not a position: the scene reads component 0, 1 and 2 as
    // the z of checkpoint 1, 2 and 3. The values must rise along the path, since nothing here
    // orders them.
    v("checkPoints", d.checkPoints);
    v("distanceForChallenges", d.distanceForChallenges);
    v("rivalCheckPoints", d.rivalCheckPoints);
    // A Vector2 that holds a low and a high end goes through Range, which gives one pair of limits
    // for both.
    v.Range("rivalPause", d.rivalPause, 0, 120);
    v("mateLeft", d.mateLeft);
    v("mateRight", d.mateRight);
    v("startCount", d.startCount, 0, 10);
    v("startWait", d.startWait, 0, 20);
}

void Fields(ChallengeListDef& d, FieldVisitor& v) {
    // These names are compared letter for letter in BuildChallenge; one it doesn't know is played
    // as stone throwing. The first two stages take lists to choose from, the third a single name.
    v("challenge1", d.challenge1);
    v("challenge2", d.challenge2);
    v("challenge3", d.challenge3);
    v("timePlay", d.timePlay, 1, 600);
}

void Fields(StoneDef& d, FieldVisitor& v) {
    v("ballOffset", d.ballOffset);
    v("targetOffset", d.targetOffset);
    v("targetSize", d.targetSize);
    v("targetMass", d.targetMass, 0.01f, 1000);
    // The lower limit stays above zero because the radius becomes the stone's scale and, through
    // it, the size of its collider.
    v("ballRadius", d.ballRadius, 0.01f, 5);
    v("ballMass", d.ballMass, 0.01f, 1000);
    v("desiredBallLaunchAngle", d.desiredBallLaunchAngle);
    v("forceRatio", d.forceRatio, 0, 1000);
    // Both signs are allowed because the arrow may dip under the throw line: the defaults run from
    // -10 to 50, a swing of 60 degrees in rotateTime seconds.
    v("minAngle", d.minAngle, -180, 180);
    v("maxAngle", d.maxAngle, -180, 180);
    v("rotateTime", d.rotateTime, 0.05f, 30);
    v("correctAngle", d.correctAngle, 0, 90);
    v("arrowLength", d.arrowLength, 0.05f, 20);
    v("rotationRatio", d.rotationRatio, 0, 10);
    v("friction", d.friction, 0, 100);
    v("stone", d.stone);
    v("target", d.target);
    v("arrow", d.arrow);
    v("stand", d.stand);
    v("standWidth", d.standWidth, 0.01f, 2);
}

void Fields(CardDef& d, FieldVisitor& v) {
    v("tableOffset", d.tableOffset);
    v("tableSize", d.tableSize);
    v("tableFinishOffset", d.tableFinishOffset);
    // The length of this list is the number of cards, and the colours are dealt two by two along
    // it, so an odd length leaves one card without a partner.
    v("cardsPos", d.cardsPos);
    v("cardSize", d.cardSize);
    v("jumpValue", d.jumpValue, 0, 10);
    v("flipTime", d.flipTime, 0.01f, 5);
    v("blue", d.blue);
    v("green", d.green);
    v("red", d.red);
    v("back", d.back);
    v("table", d.table);
}

void Fields(GonggiDef& d, FieldVisitor& v) {
    v("tableOffset", d.tableOffset);
    v("tableSize", d.tableSize);
    v("startPos", d.startPos);
    v("trayOffset", d.trayOffset);
    v("traySize", d.traySize);
    v("trayRim", d.trayRim, 0.005f, 1);
    v("tray", d.tray);
    v("handSize", d.handSize, 10, 1000);
    v("handGap", d.handGap, 0, 500);
    v("hand", d.hand);
    v("handShadow", d.handShadow);
    v("dropOffset", d.dropOffset);
    v("pickOffset", d.pickOffset);
    v("stoneRadius", d.stoneRadius, 0.01f, 2);
    v("stoneMass", d.stoneMass, 0.001f, 100);
    v("stone", d.stone);
    v("highlight", d.highlight);
    v("warning", d.warning);
    v("table", d.table);
}

void Fields(SpinDef& d, FieldVisitor& v) {
    v("topOffset", d.topOffset);
    v("topSize", d.topSize);
    v("topMass", d.topMass, 0.01f, 100);
    v("desiredBallLaunchAngle", d.desiredBallLaunchAngle);
    v("tiltRatio", d.tiltRatio, 0, 100);
    v("forceValue", d.forceValue, 0, 100);
    v("forceAllowance", d.forceAllowance, 0, 100);
    // Measured on the sliders' own 0 to 1 scale, hence the upper limit of 1.
    v("rangeCorrectValue", d.rangeCorrectValue, 0, 1);
    v("markerSeconds", d.markerSeconds, 0.05f, 30);
    v("targetSeconds", d.targetSeconds, 0.05f, 30);
    v("moveRadius", d.moveRadius, 0, 10);
    v.Range("intervalTimeToMove", d.intervalTimeToMove, 0.01f, 30);
    v("top", d.top);
    v("marker", d.marker);
    v("target", d.target);
}

void Fields(PaperDef& d, FieldVisitor& v) {
    v("tileOffset", d.tileOffset);
    v("blueOffset", d.blueOffset);
    v("tileSize", d.tileSize);
    v("tileMass", d.tileMass, 0.01f, 100);
    v("goodThrowScale", d.goodThrowScale, 0, 100);
    v("forceRatio", d.forceRatio);
    v("checkSize", d.checkSize);
    // The same pair draws the green zone on the aim bar and judges the aim, so changing it moves
    // both together.
    v.Range("greenRange", d.greenRange, 0, 1);
    v("rangeCorrectForce", d.rangeCorrectForce, 0, 1);
    v("aimSeconds", d.aimSeconds, 0.05f, 30);
    v("forceSeconds", d.forceSeconds, 0.05f, 30);
    v("targetSeconds", d.targetSeconds, 0.05f, 30);
    v("red", d.red);
    v("blue", d.blue);
    v("foldShade", d.foldShade, 0, 1);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("playOffset", d.playOffset);
    v("lookOffset", d.lookOffset);
    v("startOffset", d.startOffset);
    v("startLook", d.startLook);
    v("winOffset", d.winOffset);
    v("throwOffset", d.throwOffset);
    v("throwLook", d.throwLook);
    v("cardsOffset", d.cardsOffset);
    v("cardsLook", d.cardsLook);
    v("gonggiOffset", d.gonggiOffset);
    v("gonggiLook", d.gonggiLook);
    v("spinOffset", d.spinOffset);
    v("spinLook", d.spinLook);
    v("paperOffset", d.paperOffset);
    v("paperLook", d.paperLook);
    v("winEffect", d.winEffect);
}

void Fields(SceneDef& d, FieldVisitor& v) {
    v("ground", d.ground);
    v("road", d.road);
    v("finish", d.finish);
    v("checkPoint", d.checkPoint);
    v("sky", d.sky);
    v("playerTop", d.playerTop);
    v("mateTop", d.mateTop);
    v("rivalTop", d.rivalTop);
    v("countdownText", d.countdownText);
    v("title", d.title);
    v("startWord", d.startWord);
    v("throwLabel", d.throwLabel);
    v("cardsHint", d.cardsHint);
    v("stonesHint", d.stonesHint);
    v("throwStonesLabel", d.throwStonesLabel);
    v("spinLabel", d.spinLabel);
    v("paperLabel", d.paperLabel);
}

void Fields(SequenceDef& d, FieldVisitor& v) {
    v("winDelay", d.winDelay, 0, 30);
    v("loseDelay", d.loseDelay, 0, 30);
}

void Fields(Game16Def& d, FieldVisitor& v) {
    v("boosterIncrease", d.boosterIncrease, 0, 600);
    v("reviveIncrease", d.reviveIncrease, 0, 600);
    // The key names the JSON object and the member's type selects the overload above that reads
    // it. A new nested struct needs both a line here and an overload of its own.
    v.Object("run", d.run);
    v.Object("challenges", d.challenges);
    v.Object("stone", d.stone);
    v.Object("cards", d.cards);
    v.Object("gonggi", d.gonggi);
    v.Object("spin", d.spin);
    v.Object("paper", d.paper);
    v.Object("camera", d.camera);
    v.Object("scene", d.scene);
    v.Object("sequence", d.sequence);
}

}  // namespace Game16
