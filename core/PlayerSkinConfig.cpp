// Skin catalogue loading.
#include "core/PlayerSkinConfig.h"

#include "core/DataManager.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"

#include <set>

namespace {

// Reads the skin list from JSON once per process and gives a PlayerSkinConfig its own copy to
// edit. Awake groups that copy by category, and the authoring helpers change it and then regroup,
// because the groups hold copies of the entries too. Whether a skin is unlocked is not kept here;
// it is looked up in the player record.
std::vector<PlayerSkinDefine> LoadCatalogue() {
    std::vector<PlayerSkinDefine> out;
    auto loaded = Assets::LoadJson("skins/skins.json");
    if (!loaded || !loaded->contains("skins") || !(*loaded)["skins"].is_array()) {
        Debug::LogError("Skin catalogue unreadable ({}); using one default skin",
                        loaded ? "no \"skins\" array" : loaded.error());
        out.push_back({"Skin 1", 1000, true, CategorySkin::Good, 0, "skin_1000"});
        return out;
    }
    std::set<int32_t> seen;
    for (const Json& s : (*loaded)["skins"]) {
        PlayerSkinDefine d;
        d.ID = JsonUtil::GetInt(s, "id", 0);
        // The fallback name counts from 1: id 1000 gives "Skin 1" and id 1004 gives "Skin 5".
        d.Name = JsonUtil::GetString(s, "name", "Skin " + std::to_string(d.ID - 999));
        d.IsDefault = JsonUtil::GetBool(s, "isDefault", false);
        d.category =
            JsonUtil::GetString(s, "category", "Good") == "Epic" ? CategorySkin::Epic : CategorySkin::Good;
        d.price = JsonUtil::GetInt(s, "price", 2000);
        d.Icon = JsonUtil::GetString(s, "icon", "skin_" + std::to_string(d.ID));
        // The first entry with an id wins. Entries without an id read as 0, so a second one is
        // dropped as a repeat of 0.
        if (!seen.insert(d.ID).second) {
            Debug::LogError("Skin catalogue repeats the id {}; the repeat is left out", d.ID);
            continue;
        }
        out.push_back(std::move(d));
    }
    // An empty array also falls back to the default skin, so the catalogue holds at least one
    // entry.
    if (out.empty()) out.push_back({"Skin 1", 1000, true, CategorySkin::Good, 0, "skin_1000"});
    return out;
}

}  // namespace

const std::vector<PlayerSkinDefine>& PlayerSkinConfig::Catalogue() {
    static const std::vector<PlayerSkinDefine> catalogue = LoadCatalogue();
    return catalogue;
}

bool PlayerSkinDefine::IsUnlock() const {
    DataManager* dm = DataManager::I();
    // No DataManager and no entry in the record both count as locked.
    return dm && dm->GameData.PlayerSkinUnlocks.TryGet(ID).value_or(false);
}

PlayerSkinConfig::PlayerSkinConfig() : _playerSkinDefines(Catalogue()) {}

void PlayerSkinConfig::Awake() {
    // A duplicate is already being destroyed at this point, so it builds nothing.
    if (!AwakeSingleton()) return;
    BuildCategories();
}

void PlayerSkinConfig::BuildCategories() {
    SkinsByCategory.clear();
    for (const auto& s : _playerSkinDefines)
        SkinsByCategory[s.category].push_back(s);
}

const std::vector<PlayerSkinDefine>& PlayerSkinConfig::SkinsOf(CategorySkin c) const {
    // Static, so the returned reference stays valid for a category that has no skins.
    static const std::vector<PlayerSkinDefine> none;
    auto it = SkinsByCategory.find(c);
    return it == SkinsByCategory.end() ? none : it->second;
}

const PlayerSkinDefine* PlayerSkinConfig::FindSkin(int32_t id) const {
    // The result points into the list, so it must not be kept across SetPlayerSkinDefines, which
    // replaces the list.
    for (const auto& s : _playerSkinDefines)
        if (s.ID == id) return &s;
    return nullptr;
}

void PlayerSkinConfig::RenameSkinToSequence() {
    for (size_t i = 0; i < _playerSkinDefines.size(); ++i)
        _playerSkinDefines[i].Name = "Skin " + std::to_string(i + 1);
    BuildCategories();
}

void PlayerSkinConfig::SetSamePrice(CategorySkin category, int32_t price) {
    for (auto& s : _playerSkinDefines)
        if (s.category == category) s.price = price;
    BuildCategories();
}
