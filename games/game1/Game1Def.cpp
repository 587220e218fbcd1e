// Reading the doll game's course file.
#include "games/game1/Game1Def.h"

#include "games/common/DefCache.h"
#include "games/common/StageJson.h"

namespace Game1 {

Game1Def Game1Def::Load() {
    Game1Def d;
    const StageJson j = StageJson::Load("games/game1/course.json");
    d.timeCountDown = j.Float("timeCountDown", d.timeCountDown, 1, 600);
    d.firstGreenSeconds = j.Float("firstGreenSeconds", d.firstGreenSeconds, 0.1f, 60);
    d.firstTimeCourseShift = j.Float("firstTimeCourseShift", d.firstTimeCourseShift, -100, 100);
    d.startA = j.Float("startA", d.startA, 0.1f, 2);
    d.firstTimeStartA = j.Float("firstTimeStartA", d.firstTimeStartA, 0.1f, 2);

    const StageJson p = j.Object("player");
    d.moveSpeed = p.Float("moveSpeed", d.moveSpeed, 1, 5000);
    d.maxX = p.Float("maxX", d.maxX, 0.5f, 500);
    d.maxZ = p.Float("maxZ", d.maxZ, 0.5f, 500);
    d.playerStart = p.Vec3("start", d.playerStart);
    d.playerNumber = p.Int("number", d.playerNumber, -1, 9999);

    const StageJson r = j.Object("runners");
    d.runners.count = r.Int("count", d.runners.count, 0, 200);
    d.runners.columns = r.Int("columns", d.runners.columns, 1, 50);
    d.runners.spacingX = r.Float("spacingX", d.runners.spacingX, 0.5f, 10);
    d.runners.spacingZ = r.Float("spacingZ", d.runners.spacingZ, 0.5f, 10);
    d.runners.frontZ = r.Float("frontZ", d.runners.frontZ, -500, 500);
    d.runners.jitter = r.Float("jitter", d.runners.jitter, 0, 2);
    d.runners.speedGreen = r.Range("speedGreen", d.runners.speedGreen, 0, 50);
    d.runners.speedRed = r.Range("speedRed", d.runners.speedRed, 0, 50);
    d.runners.standSeconds = r.Range("standSeconds", d.runners.standSeconds, 0, 10);
    d.runners.destroyAfterSeconds = r.Float("destroyAfterSeconds", d.runners.destroyAfterSeconds, 0, 60);

    const StageJson f = j.Object("field");
    d.field.width = f.Float("width", d.field.width, 2, 500);
    d.field.startZ = f.Float("startZ", d.field.startZ, -1000, 1000);
    d.field.endZ = f.Float("endZ", d.field.endZ, -1000, 1000);
    d.field.color = f.Colour("color", d.field.color);
    d.field.lineColor = f.Colour("lineColor", d.field.lineColor);
    d.field.finishColor = f.Colour("finishColor", d.field.finishColor);
    d.field.startLineZ = f.Float("startLineZ", d.field.startLineZ, -1000, 1000);

    const StageJson line = j.Object("finishLine");
    d.finishZ = line.Float("z", d.finishZ, -1000, 1000);
    d.finishDepth = line.Float("depth", d.finishDepth, 0.1f, 20);

    const StageJson doll = j.Object("doll");
    d.dollPosition = doll.Vec3("position", d.dollPosition);
    d.dollScale = doll.Float("scale", d.dollScale, 0.2f, 20);
    d.dollIntroYaw = doll.Float("introYaw", d.dollIntroYaw, 0, 360);

    d.guards = j.Vec3List("guards", d.guards);

    const StageJson cone = j.Object("viewCone");
    d.viewCone.angle = cone.Float("angle", d.viewCone.angle, 0, 360);
    d.viewCone.radius = cone.Float("radius", d.viewCone.radius, 0.1f, 500);
    d.viewCone.resolution = cone.Float("resolution", d.viewCone.resolution, 0, 20);
    d.viewCone.edgeDistanceThreshold =
        cone.Float("edgeDistanceThreshold", d.viewCone.edgeDistanceThreshold, 0, 100);
    d.viewCone.edgeResolveIterations =
        cone.Int("edgeResolveIterations", d.viewCone.edgeResolveIterations, 0, 16);
    d.viewCone.height = cone.Float("height", d.viewCone.height, 0, 10);
    d.viewCone.color = cone.Colour("color", d.viewCone.color);

    const StageJson cam = j.Object("camera");
    d.camera.followOffset = cam.Vec3("followOffset", d.camera.followOffset);
    d.camera.followPitch = cam.Float("followPitch", d.camera.followPitch, -89, 89);
    d.camera.followSpeed = cam.Float("followSpeed", d.camera.followSpeed, 0, 100);
    d.camera.fieldOfView = cam.Float("fieldOfView", d.camera.fieldOfView, 10, 120);
    d.camera.introPosition = cam.Vec3("introPosition", d.camera.introPosition);
    d.camera.introLookAt = cam.Vec3("introLookAt", d.camera.introLookAt);
    d.camera.winOffset = cam.Vec3("winOffset", d.camera.winOffset);
    d.camera.blendSeconds = cam.Float("blendSeconds", d.camera.blendSeconds, 0, 10);

    d.maps = j.Strings("maps", d.maps);
    return d;
}

Game1Def& Game1Def::Current() {
    return CurrentDef<Game1Def>();
}

}  // namespace Game1
