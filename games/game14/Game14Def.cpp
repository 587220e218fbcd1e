// Reading the hide-and-seek file.
#include "games/game14/Game14Def.h"

#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

namespace Game14 {

void Fields(ObstacleDef& d, FieldVisitor& v) {
    v("centre", d.centre);
    v("size", d.size);
}

void Fields(YardDef& d, FieldVisitor& v) {
    // Half of the yard's side, so 18 gives a square of 36 by 36. The autopilot's grid stays 2.5
    // inside the fence, and a half size of at least 4 leaves that grid a half width of 1.5 or
    // more.
    v("halfSize", d.halfSize, 4, 200);
    v("wallHeight", d.wallHeight, 0.1f, 20);
    v("wallThickness", d.wallThickness, 0.1f, 10);
    v("groundColor", d.groundColor);
    v("wallColor", d.wallColor);
    v("obstacleColor", d.obstacleColor);
    v("skyColor", d.skyColor);
    v.List("obstacles", d.obstacles, [](ObstacleDef& o, FieldVisitor& ov) { Fields(o, ov); });
}

void Fields(SeekerDef& d, FieldVisitor& v) {
    v("position", d.position);
    v("yaw", d.yaw, -360, 360);
    // The count drops the fraction: 3.7 runs as 3 steps, 6 s of game time. With 0 the wait loop is
    // skipped and the seeker is let loose as soon as its count begins.
    v("timeAction", d.timeAction, 0, 30);
    v("scaleTarget", d.scaleTarget, 0.2f, 5);
}

void Fields(AgentDef& d, FieldVisitor& v) {
    v("speed", d.speed, 0.1f, 50);
    v("angularSpeed", d.angularSpeed, 1, 3600);
    v("acceleration", d.acceleration, 0.1f, 500);
    v("walkPointRange", d.walkPointRange, 0.5f, 200);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("defaultPosition", d.defaultPosition);
    v("defaultLookAt", d.defaultLookAt);
    v("introPosition", d.introPosition);
    v("introLookAt", d.introLookAt);
    v("followOffset", d.followOffset);
    v("followPitch", d.followPitch, -89, 89);
    v("speedFollow", d.speedFollow, 0, 100);
    v("startSeconds", d.startSeconds, 0, 10);
    v("winOffset", d.winOffset);
    v("loseOffset", d.loseOffset);
    v("endSeconds", d.endSeconds, 0, 10);
}

void Fields(TextsDef& d, FieldVisitor& v) {
    v("title", d.title);
    v("hint", d.hint);
    v("cageColor", d.cageColor);
    v("pointColor", d.pointColor);
}

void Fields(Game14Def& d, FieldVisitor& v) {
    v("playTime", d.playTime, 1, 3600);
    // These keys are nested under "player" in the file, but their values are direct members of
    // Game14Def, so the lambda captures `d` itself.
    v.Section("player", [&d](FieldVisitor& p) {
        p("moveSpeed", d.moveSpeed, 0.1f, 50);
        p("rotationSpeed", d.rotationSpeed, 0.1f, 100);
        p("timeProtected", d.timeProtected, 0, 60);
        p("start", d.playerStart);
        p("number", d.playerNumber, -1, 9999);
    });
    v.List("seekers", d.seekers, [](SeekerDef& s, FieldVisitor& sv) { Fields(s, sv); });
    v("hiders", d.hiders);
    v.Object("agent", d.agent);
    v.Object("viewCone", d.viewCone);
    v.Object("yard", d.yard);
    v.Object("camera", d.camera);
    v.Object("texts", d.texts);
    v("boosterIncreaseValue", d.boosterIncreaseValue, 0, 5);
}

Game14Def Game14Def::Load() {
    Game14Def d;
    const StageJson j = StageJson::Load(kFile);
    // Reads over a definition that already holds the defaults. The check for an empty seeker list
    // has to follow, since the list is filled here.
    ReadFields(j, d);
    // Without a finished count no clock starts and the round could never end.
    j.KeepOne("seekers", d.seekers, "holds no seeker; one counts in the middle of the yard");
    return d;
}

// The reference is writable. BuildScene copies speeds and times out of it, so changing those later
// leaves a built scene as it was.
Game14Def& Game14Def::Current() {
    return CurrentDef<Game14Def>();
}

}  // namespace Game14
