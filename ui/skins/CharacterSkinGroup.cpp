// Skin groups from the catalogue.
#include "ui/skins/CharacterSkinGroup.h"

#include "engine/base/Log.h"

// Makes one group per skin define, in the same order, and joins it to its look by id. The defines
// come from the live config, or from the static catalogue when there is none. Groups leave here
// without parts.
std::vector<CharacterSkinGroup> CharacterSkinGroup::FromCatalogue() {
    PlayerSkinConfig* config = PlayerSkinConfig::I();
    const auto& defines = config ? config->PlayerSkinDefines() : PlayerSkinConfig::Catalogue();
    std::vector<CharacterSkinGroup> groups;
    groups.reserve(defines.size());
    for (const PlayerSkinDefine& d : defines) {
        CharacterSkinGroup g;
        g.id = d.ID;
        g.isDefault = d.IsDefault;
        g.category = d.category;
        g.price = d.price;
        g.name = d.Name;
        if (const SkinLook* look = SkinLooks::Find(d.ID)) {
            g.look = *look;
        } else {
            // Static, so one warning is logged per process, however many skins lack a look.
            static bool warned = false;
            if (!warned)
                Debug::LogWarning("Skin {} has no look in the catalogue; the default look used", d.ID);
            warned = true;
            g.look.id = d.ID;
        }
        groups.push_back(std::move(g));
    }
    return groups;
}
