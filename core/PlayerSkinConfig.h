// The skin catalogue as sold in the shop; it seeds a new player record.
#pragma once

#include "core/Singleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class CategorySkin { Good = 0, Epic = 1 };

struct PlayerSkinDefine {
    std::string Name;
    /// 1000 + the skin's position on the character model.
    int32_t ID = 0;
    bool IsDefault = false;
    CategorySkin category = CategorySkin::Good;
    int32_t price = 2000;
    /// Name of the grid icon (drawn from the skin's colours).
    std::string Icon;
    /// The record's unlock entry for this skin (false when the record has none).
    bool IsUnlock() const;
};

class PlayerSkinConfig : public Singleton<PlayerSkinConfig> {
public:
    /// Loads the authored list from assets/skins/skins.json (built-in fallback: one default skin).
    PlayerSkinConfig();

    const std::vector<PlayerSkinDefine>& PlayerSkinDefines() const { return _playerSkinDefines; }
    const std::vector<PlayerSkinDefine>& SkinsOf(CategorySkin c) const;
    std::map<CategorySkin, std::vector<PlayerSkinDefine>> SkinsByCategory;
    const PlayerSkinDefine* FindSkin(int32_t id) const;

    /// Replaces the list (authoring tools and tests); call before the object wakes.
    void SetPlayerSkinDefines(std::vector<PlayerSkinDefine> defines) {
        _playerSkinDefines = std::move(defines);
        BuildCategories();
    }
    // Authoring helpers.
    void RenameSkinToSequence();
    void SetSamePrice(CategorySkin category, int32_t price);

    /// The authored list, loaded once per process (also used where no PlayerSkinConfig object exists).
    static const std::vector<PlayerSkinDefine>& Catalogue();

protected:
    void Awake() override;

private:
    void BuildCategories();
    std::vector<PlayerSkinDefine> _playerSkinDefines;
};
