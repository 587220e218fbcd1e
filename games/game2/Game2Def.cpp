// Reading the glass bridge's file.
#include "games/game2/Game2Def.h"

#include "engine/base/Log.h"
#include "games/common/DefCache.h"
#include "games/common/StageJson.h"

#include <algorithm>
#include <string_view>

namespace Game2 {

namespace {

constexpr int kMaxLanes = 4;
constexpr int kMaxRows = 40;

void ReadJump(const StageJson& j, JumpDef& d) {
    d.timeJump = j.Float("timeJump", d.timeJump, 0.05f, 5);
    d.timeDelayJump = j.Float("timeDelayJump", d.timeDelayJump, 0, 5);
    d.jumpPower = j.Float("jumpPower", d.jumpPower, 0, 20);
}

/// Two independent non-negative numbers [x, z] (not an ordered range).
Vector2 ReadPair(const StageJson& j, std::string_view key, Vector2 def, float hi) {
    if (!j.Has(key)) return def;
    const Json& v = j.json()[std::string(key)];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        Debug::LogWarning("{}: '{}' is not [x, z]; using [{}, {}]", j.where(), key, def.x, def.y);
        return def;
    }
    return {Mathf::Clamp(v[0].get<float>(), 0.0f, hi), Mathf::Clamp(v[1].get<float>(), 0.0f, hi)};
}

/// A layout whose rows cannot be read is dropped; a bad lane count is clamped.
bool ReadLayout(const StageJson& j, LayoutDef& d) {
    d.name = j.String("name", d.name);
    d.totalTime = j.Int("totalTime", d.totalTime, 1, 999);
    const Json* lanes = j.json().contains("lanes") ? &j.json()["lanes"] : nullptr;
    if (!lanes || !lanes->is_array() || lanes->empty()) {
        Debug::LogWarning("{}: 'lanes' is not a list of lane counts; the layout is left out", j.where());
        return false;
    }
    d.lanes.clear();
    for (size_t i = 0; i < lanes->size() && static_cast<int>(i) < kMaxRows; ++i) {
        const Json& v = (*lanes)[i];
        if (!v.is_number_integer()) {
            Debug::LogWarning("{}: 'lanes[{}]' is not a whole number; 2 lanes are used", j.where(), i);
            d.lanes.push_back(2);
            continue;
        }
        const int64_t n = v.get<int64_t>();
        const int kept = static_cast<int>(std::clamp<int64_t>(n, 1, kMaxLanes));
        if (kept != n)
            Debug::LogWarning("{}: 'lanes[{}]' {} is outside 1..{}; using {}", j.where(), i, n, kMaxLanes,
                              kept);
        d.lanes.push_back(kept);
    }
    if (lanes->size() > static_cast<size_t>(kMaxRows))
        Debug::LogWarning("{}: more than {} rows; the rest are left out", j.where(), kMaxRows);
    return true;
}

}  // namespace

Game2Def Game2Def::FromJson(const StageJson& j) {
    Game2Def d;
    std::vector<LayoutDef> layouts;
    for (const StageJson& l : j.Objects("layouts")) {
        LayoutDef layout;
        if (ReadLayout(l, layout)) layouts.push_back(std::move(layout));
    }
    if (!layouts.empty())
        d.layouts = std::move(layouts);
    else
        Debug::LogWarning("{}: no usable layout; the built-in bridge of {} rows is used", j.where(),
                          d.layouts.front().lanes.size());

    const StageJson g = j.Object("geometry");
    d.geometry.rowSpacing = g.Float("rowSpacing", d.geometry.rowSpacing, 0.5f, 20);
    d.geometry.laneSpacing = g.Float("laneSpacing", d.geometry.laneSpacing, 0.5f, 20);
    d.geometry.pane = g.Vec3("pane", d.geometry.pane);
    d.geometry.pane = {Mathf::Clamp(d.geometry.pane.x, 0.2f, 10.0f),
                       Mathf::Clamp(d.geometry.pane.y, 0.01f, 1.0f),
                       Mathf::Clamp(d.geometry.pane.z, 0.2f, 10.0f)};
    d.geometry.firstRowZ = g.Float("firstRowZ", d.geometry.firstRowZ, 0.5f, 50);
    d.geometry.startDepth = g.Float("startDepth", d.geometry.startDepth, 1, 100);
    d.geometry.endDepth = g.Float("endDepth", d.geometry.endDepth, 1, 100);
    d.geometry.platformWidth = g.Float("platformWidth", d.geometry.platformWidth, 1, 100);
    d.geometry.floorY = g.Float("floorY", d.geometry.floorY, -500, -1);

    d.previewSecondsPerRow = j.Float("previewSecondsPerRow", d.previewSecondsPerRow, 0.05f, 5);
    d.replaySecondsPerRow = j.Float("replaySecondsPerRow", d.replaySecondsPerRow, 0.05f, 5);
    d.reviveBonusSeconds = j.Int("reviveBonusSeconds", d.reviveBonusSeconds, 0, 600);

    const StageJson p = j.Object("player");
    d.playerStart = p.Vec3("start", d.playerStart);
    ReadJump(p, d.playerJump);
    d.fallPush = j.Float("fallPush", d.fallPush, 0, 100000);

    const StageJson c = j.Object("contestants");
    d.contestants.spots = c.Vec3List("spots", d.contestants.spots);
    ReadJump(c, d.contestants.jump);
    d.contestants.thinkSeconds = c.Range("thinkSeconds", d.contestants.thinkSeconds, 0, 60);
    d.contestants.aimSeconds = c.Range("aimSeconds", d.contestants.aimSeconds, 0, 60);
    d.contestants.landingSpread = ReadPair(c, "landingSpread", d.contestants.landingSpread, 20);
    d.contestants.goalSpread = ReadPair(c, "goalSpread", d.contestants.goalSpread, 50);
    d.contestants.vanishSeconds = c.Float("vanishSeconds", d.contestants.vanishSeconds, 0, 60);

    const StageJson m = j.Object("panes");
    d.panes.glass = m.Colour("glass", d.panes.glass);
    d.panes.safe = m.Colour("safe", d.panes.safe);
    d.panes.choose = m.Colour("choose", d.panes.choose);
    d.panes.magic = m.Colour("magic", d.panes.magic);

    const StageJson look = j.Object("look");
    d.look.background = look.Colour("background", d.look.background);
    d.look.floor = look.Colour("floor", d.look.floor);
    d.look.startPlatform = look.Colour("startPlatform", d.look.startPlatform);
    d.look.endPlatform = look.Colour("endPlatform", d.look.endPlatform);
    d.look.steel = look.Colour("steel", d.look.steel);
    d.look.door = look.Colour("door", d.look.door);
    d.look.pillar = look.Colour("pillar", d.look.pillar);

    const StageJson cam = j.Object("camera");
    d.camera.followOffset = cam.Vec3("followOffset", d.camera.followOffset);
    d.camera.followRotation = cam.Vec3("followRotation", d.camera.followRotation);
    d.camera.followSpeed = cam.Float("followSpeed", d.camera.followSpeed, 0, 100);
    d.camera.fieldOfView = cam.Float("fieldOfView", d.camera.fieldOfView, 10, 120);
    d.camera.winPosition = cam.Vec3("winPosition", d.camera.winPosition);
    d.camera.winRotation = cam.Vec3("winRotation", d.camera.winRotation);
    return d;
}

Game2Def Game2Def::Load() {
    return FromJson(StageJson::Load("games/game2/bridge.json"));
}

Game2Def& Game2Def::Current() {
    return CurrentDef<Game2Def>();
}

}  // namespace Game2
