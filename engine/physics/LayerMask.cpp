// Layer name table with the engine's default names; reset whenever an engine is created.
#include "engine/physics/LayerMask.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

#include <array>

namespace {
using NameTable = std::array<std::string, LayerMask::kLayerCount>;

NameTable Defaults() {
    NameTable t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
}

// A function-local static is built on first use, so the table is ready even when another file's
// static initialiser asks for a name.
NameTable& Names() {
    static NameTable names = Defaults();
    return names;
}

// The comma expression exists only to run Register during static initialisation; the bool itself
// carries nothing.
const bool registered = (ProcessState::Register([] { Names() = Defaults(); }), true);
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match layer 3
    // under the default names.
    if (name.empty()) return -1;
    const NameTable& t = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (t[static_cast<size_t>(i)] == name) return i;
    // When two layers share a name, the loop has already returned the lower index.
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogError("LayerMask: layer {} is outside 0..31; name '{}' ignored", layer, name);
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        // "Water" and "UI" set bits 4 and 5, giving 0x30; the test keeps -1 out of the shift.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}
