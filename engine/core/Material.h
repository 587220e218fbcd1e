// How a surface looks, and the component that draws an object's mesh with materials.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Texture.h"

#include <memory>
#include <string>
#include <vector>

enum class ShadingMode { Lit, Unlit, Transparent };

class Material {
public:
    std::string name;
    ShadingMode shading = ShadingMode::Lit;
    /// Base colour; its alpha is used by transparent materials.
    Color color = Color::White();
    Color emission = Color::Clear();
    std::shared_ptr<Texture2D> texture;
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
    /// Drawn on both sides (view cones, quads).
    bool doubleSided = false;
    /// Draw order among transparent materials; higher draws later.
    int renderQueue = 0;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
    static std::shared_ptr<Material> Create(const Color& c, ShadingMode mode = ShadingMode::Lit);
};

class MeshRenderer : public Component {
public:
    /// One material per sub-mesh; a single one covers the whole mesh.
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    /// Draws a flat soft shadow disc under the object instead of (or as well as) a cast shadow.
    bool blobShadow = false;
    float blobShadowRadius = 0.5f;
    /// Drawn with an outline of this colour (e.g. a highlighted character).
    bool outline = false;
    Color outlineColor = Color{1, 0.85f, 0.1f, 1};

    std::shared_ptr<Material>& material() {
        if (materials.empty()) materials.push_back(Material::Create(Color::White()));
        return materials.front();
    }
    void SetMaterial(std::shared_ptr<Material> m) {
        materials.clear();
        materials.push_back(std::move(m));
    }
};
