// Reading the rooms game's tuning file and checking its list of group sizes.
#include "games/game15/Game15Def.h"

#include "engine/base/Log.h"
#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

#include <algorithm>

namespace Game15 {

namespace {

/// More rounds than a level could hold in a sitting are cut.
constexpr size_t kMaxRounds = 32;

/// The sizes as written; a size that is not a whole number is kept as 0 so the check below refuses it.
void ReadMingles(const StageJson& j, const Json& list, std::vector<int>& out) {
    if (!list.is_array()) return j.Warn("mingles", "is not a list of group sizes; the default is kept");
    out.clear();
    for (size_t i = 0; i < list.size() && i < kMaxRounds; ++i) {
        const Json& v = list[i];
        out.push_back(
            v.is_number_integer() ? static_cast<int>(std::clamp<int64_t>(v.get<int64_t>(), -1000, 1000)) : 0);
    }
    if (list.size() > kMaxRounds)
        j.Warn("mingles", "has more rounds than a level holds; the rest are left out");
}

}  // namespace

void Fields(RoundsDef& d, FieldVisitor& v) {
    v.Custom(
        "mingles", [&d](const StageJson& j, const Json& list) { ReadMingles(j, list, d.mingles); },
        [&d] { return Json(d.mingles); });
    v("speed", d.speed, 0.5f, 60);
    v("runTime", d.runTime, 1, 120);
    v("specialRoomCount", d.specialRoomCount, 0, kRoomCount);
    v("shotsPerFrame", d.shotsPerFrame, 1, 64);
}

void Fields(HallDef& d, FieldVisitor& v) {
    v("hallRadius", d.hallRadius, 8, 60);
    v("roomDepth", d.roomDepth, 2, 20);
    v("wallThickness", d.wallThickness, 0.05f, 1);
    v("wallHeight", d.wallHeight, 1, 10);
    v("doorWidth", d.doorWidth, 1, 4);
    v("platformRadius", d.platformRadius, 1, 30);
    v("doorArea", d.doorArea, 3, 15);
    v("roomSlots", d.roomSlots);
}

void Fields(ActorsDef& d, FieldVisitor& v) {
    v("contestants", d.contestants, 0, 60);
    v("firstRing", d.firstRing, 0.5f, 20);
    v("ringSpacing", d.ringSpacing, 0.5f, 10);
    v("perMetre", d.perMetre, 0.05f, 2);
    v("startPos", d.startPos);
    v("playerSpeed", d.playerSpeed, 0.5f, 30);
    v("botSpeed", d.botSpeed, 0.5f, 30);
    v("rotationSpeed", d.rotationSpeed, 0, 100);
    v("agentRadius", d.agentRadius, 0.1f, 1);
    v("moveRadius", d.moveRadius, 0.5f, 60);
    v("idleTime", d.idleTime, 0, 30);
    v("innerRadiusPos", d.innerRadiusPos, 0, 60);
    v("outerRadiusPos", d.outerRadiusPos, 0, 60);
    v("increaseValue", d.increaseValue, 0, 10);
}

void Fields(SceneDef& d, FieldVisitor& v) {
    v("camStart", d.camStart);
    v("camPlay", d.camPlay);
    v("camRoom", d.camRoom);
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("blendTime", d.blendTime, 0, 5);
    v("floorColor", d.floorColor);
    v("platformColor", d.platformColor);
    v("pointerColor", d.pointerColor);
    v("wallColor", d.wallColor);
    v("roomFloorColor", d.roomFloorColor);
    v("doorColor", d.doorColor);
    v("skyColor", d.skyColor);
    v("playerTop", d.playerTop);
    v("grayColor", d.grayColor);
    v("redColor", d.redColor);
    v("lightDuration", d.lightDuration, 0.05f, 10);
    v("blackFlashTime", d.blackFlashTime, 0.05f, 5);
    v("title", d.title);
    v("callText", d.callText);
    v("passText", d.passText);
    v("tutText", d.tutText);
}

void Fields(Game15Def& d, FieldVisitor& v) {
    v.Object("rounds", d.rounds);
    v.Object("hall", d.hall);
    v.Object("actors", d.actors);
    v.Object("scene", d.scene);
}

Game15Def Game15Def::Load() {
    return Read(StageJson::Load(kFile));
}

Game15Def Game15Def::Read(const StageJson& j) {
    Game15Def d;
    ReadFields(j, d);
    // A round is played as mingles[rounds won]: with no entry there is nothing to call, and a size
    // below 1 is a call no room can answer.
    std::vector<int>& m = d.rounds.mingles;
    const bool bad = m.empty() || std::any_of(m.begin(), m.end(), [](int n) { return n < 1; });
    if (bad) {
        Debug::LogWarning("{}: 'mingles' is empty or holds a group size below 1; the built-in rounds play",
                          kFile);
        m = RoundsDef{}.mingles;
    }
    return d;
}

Game15Def& Game15Def::Current() {
    return CurrentDef<Game15Def>();
}

}  // namespace Game15
