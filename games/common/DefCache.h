// The one copy of a mini-game's definition that a run reads, loaded on first use.
#pragma once

#include "engine/base/ProcessState.h"

#include <memory>

/// The definition read once per engine (emptied with every new engine, so each test reads the files
/// afresh); tests may change it before the scene is built. `Def` has `static Def Load()`.
template <class Def>
Def& CurrentDef() {
    static std::unique_ptr<Def> current;
    static const bool registered = (ProcessState::Register([] { current.reset(); }), true);
    (void)registered;
    if (!current) current = std::make_unique<Def>(Def::Load());
    return *current;
}
