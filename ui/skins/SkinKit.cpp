// Dressing figures.
#include "ui/skins/SkinKit.h"

#include "engine/anim/Humanoid.h"
#include "engine/core/GameObject.h"
#include "ui/skins/CharacterSkin.h"
#include "ui/skins/HatBuilder.h"
#include "ui/skins/Hats.h"

namespace SkinKit {

namespace {
// Puts skins and hats on humanoid figures by adding and setting up their components. SkinOf finds
// or adds the CharacterSkin, and the Dress functions start from it and choose between a random
// skin and a given one. DressPlayer also fills a PlayerHat from the skin's parts, while
// AddRandomHats builds a separate set of hats. A null figure gives null in each of them.
constexpr int32_t kFirstSkinId = 1000;
}

CharacterSkin* SkinOf(Humanoid* figure) {
    if (!figure) return nullptr;
    if (auto* skin = figure->GetComponent<CharacterSkin>()) return skin;
    return figure->gameObject()->AddComponent<CharacterSkin>();
}

CharacterSkin* DressPlayer(Humanoid* figure) {
    CharacterSkin* skin = SkinOf(figure);
    if (!skin) return nullptr;
    skin->_isRandomOnStart = false;
    // Has to come before the loop below, which reads the built parts.
    skin->BuildAllParts();
    PlayerHat* hat = figure->GetComponent<PlayerHat>();
    if (!hat) hat = figure->gameObject()->AddComponent<PlayerHat>();
    hat->_allHats.clear();
    const auto& groups = skin->CharacterSkinGroups();
    for (size_t i = 0; i < groups.size(); ++i) {
        const int32_t slot = groups[i].id - kFirstSkinId;
        if (slot < 0) continue;
        // The list grows to reach the slot, and skipped slots stay null. Ids 1000 and 1003 alone
        // give four entries with 1 and 2 empty.
        if (hat->_allHats.size() <= static_cast<size_t>(slot))
            hat->_allHats.resize(static_cast<size_t>(slot) + 1);
        const auto parts = skin->PartsOf(i);
        hat->_allHats[static_cast<size_t>(slot)] = parts.empty() ? nullptr : parts.front();
    }
    skin->SetIsSkinPlayer(true);
    return skin;
}

CharacterSkin* DressRandom(Humanoid* figure) {
    CharacterSkin* skin = SkinOf(figure);
    if (!skin) return nullptr;
    skin->_isRandomOnStart = true;
    // Before the skin has started, just the flag is set and nothing is equipped here.
    if (skin->started()) skin->EquipRandom();
    return skin;
}

CharacterSkin* Dress(Humanoid* figure, int32_t id) {
    CharacterSkin* skin = SkinOf(figure);
    if (!skin) return nullptr;
    skin->_isRandomOnStart = false;
    skin->_defaultIdSkin = id;
    skin->Equip(id);
    return skin;
}

RandomHat* AddRandomHats(Humanoid* figure, const Color& main, const Color& accent) {
    if (!figure || !figure->hatAnchor()) return nullptr;
    const float headRadius = figure->bones()[static_cast<size_t>(HumanBone::Head)].radius;
    RandomHat* hats = figure->gameObject()->AddComponent<RandomHat>();
    for (GameObject* g : HatBuilder::BuildAll(main, accent, headRadius, figure->hatAnchor()))
        hats->_allHats.emplace_back(g);
    figure->gameObject()->AddComponent<CharacterHat>()->_randomHat = hats;
    return hats;
}

}  // namespace SkinKit
