// The one copy of a mini-game's definition that a run reads, loaded on first use.
#pragma once

#include "engine/base/ProcessState.h"
#include "engine/base/StageJson.h"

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

/// The reading most definitions share, for `struct Def : StageDefinition<Def>`: `Def` names its file in
/// `static constexpr const char* kFile` and has a `Fields(Def&, FieldVisitor&)` list beside it. A definition
/// that checks more after reading declares its own `static Def Read(const StageJson&)`, which `Load` uses.
template <class Def>
struct StageDefinition {
    /// The definition from its shipped file (every missing or bad value logged, its default kept).
    static Def Load() { return Def::Read(StageJson::Load(Def::kFile)); }
    /// The definition from parsed data (tests give their own).
    static Def Read(const StageJson& data) {
        Def d;
        ReadFields(data, d);
        return d;
    }
    /// The one copy a run reads (see `CurrentDef`).
    static Def& Current() { return CurrentDef<Def>(); }
};
