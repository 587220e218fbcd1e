// Reading the escape file.
#include "games/game12/Game12Def.h"

#include "engine/base/Log.h"
#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

#include <algorithm>

namespace Game12 {

// Keys must be in rising order of time. Outside their span the first or last value holds, and with
// no keys the result is t itself, a straight line.
float EvaluateCurve(const std::vector<CurveKey>& keys, float t) {
    if (keys.empty()) return t;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t k = 1; k < keys.size(); ++k) {
        const CurveKey& a = keys[k - 1];
        const CurveKey& b = keys[k];
        // A time equal to a key's belongs to the segment that ends there, so the key's own value
        // comes out.
        if (t > b.time) continue;
        const float span = b.time - a.time;
        // With keys (0, 0), (0.5, 0.8) and (1, 1), a t of 0.75 falls in the second segment: 0.8 +
        // 0.2 * 0.25 / 0.5 = 0.9. Keys that almost coincide skip the division and give the later
        // value.
        return span > 1e-6f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
    }
    return keys.back().value;
}

void Fields(CurveKey& d, FieldVisitor& v) {
    // Time stays within 0 to 1, while the value may pass both ends, so a curve can swing back or
    // overshoot before it settles.
    v("t", d.time, 0, 1);
    v("v", d.value, -2, 2);
}

void Fields(StateConfigure& d, FieldVisitor& v) {
    int type = static_cast<int>(d.type);
    // A fight or a death is never authored: they come from what happens in play.
    v("type", type, 0, 2);
    // The visitor works on a plain int, so the result has to be copied back; without this line the
    // state would keep the type it came in with.
    d.type = static_cast<StateType>(type);
    v("idleInfinity", d.idleInfinity);
    v("idleDuration", d.idleDuration, 0, 600);
    v("moveForwardSpeed", d.moveForwardSpeed, 0, 20);
    v("destination", d.moveForwarDestination);
    v("rotateSpeedTurn", d.rotateSpeedTurn, 1, 3600);
    v("rotateDuration", d.rotateDuration, 0.05f, 60);
    v("rotateTargetAngle", d.rotateTargetAngle, -360, 360);
    v("rotateRandomRotate", d.rotateRandomRotate);
    v("rotateClockwise", d.rotateClockwise);
    v("rotateUseCurve", d.rotateUseCurve);
    // Each key goes through the CurveKey overload above, with a visitor of its own. Their order is
    // not checked here, though EvaluateCurve depends on it.
    v.List("rotateCurve", d.rotateCurveRotate, [](CurveKey& k, FieldVisitor& kv) { Fields(k, kv); });
}

void Fields(GuardDef& d, FieldVisitor& v) {
    v("position", d.position);
    v("yaw", d.yaw, -360, 360);
    v("detectRadius", d.detectRadius, 0.1f, 50);
    v("detectAngle", d.detectAngle, 1, 360);
    v("radius", d.radius, 0.05f, 5);
    // The order of the entries is the order of the patrol. The list may still be empty at this
    // point; Load deals with that once everything is read.
    v.List("loop", d.loop, [](StateConfigure& s, FieldVisitor& sv) { Fields(s, sv); });
}

void Fields(HazardDef& d, FieldVisitor& v) {
    v("centre", d.centre);
    v("size", d.size);
    v("active", d.active);
    v("button", d.button);
    v("buttonRadius", d.buttonRadius, 0.1f, 5);
}

void Fields(WallDef& d, FieldVisitor& v) {
    v("centre", d.centre);
    v("size", d.size);
}

void Fields(VanDef& d, FieldVisitor& v) {
    v("position", d.position);
    v("size", d.size);
    v("door", d.door);
    v("inside", d.inside);
    v("zoneHalf", d.zoneHalf, 0.1f, 20);
    v("zoneCentre", d.zoneCentre);
    // The lower limits stay above zero: FinishPoint divides by its run and jump times of the same
    // names to place a member on its path.
    v("timeMoveMember", d.timeMoveMember, 0.01f, 10);
    v("timeJumpMember", d.timeJumpMember, 0.01f, 10);
    v("intervalMember", d.intervalMember, 0.01f, 10);
    v("color", d.color);
    v("winCamPosition", d.winCamPosition);
    v("winCamLookAt", d.winCamLookAt);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("followOffset", d.followOffset);
    v("followSpeed", d.followSpeed, 0.1f, 100);
    v("homeOffset", d.homeOffset);
}

void Fields(ColorsDef& d, FieldVisitor& v) {
    v("ground", d.ground);
    v("wall", d.wall);
    v("sky", d.sky);
    v("hazard", d.hazard);
    v("button", d.button);
    v("buttonPressed", d.buttonPressed);
}

void Fields(Game12Def& d, FieldVisitor& v) {
    v("countdown", d.countdown, 1, 3600);
    v("reviveSeconds", d.reviveSeconds, 0, 600);
    v("immortalSeconds", d.immortalSeconds, 0, 60);
    // The player's keys sit in a group of their own in the file but fill plain members of
    // Game12Def, so the names differ: "start" goes to playerStart.
    v.Section("player", [&d](FieldVisitor& p) {
        p("moveSpeed", d.playerMoveSpeed, 1, 5000);
        p("start", d.playerStart);
        p("number", d.playerNumber, -1, 9999);
    });
    v("staffMoveSpeed", d.staffMoveSpeed, 1, 5000);
    v("memberRadius", d.memberRadius, 0.05f, 5);
    // Not the guards' key of the same name: this one belongs to the whole level and reaches 10,
    // while each guard's entry has its own, up to 50.
    v("detectRadius", d.detectRadius, 0.1f, 10);
    v("fightSpeed", d.fightSpeed, 0.1f, 50);
    v("strikeDelay", d.strikeDelay, 0, 10);
    v("deathPush", d.deathPush, 0, 5000);
    v("staffs", d.staffs);
    v.List("guards", d.guards, [](GuardDef& g, FieldVisitor& gv) { Fields(g, gv); });
    v.List("hazards", d.hazards, [](HazardDef& h, FieldVisitor& hv) { Fields(h, hv); });
    v("halfWidth", d.halfWidth, 1, 200);
    v("length", d.length, 2, 500);
    v("wallHeight", d.wallHeight, 0.1f, 20);
    v.List("walls", d.walls, [](WallDef& w, FieldVisitor& wv) { Fields(w, wv); });
    v.Object("van", d.van);
    v.Object("viewCone", d.viewCone);
    v.Object("camera", d.camera);
    v.Object("colors", d.colors);
    v("title", d.title);
    v("hint", d.hint);
    v("boosterPercent", d.boosterPercent, 0, 5);
}

// Reads the file anew on each call and returns a separate value, so changing the result does not
// affect another caller's. The repair has to follow ReadFields, since the guards exist only then.
Game12Def Game12Def::Load() {
    Game12Def d;
    ReadFields(StageJson::Load(kFile), d);
    for (GuardDef& g : d.guards) {
        // An empty loop would leave a guard with no state to run.
        if (g.loop.empty()) {
            Debug::LogWarning("{}: a guard without a patrol loop stands for good", kFile);
            // idleInfinity keeps EnemyIdleState::IsFinish false whatever its timer says, so this
            // single entry never ends. The loop variable is a reference, so the entry lands in the
            // definition that is returned.
            g.loop.push_back(StateConfigure{.idleInfinity = true});
        }
    }
    return d;
}

// Hands out a reference, unlike Load: a caller that stores it in a plain Game12Def works on a copy
// from then on.
Game12Def& Game12Def::Current() {
    return CurrentDef<Game12Def>();
}

}  // namespace Game12
