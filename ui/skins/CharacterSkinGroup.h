// One skin on the character model: its catalogue entry, its look, and the objects that show it on a figure.
#pragma once

#include "core/PlayerSkinConfig.h"
#include "engine/core/Object.h"
#include "engine/core/Texture.h"
#include "ui/skins/SkinLook.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GameObject;
class Material;
class MeshRenderer;

/// A renderer and the material it wears when not grey.
using RendererMaterial = std::pair<Ref<MeshRenderer>, std::shared_ptr<Material>>;

struct CharacterSkinGroup {
    /// 1000 + the skin's position in the catalogue.
    int32_t id = 1000;
    bool isDefault = false;
    CategorySkin category = CategorySkin::Good;
    std::shared_ptr<Sprite> preview;
    int32_t price = 2000;
    std::string name;
    /// Colours, number and hat this skin puts on the figure.
    SkinLook look;
    /// The objects that make up this skin on one figure (its hat); built when the skin is first shown.
    std::vector<Ref<GameObject>> _allParts;
    bool partsBuilt = false;
    /// The parts' renderers with their own materials, captured when they are built.
    std::vector<RendererMaterial> dictDefaultMats;

    /// One group per catalogue skin, in catalogue order, each with its look (a default look when the
    /// looks lack the id).
    static std::vector<CharacterSkinGroup> FromCatalogue();
};
