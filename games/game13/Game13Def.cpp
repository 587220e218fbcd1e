// Reading the crowd runner's file.
#include "games/game13/Game13Def.h"

#include "engine/base/Log.h"
#include "engine/base/StageJson.h"
#include "engine/core/Engine.h"
#include "games/common/DefCache.h"

#include <algorithm>

namespace Game13 {

// Describes the level file field by field and loads it into a Game13Def. Each Fields overload
// hands a struct's members to the visitor under their file names, many with a lower and upper
// limit, and the overload for Game13Def brings in the nested structs through List and Object. Load
// runs that description over the JSON and then repairs what limits on single fields cannot
// express, such as two values that must be in order or a force that depends on other fields.
void Fields(RoadPieceDef& d, FieldVisitor& v) {
    v("fromZ", d.fromZ, -1000, 10000);
    v("toZ", d.toZ, -1000, 10000);
}

void Fields(SawDef& d, FieldVisitor& v) {
    v("position", d.position);
    v("pointA", d.pointA);
    v("pointB", d.pointB);
    v("moveSpeed", d.moveSpeed, 0, 100);
    v("radius", d.radius, 0.05f, 10);
}

// The speed has no negative range; the direction comes from isClockwise alone.
void Fields(SpinerDef& d, FieldVisitor& v) {
    v("pivot", d.pivot);
    v("length", d.length, 0.1f, 20);
    v("rotateSpeed", d.rotateSpeed, 0, 3600);
    v("isClockwise", d.isClockwise);
}

void Fields(JumpAreaDef& d, FieldVisitor& v) {
    v("centre", d.centre);
    v("size", d.size);
    v("force", d.force, 0, 200);
}

void Fields(GuardDef& d, FieldVisitor& v) {
    v("position", d.position);
    v("yaw", d.yaw, -360, 360);
}

void Fields(FinalRoadDef& d, FieldVisitor& v) {
    v("triggerZ", d.triggerZ, -1000, 10000);
    v("pointMembers", d.pointMembers);
    v("pointJanitors", d.pointJanitors);
    v("spawnPoint", d.spawnPoint);
    v("line", d.line);
    v("totalEnemy", d.totalEnemy, 0, 200);
    v("radiusTeam", d.radiusTeam, 0, 20);
    v("intervalSpawn", d.intervalSpawn, 0, 10);
    v("y", d.y, -10, 10);
    // The lower limit must stay above zero: FinalRoad::ClashStep treats a timer of 0 as not
    // running, so with an interval of 0 no pair would ever fall. An anchorSeconds of 0 is allowed
    // and simply leaves the teams where they stand.
    v("clashInterval", d.clashInterval, 0.05f, 10);
    v("anchorSeconds", d.anchorSeconds, 0, 30);
    v("fightAnimSeconds", d.fightAnimSeconds, 0.1f, 10);
    v("janitorSpeed", d.janitorSpeed, 0.1f, 50);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("followOffset", d.followOffset);
    v("lookOffset", d.lookOffset);
    v("speedFollow", d.speedFollow, 0, 100);
    v("homeOffset", d.homeOffset);
    v("homeLookOffset", d.homeLookOffset);
    v("fightPosition", d.fightPosition);
    v("fightLookAt", d.fightLookAt);
    v("endPosition", d.endPosition);
    v("endLookAt", d.endLookAt);
}

void Fields(LookDef& d, FieldVisitor& v) {
    v("roadColor", d.roadColor);
    v("wallColor", d.wallColor);
    v("floorColor", d.floorColor);
    v("hazardColor", d.hazardColor);
    v("padColor", d.padColor);
    v("castleColor", d.castleColor);
    v("skyColor", d.skyColor);
    v("enemyColor", d.enemyColor);
    v("title", d.title);
    v("hint", d.hint);
}

void Fields(Game13Def& d, FieldVisitor& v) {
    v("speedForward", d.speedForward, 0.1f, 50);
    // Staying below 90 degrees keeps a forward part in the heading even at full deflection.
    v("maxAngleRotate", d.maxAngleRotate, 0, 89);
    // These limits bound each edge but not their order, which Load checks afterwards.
    v("limitHorizontal", d.limitHorizontal, -50, 50);
    v("centerZone", d.centerZone, 0.1f, 20);
    v("memberRadius", d.memberRadius, 0.05f, 5);
    v("memberGravity", d.memberGravity, 0.1f, 200);
    v("detectorRadius", d.detectorRadius, 0, 20);
    v("groundCenter", d.groundCenter);
    v("groundDetectDistance", d.groundDetectDistance, 0.01f, 10);
    v("harmfulFloorY", d.harmfulFloorY, -100, 0);
    v("start", d.start);
    v.List("road", d.road, [](RoadPieceDef& r, FieldVisitor& rv) { Fields(r, rv); });
    v("runners", d.runners);
    v.List("saws", d.saws, [](SawDef& s, FieldVisitor& sv) { Fields(s, sv); });
    v.List("spiners", d.spiners, [](SpinerDef& s, FieldVisitor& sv) { Fields(s, sv); });
    v.List("jumpAreas", d.jumpAreas, [](JumpAreaDef& j, FieldVisitor& jv) { Fields(j, jv); });
    v.List("guards", d.guards, [](GuardDef& g, FieldVisitor& gv) { Fields(g, gv); });
    v("guardRadius", d.guardRadius, 0.1f, 10);
    v("guardDetectRadius", d.guardDetectRadius, 0.1f, 50);
    v("guardDetectAngle", d.guardDetectAngle, 0, 360);
    v("guardSpeedForward", d.guardSpeedForward, 0.1f, 50);
    v.Object("finalRoad", d.finalRoad);
    v("boosterAmount", d.boosterAmount, 0, 20);
    // At least 1, so that a revive never asks for an empty crowd.
    v("reviveAmount", d.reviveAmount, 1, 20);
    v("spawnPool", d.spawnPool, 0, 200);
    v("reviveImmortalSeconds", d.reviveImmortalSeconds, 0, 10);
    v.Object("camera", d.camera);
    v.Object("look", d.look);
}

// The lowest pad speed at which one logic tick lifts a member past the reach of its ground probe.
// The probe reaches groundDetectDistance down from groundCenter.y: with 0.5 and 0.3 the gap is
// 0.2, which at 60 ticks a second would need 12. A probe that ends above the feet needs 0.
float PadForceNeeded(const Game13Def& d) {
    return std::max(0.0f, (d.groundDetectDistance - d.groundCenter.y) * static_cast<float>(Engine::kLogicHz));
}

Game13Def Game13Def::Load() {
    Game13Def d;
    ReadFields(StageJson::Load(kFile), d);
    // Equal edges count as empty too, so both 3 to 3 and 3 to -3 are replaced.
    if (d.limitHorizontal.x >= d.limitHorizontal.y) {
        Debug::LogWarning("{}: limitHorizontal is empty; the road keeps -3 to 3", kFile);
        d.limitHorizontal = {-3, 3};
    }
    if (d.road.empty()) {
        Debug::LogWarning("{}: no road; one piece runs to the final road", kFile);
        // The piece runs 5 units past the defenders' spawn point: a spawn z of 100 gives a road
        // from -5 to 105.
        d.road.push_back({-5, d.finalRoad.spawnPoint.z + 5});
    }
    // Worked out only after reading, since it depends on the ground probe fields in the file.
    const float needed = PadForceNeeded(d);
    for (JumpAreaDef& j : d.jumpAreas)
        if (j.force <= needed) {
            Debug::LogWarning("{}: a jump pad's force {} does not lift a member off the road; it uses {}", kFile,
                              j.force, needed + 1);
            // A force equal to the threshold is raised as well, because it would only just reach
            // it. With 12 needed, a pad of 10 or 12 becomes 13. The warning above comes first so
            // that it still shows the file's value.
            j.force = needed + 1;
        }
    return d;
}

Game13Def& Game13Def::Current() {
    return CurrentDef<Game13Def>();
}

}  // namespace Game13
