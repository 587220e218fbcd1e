// Layer names and layer masks: 32 layers, a bit per layer, names settable by the game.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    /// Layer index of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// Name of a layer; empty for unnamed or out-of-range layers.
    static std::string LayerToName(int layer);
    /// Names a layer (0..31); an empty name clears it. Names reset to the defaults with every engine.
    static void SetLayerName(int layer, std::string name);

    /// Mask with the bit of every named layer set; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static uint32_t GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};
