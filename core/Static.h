// Values shared across scenes for the run of the process (never stored).
#pragma once

#include "core/GameTypes.h"

#include <cstdint>

class Static {
public:
    /// Level index of the scene being played (a copy of the record's Level).
    inline static int32_t CurrentRound = 0;
    /// Pass count of the scene being played (a copy of the record's Round).
    inline static int32_t CurrentLevel = 0;
    inline static ::TypeGameResult TypeGameResult = ::TypeGameResult::Win;
    /// Right after the last level of the list was passed; the result screen consumes it.
    inline static bool DetectJustLastRound = false;
    /// True from the first game scene on.
    inline static bool IsInGame = false;

    /// Remote switches, read anew on every call.
    static bool IsPassLevelWhenLose();
    static bool IsUseNewBoss();

    static void Reset();
};
