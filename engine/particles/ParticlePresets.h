// Named effect settings in assets/particles/<name>.json (blood splash, confetti, dust puff, ...).
#pragma once

#include "engine/base/Json.h"
#include "engine/particles/ParticleSystem.h"

#include <optional>
#include <string>
#include <vector>

class ParticlePresets {
public:
    /// Reads {"main": {...}, "emission": {...}, "shape": {...}, "sizeOverLifetime": [[t, v], ...],
    /// "colorOverLifetime": [[t, colour], ...], "drag", "angularVelocity", "render": {...}}. Numbers may be a
    /// constant or [min, max]; colours "#RRGGBB(AA)" or [r, g, b(, a)], two of them for a random mix, or
    /// {"palette": [colours]}.
    /// Malformed or unknown entries warn and keep the default.
    static ParticleSettings FromJson(const Json& data, const std::string& name = "preset");
    /// The preset of that name, or nothing (with a warning) when the file cannot be read.
    static std::optional<ParticleSettings> Load(const std::string& name);
    /// Names of the preset files, sorted.
    static std::vector<std::string> Names();
};

class FieldVisitor;
/// The keys of a preset file, with their ranges.
void Fields(ParticleSettings& s, FieldVisitor& v);
