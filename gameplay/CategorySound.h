// The game's sound effects ("Fx_") and music tracks ("Mx_"/"MX_"), numbered as the scenes refer to them.
#pragma once

#include <string_view>

enum class CategorySound {
    Fx_Win = 0,
    Fx_Lose = 1,
    Fx_Click = 2,
    Fx_GlassBreak = 3,
    MX_Game2 = 4,
    Fx_Scream = 5,
    Fx_Jump = 6,
    Mx_Game3 = 7,
    Fx_ChooseCase = 8,
    Fx_BreakPartOut = 9,
    Fx_BreakPartIn = 10,
    Fx_M4Gun = 11,
    Fx_FootStep = 12,
    Fx_ClockTick = 13,
    Fx_ClockTickFast = 14,
    Fx_CandyCrack1 = 15,
    Fx_CandyCrack2 = 16,
    Fx_CandyCrack3 = 17,
    Mx_Game4 = 18,
    Fx_ThrowBall = 19,
    Fx_BallDrop = 20,
    Fx_Voice_TugOfWall = 21,
    Fx_GetHeart = 22,
    Mx_Game6 = 23,
    Fx_DieSlap = 24,
    Fx_Slap = 25,
    Fx_NeedleMove = 26,
    Fx_Splash = 27,
    Fx_JumpBounc = 28,
    Fx_Death = 29,
    Fx_Fighting = 30,
    Mx_Mingle = 31,
    Mx_Tension = 32,
    Fx_SlapPaper = 33,
    Fx_ShortWarning = 34,
    Fx_Approve = 35,
    Fx_RightPick = 36,
    Fx_WrongPick = 37,
    Fx_ThrowStones = 38,
    Fx_CollideRock = 39,
    Fx_Throw = 40,
    Mx_SixLegs = 41,
    Mx_PartyMatch = 42,
    Mx_JumpRope = 43,
    Fx_StartRope = 44,
    Fx_UpRope = 45,
    Fx_DownRope = 46,
    Fx_RopeHitBody = 47,
    Mx_KeyKnife = 48,
};

inline constexpr int kCategorySoundCount = 49;

/// The member's name, e.g. "Fx_Win" (also the name of its clip).
std::string_view CategorySoundName(CategorySound c);
