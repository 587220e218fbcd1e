// Reading the doll game's course file.
#include "games/game1/Game1Def.h"

#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

namespace Game1 {

// Each Fields overload binds the file's keys to one struct's members, with the lowest and highest
// value allowed; ReadFields reaches them through the Game1Def overload below.
void Fields(RunnersDef& d, FieldVisitor& v) {
    v("count", d.count, 0, 200);
    // At least 1, because the scene divides the runner's index by it to find the row.
    v("columns", d.columns, 1, 50);
    v("spacingX", d.spacingX, 0.5f, 10);
    v("spacingZ", d.spacingZ, 0.5f, 10);
    v("frontZ", d.frontZ, -500, 500);
    v("jitter", d.jitter, 0, 2);
    // Range takes a Vector2 that holds the low and the high end of a random draw, so one pair of
    // limits covers both ends.
    v.Range("speedGreen", d.speedGreen, 0, 50);
    v.Range("speedRed", d.speedRed, 0, 50);
    v.Range("standSeconds", d.standSeconds, 0, 10);
    v("destroyAfterSeconds", d.destroyAfterSeconds, 0, 60);
}

void Fields(CourseFieldDef& d, FieldVisitor& v) {
    v("width", d.width, 2, 500);
    // Each end is checked alone. The scene takes endZ - startZ as the field's length, so endZ must
    // be the larger.
    v("startZ", d.startZ, -1000, 1000);
    v("endZ", d.endZ, -1000, 1000);
    v("color", d.color);
    v("lineColor", d.lineColor);
    v("finishColor", d.finishColor);
    v("startLineZ", d.startLineZ, -1000, 1000);
}

void Fields(ViewConeDef& d, FieldVisitor& v) {
    v("angle", d.angle, 0, 360);
    v("radius", d.radius, 0.1f, 500);
    v("resolution", d.resolution, 0, 20);
    v("edgeDistanceThreshold", d.edgeDistanceThreshold, 0, 100);
    v("edgeResolveIterations", d.edgeResolveIterations, 0, 16);
    v("height", d.height, 0, 10);
    v("color", d.color);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("followOffset", d.followOffset);
    v("followPitch", d.followPitch, -89, 89);
    v("followSpeed", d.followSpeed, 0, 100);
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("introPosition", d.introPosition);
    v("introLookAt", d.introLookAt);
    v("winOffset", d.winOffset);
    v("blendSeconds", d.blendSeconds, 0, 10);
}

void Fields(Game1Def& d, FieldVisitor& v) {
    v("timeCountDown", d.timeCountDown, 1, 600);
    v("firstGreenSeconds", d.firstGreenSeconds, 0.1f, 60);
    v("firstTimeCourseShift", d.firstTimeCourseShift, -100, 100);
    v("startA", d.startA, 0.1f, 2);
    v("firstTimeStartA", d.firstTimeStartA, 0.1f, 2);
    // Section nests keys in the file while the values stay flat members of Game1Def; Object
    // instead hands a nested struct to its own overload.
    v.Section("player", [&d](FieldVisitor& p) {
        p("moveSpeed", d.moveSpeed, 1, 5000);
        p("maxX", d.maxX, 0.5f, 500);
        p("maxZ", d.maxZ, 0.5f, 500);
        p("start", d.playerStart);
        p("number", d.playerNumber, -1, 9999);
    });
    v.Object("runners", d.runners);
    v.Object("field", d.field);
    v.Section("finishLine", [&d](FieldVisitor& line) {
        line("z", d.finishZ, -1000, 1000);
        line("depth", d.finishDepth, 0.1f, 20);
    });
    v.Section("doll", [&d](FieldVisitor& doll) {
        doll("position", d.dollPosition);
        doll("scale", d.dollScale, 0.2f, 20);
        doll("introYaw", d.dollIntroYaw, 0, 360);
    });
    v("guards", d.guards);
    v.Object("viewCone", d.viewCone);
    v.Object("camera", d.camera);
    v("maps", d.maps);
}

// Starts from the member defaults and lets the file overwrite them, so a course file needs to hold
// no more than what differs.
Game1Def Game1Def::Load() {
    Game1Def d;
    ReadFields(StageJson::Load(kFile), d);
    return d;
}

// Hands out a reference, so a change made through it is seen by the next BuildScene; Load returns
// a separate copy.
Game1Def& Game1Def::Current() {
    return CurrentDef<Game1Def>();
}

}  // namespace Game1
