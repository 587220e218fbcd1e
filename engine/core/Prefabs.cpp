// Named templates and start-up hooks; both are emptied when an engine is created.
#include "engine/core/Prefabs.h"

#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

#include <map>
#include <vector>

namespace {
// Keeps a map from names to prefab builders and a list of start-up callbacks. Both are
// function-local statics built on first use, so static initialisers in other source files can
// reach them in any order. Instantiate looks up a name and leaves the building to
// GameObject::Instantiate.
std::map<std::string, PrefabBuilder>& Table() {
    static std::map<std::string, PrefabBuilder> table;
    return table;
}
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
const bool registered = (ProcessState::Register([] {
                             Table().clear();
                             Hooks().clear();
                         }),
                         true);
}  // namespace

// Registering a name again replaces its earlier builder.
void Prefabs::Register(const std::string& name, PrefabBuilder builder) { Table()[name] = std::move(builder); }

bool Prefabs::Has(const std::string& name) { return Table().count(name) != 0; }

GameObject* Prefabs::Instantiate(const std::string& name, Transform* parent) {
    auto it = Table().find(name);
    if (!Expect(it != Table().end(), "No template named '{}'", name)) return nullptr;
    // Running a copy keeps the builder intact even if it re-registers its own name.
    PrefabBuilder builder = it->second;
    GameObject* g = GameObject::Instantiate(builder, parent);
    if (g && g->name.empty()) g->name = name;
    return g;
}

void StartupHooks::Add(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void StartupHooks::RunAll() {
    auto hooks = Hooks();  // a hook may add hooks for the next start
    for (auto& h : hooks) h();
}
