// Names of the sound categories.
#include "gameplay/CategorySound.h"

#include <array>

// Uses the category's number as an index into a fixed name table, so the table must keep the
// enum's order: value 7 gives "Mx_Game3". The default sound table names its clips from here, so a
// misplaced entry selects another clip.
std::string_view CategorySoundName(CategorySound c) {
    // Too many names fail to compile, but too few leave empty names at the end.
    static constexpr std::array<std::string_view, kCategorySoundCount> names = {
        "Fx_Win",           "Fx_Lose",
        "Fx_Click",         "Fx_GlassBreak",
        "MX_Game2",         "Fx_Scream",
        "Fx_Jump",          "Mx_Game3",
        "Fx_ChooseCase",    "Fx_BreakPartOut",
        "Fx_BreakPartIn",   "Fx_M4Gun",
        "Fx_FootStep",      "Fx_ClockTick",
        "Fx_ClockTickFast", "Fx_CandyCrack1",
        "Fx_CandyCrack2",   "Fx_CandyCrack3",
        "Mx_Game4",         "Fx_ThrowBall",
        "Fx_BallDrop",      "Fx_Voice_TugOfWall",
        "Fx_GetHeart",      "Mx_Game6",
        "Fx_DieSlap",       "Fx_Slap",
        "Fx_NeedleMove",    "Fx_Splash",
        "Fx_JumpBounc",     "Fx_Death",
        "Fx_Fighting",      "Mx_Mingle",
        "Mx_Tension",       "Fx_SlapPaper",
        "Fx_ShortWarning",  "Fx_Approve",
        "Fx_RightPick",     "Fx_WrongPick",
        "Fx_ThrowStones",   "Fx_CollideRock",
        "Fx_Throw",         "Mx_SixLegs",
        "Mx_PartyMatch",    "Mx_JumpRope",
        "Fx_StartRope",     "Fx_UpRope",
        "Fx_DownRope",      "Fx_RopeHitBody",
        "Mx_KeyKnife"};
    int i = static_cast<int>(c);
    // A number cast from outside 0 to 48, such as 49, gives "?".
    return i >= 0 && i < kCategorySoundCount ? names[static_cast<size_t>(i)] : std::string_view("?");
}
