// Materials.
#include "engine/core/Material.h"

// Builds a shared material from colour and shading mode, other fields default.
std::shared_ptr<Material> Material::Create(const Color& c, ShadingMode mode) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->shading = mode;
    return m;
}
