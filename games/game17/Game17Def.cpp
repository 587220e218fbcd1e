// Reading the platform game's tuning file and checking its field.
#include "games/game17/Game17Def.h"

#include "engine/base/Log.h"
#include "engine/base/StageJson.h"
#include "games/common/DefCache.h"

#include <cmath>

namespace Game17 {

// Turns the tuning file into a Game17Def and checks that its field can be played. The Fields
// overloads tie keys to members, mostly with a permitted range, and the one for Game17Def reaches
// the others through named sections. Read fills a def that starts from the defaults, then lets
// FieldFault judge the field as a whole, which ranges on single values cannot do.
void Fields(FieldDef& d, FieldVisitor& v) {
    v("columns", d.columns, 1, 8);
    v("rows", d.rows, 1, 8);
    v("spacing", d.spacing, 0.5f, 20);
    v("size", d.size, 0.5f, 20);
    // 63 is the last index of the largest grid, 8 by 8; whether it fits the actual grid is checked
    // in FieldFault.
    v("centerPlatformIndex", d.centerPlatformIndex, 0, 63);
    v("defaultPosY", d.defaultPosY, -10, 10);
    v("fallPosY", d.fallPosY, -50, 0);
    v("slots", d.slots);
    v("sprites", d.sprites);
    v("amountPictureShowInPlatforms", d.amountPictureShowInPlatforms, 1, 64);
}

void Fields(RoundDef& d, FieldVisitor& v) {
    v("delayTimeToShowPicture", d.delayTimeToShowPicture, 0, 30);
    v("delayTimeToShowCorrectPicture", d.delayTimeToShowCorrectPicture, 0, 30);
    // Starts at 1 where the other waits allow 0: the control cuts this to whole seconds, and the
    // countdown ignores a count below one.
    v("delayTimeToFallPlatform", d.delayTimeToFallPlatform, 1, 30);
    v("delayTimeToReplay", d.delayTimeToReplay, 0, 30);
    v("timeToMovePlatform", d.timeToMovePlatform, 0, 10);
}

void Fields(ActorsDef& d, FieldVisitor& v) {
    v("playerSpeed", d.playerSpeed, 0.1f, 50);
    v("rotationSpeed", d.rotationSpeed, 0, 100);
    v("initPos", d.initPos);
    v("contestants", d.contestants, 0, 16);
    v("botSpeed", d.botSpeed, 0.1f, 50);
    v("botRotateSpeed", d.botRotateSpeed, 0, 100);
    v("stunTime", d.stunTime, 0, 10);
    v("forceValue", d.forceValue, 0, 100);
    v("delayPush", d.delayPush, 0, 5);
    v("attackReach", d.attackReach, 0.1f, 5);
    v("gravity", d.gravity, 1, 100);
    // The upper limit keeps the deadly depth under the platform tops, which lie at height 0.
    v("dieHeight", d.dieHeight, -50, -0.5f);
    v("increaseValue", d.increaseValue, 0, 10);
}

void Fields(SceneDef& d, FieldVisitor& v) {
    v("camStart", d.camStart);
    v("camPlay", d.camPlay);
    v("camLook", d.camLook);
    v("fieldOfView", d.fieldOfView, 10, 120);
    v("tvPosition", d.tvPosition);
    v("tvSize", d.tvSize, 0.1f, 20);
    v("markerRadius", d.markerRadius, 0.1f, 5);
    v("platformColor", d.platformColor);
    v("platformSide", d.platformSide);
    v("pitColor", d.pitColor);
    v("tvColor", d.tvColor);
    v("markerColor", d.markerColor);
    v("skyColor", d.skyColor);
    v("playerTop", d.playerTop);
    v("title", d.title);
    v("tutorialText", d.tutorialText);
}

void Fields(Game17Def& d, FieldVisitor& v) {
    v.Object("field", d.field);
    v.Object("round", d.round);
    v.Object("actors", d.actors);
    v.Object("scene", d.scene);
    v("resultDelayWin", d.resultDelayWin, 0, 20);
    v("resultDelayLose", d.resultDelayLose, 0, 20);
}

// Returns the first fault found, so a field with several reports them one at a time.
std::string FieldFault(const FieldDef& f) {
    const int count = f.columns * f.rows;
    // In a 3 by 3 field the count is 9, so indices 1 to 7 pass.
    if (f.centerPlatformIndex <= 0 || f.centerPlatformIndex >= count - 1)
        return "the centre platform is not inside the field";
    if (f.amountPictureShowInPlatforms >= count) return "as many pictures a round as platforms";
    if (f.sprites.size() < 2) return "fewer than two pictures";
    for (const std::string& s : f.sprites)
        if (!Color::FromHex(s)) return "a picture that is not a colour: " + s;
    // Equal values pass, as the tops then just touch. The defaults, 3.4 and 3.2, leave a gap of
    // 0.2.
    if (f.size > f.spacing) return "platforms that overlap";
    // A gap between neighbours where nobody can stand: no ledge to be safe on, and nothing to slip through.
    if (f.spacing - f.size > 0.6f) return "gaps between the platforms";
    if (f.slots.empty()) return "no slot to stand on";
    // Offsets are measured from the centre, so a size of 3.2 allows up to 1.6 either way.
    for (const Vector3& s : f.slots)
        if (std::abs(s.x) > f.size / 2 || std::abs(s.z) > f.size / 2 || s.y != 0)
            return "a slot off its platform's top";
    return {};
}

Game17Def Game17Def::Load() {
    return Read(StageJson::Load(kFile));
}

Game17Def Game17Def::Read(const StageJson& j) {
    Game17Def d;
    ReadFields(j, d);
    if (std::string fault = FieldFault(d.field); !fault.empty()) {
        Debug::LogWarning("{}: {}; the built-in field plays", kFile, fault);
        // The field is replaced whole, because its values are only fair in combination; the round,
        // actors and scene read from the file stay.
        d.field = FieldDef{};
    }
    return d;
}

Game17Def& Game17Def::Current() {
    return CurrentDef<Game17Def>();
}

}  // namespace Game17
