// Reading the glass bridge's file.
#include "games/game2/Game2Def.h"

#include "engine/base/Log.h"
#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

#include <algorithm>
#include <string_view>

namespace Game2 {

namespace {

// Describes the bridge's settings once per struct, as Fields overloads that pair a key with a
// member and, where one applies, a range. FromJson runs them over the file through ReadFields,
// starting from a default Game2Def, and then repairs what ranges alone cannot. Layouts take a
// longer path: HasLanes decides whether an entry is usable, and ReadLanes then turns its list into
// lane counts.
constexpr int kMaxLanes = 4;
constexpr int kMaxRows = 40;

/// Lane counts, one per row: a count that is not a whole number becomes 2, one outside 1..4 the nearest
/// allowed, and rows past the fortieth are left out.
void ReadLanes(const StageJson& j, const Json& lanes, std::vector<int>& out) {
    if (!lanes.is_array()) return j.Warn("lanes", "is not a list of lane counts; the default is kept");
    // Cleared only after the list check, so a value of the wrong kind leaves the default rows in
    // place.
    out.clear();
    for (size_t i = 0; i < lanes.size() && static_cast<int>(i) < kMaxRows; ++i) {
        const Json& v = lanes[i];
        const std::string key = fmt::format("lanes[{}]", i);
        // A 3.5 or a quoted number lands here. Pushing 2 rather than skipping the entry keeps the
        // later counts in their own rows.
        if (!v.is_number_integer()) {
            j.Warn(key, "is not a whole number; 2 lanes are used");
            out.push_back(2);
            continue;
        }
        // Read as 64 bits and clamped before narrowing, so 5000000000 becomes 4 instead of
        // overflowing an int. In the same way 0 becomes 1 and 7 becomes 4, each with a warning.
        const int64_t n = v.get<int64_t>();
        const int kept = static_cast<int>(std::clamp<int64_t>(n, 1, kMaxLanes));
        if (kept != n) j.Warn(key, fmt::format("{} is outside 1..{}; using {}", n, kMaxLanes, kept));
        out.push_back(kept);
    }
    if (lanes.size() > static_cast<size_t>(kMaxRows))
        j.Warn("lanes", fmt::format("has more than {} rows; the rest are left out", kMaxRows));
}

/// A layout whose rows cannot be read is left out.
bool HasLanes(const StageJson& j) {
    // Missing, not a list and empty all fail alike. The entries are not looked at here: a list
    // holding only a word passes, and ReadLanes makes it one row of 2 lanes.
    const Json* lanes = j.Find("lanes");
    if (lanes && lanes->is_array() && !lanes->empty()) return true;
    j.Warn("lanes", "is not a list of lane counts; the layout is left out");
    return false;
}

}  // namespace

void Fields(LayoutDef& d, FieldVisitor& v) {
    v("name", d.name);
    v("totalTime", d.totalTime, 1, 999);
    // Lanes need their own pair of functions, one that reads and repairs the list and one that
    // gives it back as Json. Both hold d by reference, so d must outlive their use.
    v.Custom(
        "lanes", [&d](const StageJson& j, const Json& lanes) { ReadLanes(j, lanes, d.lanes); },
        [&d] { return Json(d.lanes); });
}

void Fields(BridgeGeometryDef& d, FieldVisitor& v) {
    v("rowSpacing", d.rowSpacing, 0.5f, 20);
    v("laneSpacing", d.laneSpacing, 0.5f, 20);
    // Has no range here; FromJson limits each axis after reading.
    v("pane", d.pane);
    v("firstRowZ", d.firstRowZ, 0.5f, 50);
    v("startDepth", d.startDepth, 1, 100);
    v("endDepth", d.endDepth, 1, 100);
    v("platformWidth", d.platformWidth, 1, 100);
    // The upper limit of -1 keeps the floor below height 0.
    v("floorY", d.floorY, -500, -1);
}

// Shared by the player and the contestants, so a changed key or range affects both.
void Fields(JumpDef& d, FieldVisitor& v) {
    v("timeJump", d.timeJump, 0.05f, 5);
    v("timeDelayJump", d.timeDelayJump, 0, 5);
    v("jumpPower", d.jumpPower, 0, 20);
}

void Fields(ContestantsDef& d, FieldVisitor& v) {
    v("spots", d.spots);
    // Called directly rather than through v.Object, so the jump keys sit beside "spots" and not in
    // an object of their own.
    Fields(d.jump, v);
    v.Range("thinkSeconds", d.thinkSeconds, 0, 60);
    v.Range("aimSeconds", d.aimSeconds, 0, 60);
    v("landingSpread", d.landingSpread, 0, 20);
    v("goalSpread", d.goalSpread, 0, 50);
    v("vanishSeconds", d.vanishSeconds, 0, 60);
}

void Fields(PaneLookDef& d, FieldVisitor& v) {
    v("glass", d.glass);
    v("safe", d.safe);
    v("choose", d.choose);
    v("magic", d.magic);
}

void Fields(SceneLookDef& d, FieldVisitor& v) {
    v("background", d.background);
    v("floor", d.floor);
    v("startPlatform", d.startPlatform);
    v("endPlatform", d.endPlatform);
    v("steel", d.steel);
    v("door", d.door);
    v("pillar", d.pillar);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("followOffset", d.followOffset);
    v("followRotation", d.followRotation);
    v("homeOffset", d.homeOffset);
    v("homeRotation", d.homeRotation);
    v("followSpeed", d.followSpeed, 0, 100);
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("winPosition", d.winPosition);
    v("winRotation", d.winRotation);
}

void Fields(Game2Def& d, FieldVisitor& v) {
    v.List(
        "layouts", d.layouts, [](LayoutDef& l, FieldVisitor& lv) { Fields(l, lv); }, HasLanes);
    v.Object("geometry", d.geometry);
    v("previewSecondsPerRow", d.previewSecondsPerRow, 0.05f, 5);
    v("replaySecondsPerRow", d.replaySecondsPerRow, 0.05f, 5);
    v("reviveBonusSeconds", d.reviveBonusSeconds, 0, 600);
    // The start place and the jump are separate members of Game2Def but share one "player" section
    // in the file.
    v.Section("player", [&d](FieldVisitor& p) {
        p("start", d.playerStart);
        Fields(d.playerJump, p);
    });
    v("fallPush", d.fallPush, 0, 100000);
    v.Object("contestants", d.contestants);
    v.Object("panes", d.panes);
    v.Object("look", d.look);
    v.Object("camera", d.camera);
}

Game2Def Game2Def::FromJson(const StageJson& j) {
    Game2Def d;
    ReadFields(j, d);
    // Reached when the list ends up empty, for example because HasLanes turned down every entry.
    // The layouts are copied from a fresh Game2Def, whose list must not be empty because front()
    // is read from it below.
    if (d.layouts.empty()) {
        d.layouts = Game2Def().layouts;
        j.Note(fmt::format("no usable layout; the built-in bridge of {} rows is used",
                           d.layouts.front().lanes.size()));
    }
    // A pane too thin or too small to land on is brought to the nearest size that works.
    Vector3& pane = d.geometry.pane;
    // Each axis is clamped by itself and without a note: a pane of 0.1, 2, 3 becomes 0.2, 1, 3.
    pane = {Mathf::Clamp(pane.x, 0.2f, 10.0f), Mathf::Clamp(pane.y, 0.01f, 1.0f),
            Mathf::Clamp(pane.z, 0.2f, 10.0f)};
    return d;
}

Game2Def Game2Def::Load() {
    return FromJson(StageJson::Load(kFile));
}

Game2Def& Game2Def::Current() {
    return CurrentDef<Game2Def>();
}

}  // namespace Game2
