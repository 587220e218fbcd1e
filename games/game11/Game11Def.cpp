// Reading the climbing game's tuning file.
#include "games/game11/Game11Def.h"

#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

namespace Game11 {

// Ties the members of each tuning struct to their keys in the file, with limits for most numbers.
// There is one overload per struct, and the Game11Def one at the end is the root: it passes nested
// structs as objects, and its lists use a lambda to call the overload for their element type. A
// new member needs its line here as well as in the struct. Map then finds a map's entry by name
// among those read.
void Fields(PlayerDef& d, FieldVisitor& v) {
    v("speedSwipePos", d.speedSwipePos, 0, 100);
    v("speedSwipeTime", d.speedSwipeTime, 0, 100);
    v("speedFlyUp", d.speedFlyUp, 0.1f, 100);
    v("speedFlyDown", d.speedFlyDown, 0.1f, 100);
    v("disPer100m", d.disPer100m, 0.1f, 100);
    // The upper limit of 0 is the wall's face, so the climber's depths stay on the open side of
    // it.
    v("posClimbFly", d.posClimbFly, -10, 0);
    v("startHeight", d.startHeight, 0.05f, 100);
    v("markerOffset", d.markerOffset);
}

void Fields(BandDef& d, FieldVisitor& v) {
    v.Range("y", d.y, 0, 10000);
}

void Fields(MapDef& d, FieldVisitor& v) {
    v("name", d.name);
    // The minimum is one label step: 100 metres at the default 3 units per step is a climb of 3
    // world units.
    v("startDis", d.startDis, 100, 100000);
    v.List("stone", d.stone, [](BandDef& b, FieldVisitor& w) { Fields(b, w); });
}

void Fields(LevelDef& d, FieldVisitor& v) {
    v("map", d.map);
    v("time", d.time, 1, 3600);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("offset", d.offset);
    v("homeOffset", d.homeOffset, -50, 50);
    // Stops short of 90 degrees, where the view would point straight up or down.
    v("pitch", d.pitch, -89, 89);
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("speedFollow", d.speedFollow, 0, 100);
    v("winDistance", d.winDistance, 0.5f, 100);
    v("winMoveSeconds", d.winMoveSeconds, 0, 10);
    v("winLookHeight", d.winLookHeight, -10, 10);
    v("winEffect", d.winEffect);
}

void Fields(SceneDef& d, FieldVisitor& v) {
    v("wallWidth", d.wallWidth, 1, 100);
    v("wallDepth", d.wallDepth, 0.1f, 20);
    v("labelX", d.labelX, -50, 50);
    v("labelFontSize", d.labelFontSize, 10, 200);
    v("labelColor", d.labelColor);
    v("markerSize", d.markerSize, 0.05f, 5);
    v("wallColor", d.wallColor);
    v("stoneColor", d.stoneColor);
    v("groundColor", d.groundColor);
    v("skyColor", d.skyColor);
    v("ledgeColor", d.ledgeColor);
    v("playerTop", d.playerTop);
    v("markerYes", d.markerYes);
    v("markerNo", d.markerNo);
    v("title", d.title);
    v("hint", d.hint);
    v("warning", d.warning);
}

void Fields(SequenceDef& d, FieldVisitor& v) {
    v("warningSeconds", d.warningSeconds, 0, 10);
    v("resultDelay", d.resultDelay, 0, 10);
    v("reviveExtraSeconds", d.reviveExtraSeconds, 0, 600);
}

void Fields(Game11Def& d, FieldVisitor& v) {
    v.Object("player", d.player);
    v.List("maps", d.maps, [](MapDef& m, FieldVisitor& w) { Fields(m, w); });
    v.List("levels", d.levels, [](LevelDef& l, FieldVisitor& w) { Fields(l, w); });
    v.Object("camera", d.camera);
    v.Object("scene", d.scene);
    v.Object("sequence", d.sequence);
}

// Names must match exactly, and of two maps with the same name the first wins. The pointer goes
// into `maps`, so it is good only while that vector is unchanged.
const MapDef* Game11Def::Map(const std::string& name) const {
    for (const MapDef& m : maps)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace Game11
