// Shared values: reset with every engine so each test starts clean.
#include "core/Static.h"

#include "engine/base/ProcessState.h"

namespace {
const bool registered = (ProcessState::Register([] { Static::Reset(); }), true);
}

void Static::Reset() {
    CurrentRound = 0;
    CurrentLevel = 0;
    TypeGameResult = ::TypeGameResult::Win;
    DetectJustLastRound = false;
    IsInGame = false;
}
