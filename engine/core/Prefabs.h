// Named templates that code can instantiate by name (the app's loadable resources).
#pragma once

#include "engine/core/GameObject.h"

#include <string>

class Prefabs {
public:
    /// Registers (or replaces) the template under a name.
    static void Register(const std::string& name, PrefabBuilder builder);
    static bool Has(const std::string& name);
    /// A new object from the named template, or null (with an error logged) when there is none.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
};

/// Start-up hooks run by the app once, after the engine starts and before the first scene loads.
class StartupHooks {
public:
    static void Add(std::function<void()> hook);
    static void RunAll();
};
