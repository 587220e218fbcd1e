// Effect templates made of particle presets, for the effect pool, blood and the games' own effects.
#pragma once

#include "engine/base/Json.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

#include <optional>
#include <string>
#include <vector>

class EffectPrefab {
public:
    /// A template named `name`: the first preset's system on its root, each further one on a child. The
    /// presets are read once, here; an unreadable one is left out with a warning. With `playOnEnable` every
    /// system plays whenever the object is switched on (pooled copies); without, only when told to.
    static PrefabBuilder Particles(std::string name, const std::vector<std::string>& presets,
                                   bool playOnEnable = true);
    /// The same from data: each layer a preset name, or {"preset": name, ...} whose other members replace
    /// the preset's own (as a JSON merge patch: {"main": {"startSize": [1, 2]}} changes only that).
    static PrefabBuilder ParticlesFromData(std::string name, const Json& layers, bool playOnEnable = true);
    /// The settings of one such layer; nothing (with a warning) when the preset cannot be read.
    static std::optional<ParticleSettings> ReadLayer(const Json& layer);
};
