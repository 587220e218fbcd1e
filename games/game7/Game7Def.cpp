// Reading the smash game's tuning file.
#include "games/game7/Game7Def.h"

#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

#include <fmt/format.h>

namespace Game7 {

namespace {

/// More holes than any board holds: a longer list is cut there.
constexpr size_t kMaxIntervals = 64;
// Both ends are allowed: 0 and 60 pass the check in ReadIntervals.
constexpr float kMinInterval = 0;
constexpr float kMaxInterval = 60;

/// Seconds per hole: a value that is not a number within 0..60 is left out with a warning, so the holes
/// after it move up one (and the last keeps its own interval).
void ReadIntervals(const StageJson& j, const Json& list, std::vector<float>& out) {
    // Returns before the clear, so a value of the wrong type leaves `out` as the caller filled it.
    if (!list.is_array()) return j.Warn("intervals", "is not a list of seconds; the default is kept");
    // From here the file's list replaces the old one entirely; an empty list leaves no intervals,
    // and every hole then keeps its own.
    out.clear();
    for (size_t i = 0; i < list.size() && i < kMaxIntervals; ++i) {
        const Json& v = list[i];
        // The index is the position in the file, which runs ahead of the hole's index once a value
        // has been left out.
        const std::string key = fmt::format("intervals[{}]", i);
        if (!v.is_number()) {
            j.Warn(key, "is not a number; it is left out");
            continue;
        }
        const double s = v.get<double>();
        // Written as a negated "inside" test so that NaN, which fails every comparison, is
        // rejected too.
        if (!(s >= kMinInterval && s <= kMaxInterval)) {
            j.Warn(key, fmt::format("{} is outside {}..{}; it is left out", s, kMinInterval, kMaxInterval));
            continue;
        }
        // For example, [2, "x", 3] gives {2, 3}: the second hole gets 3 and the third keeps its
        // own.
        out.push_back(static_cast<float>(s));
    }
    if (list.size() > kMaxIntervals)
        j.Warn("intervals", fmt::format("has more than {} values; the rest are left out", kMaxIntervals));
}

}  // namespace

void Fields(HoleDef& d, FieldVisitor& v) {
    // The lower bound must stay above 0. The interval may be 0, and with both at 0 Open and Close
    // would schedule each other for the same instant and the loop in Hole::Update would never end.
    v("timeHide", d.timeHide, 0.1f, 30);
    v("timeInterval", d.timeInterval, 0, 60);
    v("slideSeconds", d.slideSeconds, 0, 5);
    v("ringSeconds", d.ringSeconds, 0, 5);
}

void Fields(BoardDef& d, FieldVisitor& v) {
    // The largest board, 8 x 8, has 64 holes, which is exactly kMaxIntervals; raise them together.
    v("columns", d.columns, 1, 8);
    v("rows", d.rows, 1, 8);
    // BuildBoard fills the gap between openings, spacing minus 2 * holeScale: by default 2.1 - 1 =
    // 1.1.
    v("spacingX", d.spacingX, 0.2f, 20);
    v("spacingZ", d.spacingZ, 0.2f, 20);
    v("holeScale", d.holeScale, 0.05f, 10);
    v("figureLift", d.figureLift, -5, 5);
    v("figureHeight", d.figureHeight, 0.1f, 10);
    v("boardColor", d.boardColor);
    v("doorColor", d.doorColor);
    v("pitColor", d.pitColor);
    v("barColor", d.barColor);
    v("ringColor", d.ringColor);
    v("figureTop", d.figureTop);
    v("figureTrousers", d.figureTrousers);
    v("groundColor", d.groundColor);
    v("skyColor", d.skyColor);
}

void Fields(HammerDef& d, FieldVisitor& v) {
    v("offset", d.offset);
    v("handleLength", d.handleLength, 0.1f, 10);
    v("startRot", d.startRot, -360, 360);
    v("endRot", d.endRot, -360, 360);
    v("time", d.time, 0, 5);
    // Counted from the start of the swing, so a value below `time` hides the hammer before it
    // reaches endRot.
    v("timeHide", d.timeHide, 0, 5);
    v("headColor", d.headColor);
    v("handleColor", d.handleColor);
}

void Fields(CameraDef& d, FieldVisitor& v) {
    v("position", d.position);
    v("lookAt", d.lookAt);
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("homePosition", d.homePosition);
    v("homeLookAt", d.homeLookAt);
    // At 0 there is no camera move and play begins at once.
    v("homeBlendSeconds", d.homeBlendSeconds, 0, 10);
}

void Fields(StageDef& d, FieldVisitor& v) {
    v("time", d.time, 1, 600);
    // At least 1, because HitOne compares for equality after counting the hit and a goal of 0
    // would never match.
    v("goal", d.goal, 1, 999);
    v.Custom(
        "intervals", [&d](const StageJson& j, const Json& list) { ReadIntervals(j, list, d.intervals); },
        [&d] { return Json(d.intervals); });
}

void Fields(Game7Def& d, FieldVisitor& v) {
    v.List("stages", d.stages, [](StageDef& s, FieldVisitor& sv) { Fields(s, sv); });
    v("reviveExtraSeconds", d.reviveExtraSeconds, 0, 600);
    v("resultDelay", d.resultDelay, 0, 10);
    v("hint", d.hint);
    v.Object("hole", d.hole);
    v.Object("board", d.board);
    v.Object("hammer", d.hammer);
    v.Object("camera", d.camera);
}

Game7Def Game7Def::Read(const StageJson& j) {
    Game7Def d;
    ReadFields(j, d);
    // Runs after the fields are read, since it judges the list that resulted; the stage is picked
    // by wins modulo the count, which needs at least one.
    j.KeepOne("stages", d.stages, "holds no stage; one default stage is played");
    return d;
}

}  // namespace Game7
