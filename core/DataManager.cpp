// Player record loading, creation and saving under the preferences key "DataGame_".
#include "core/DataManager.h"

#include "core/PlayerSkinConfig.h"
#include "engine/base/Log.h"
#include "engine/storage/PlayerPrefs.h"

#include <fmt/format.h>

#include <limits>
#include <string>

namespace {
// Loads the stored text into the live record, or starts a new one, and keeps a copy of text it
// could not fully read. Awake runs InitData, which hands the text to GameData::FromJson and then
// takes one of two paths. An accepted record is brought into line with the skin catalogue and
// saved only if that changed it; a refused one is replaced by a default record seeded from the
// same catalogue and saved at once.
const std::vector<PlayerSkinDefine>& SkinList() {
    PlayerSkinConfig* config = PlayerSkinConfig::I();
    return config ? config->PlayerSkinDefines() : PlayerSkinConfig::Catalogue();
}
}  // namespace

// When AwakeSingleton returns false, this instance neither reads nor rewrites the stored record.
void DataManager::Awake() {
    if (!AwakeSingleton()) return;
    InitData();
}

void DataManager::InitData() {
    const std::string text = PlayerPrefs::GetString(KEY_DATA, "");
    if (text.empty() && PlayerPrefs::HasKey(KEY_DATA)) {
        // Empty, or stored as a number by something else: keep what it holds before a new record replaces it.
        constexpr int kNone = std::numeric_limits<int>::min();
        const int whole = PlayerPrefs::GetInt(KEY_DATA, kNone);
        PlayerPrefs::SetString(KEY_UNREADABLE, whole != kNone
                                                   ? std::to_string(whole)
                                                   : fmt::format("{}", PlayerPrefs::GetFloat(KEY_DATA)));
        Debug::LogError("Player record is empty or not text; kept under \"{}\" and a new record started",
                        KEY_UNREADABLE);
    }
    GameDataParseResult parsed = GameData::FromJson(text);
    if (parsed.ok) {
        GameData = std::move(parsed.data);
        if (parsed.damaged) {
            // The next save writes new-record values over those fields: the text as it was is kept.
            PlayerPrefs::SetString(KEY_UNREADABLE, text);
            for (const std::string& problem : parsed.problems)
                Debug::LogWarning("Player record: {}; the other fields are read as stored", problem);
            Debug::LogWarning("Player record partly unreadable; the record as it was is kept under \"{}\"",
                              KEY_UNREADABLE);
        } else if (!parsed.problem.empty()) {
            Debug::LogWarning(
                "Player record from an older version ({}); those fields use their new-record values",
                parsed.problem);
        }
        // Skins added to the catalogue after this record was made get their unlock entry now; a damaged
        // record is stored with its safe values (its text is kept aside above).
        bool changed = parsed.damaged;
        const PlayerSkinDefine* fallback = nullptr;
        bool selectedExists = false;
        for (const auto& skin : SkinList()) {
            if (GameData.PlayerSkinUnlocks.Add(skin.ID, skin.IsDefault)) changed = true;
            if (skin.IsDefault) fallback = &skin;
            if (skin.ID == GameData.IDSkinPlayerSelected) selectedExists = true;
        }
        if (!selectedExists && fallback) {
            Debug::LogWarning("Equipped skin {} is not in the catalogue; wearing the default skin {}",
                              GameData.IDSkinPlayerSelected, fallback->ID);
            GameData.IDSkinPlayerSelected = fallback->ID;
            GameData.PlayerSkinUnlocks.Set(fallback->ID, true);
            changed = true;
        }
        if (changed) SaveData();
        return;
    }
    if (!text.empty()) {
        PlayerPrefs::SetString(KEY_UNREADABLE, text);
        Debug::LogError("Player record unreadable ({}); kept under \"{}\" and a new record started",
                        parsed.problem, KEY_UNREADABLE);
    }
    GameData = ::GameData{};
    for (const auto& skin : SkinList()) {
        GameData.PlayerSkinUnlocks.Add(skin.ID, skin.IsDefault);
        if (skin.IsDefault) GameData.IDSkinPlayerSelected = skin.ID;
    }
    SaveData();
}

void DataManager::SaveData() {
    if (_batchDepth > 0) {
        _savePending = true;
        return;
    }
    PlayerPrefs::SetString(KEY_DATA, GameData.ToJson());
}

DataManager::SaveBatch::SaveBatch() : _dataManager(DataManager::I()) {
    if (DataManager* dm = _dataManager.get()) ++dm->_batchDepth;
}

DataManager::SaveBatch::~SaveBatch() {
    DataManager* dm = _dataManager.get();
    if (!dm || --dm->_batchDepth > 0 || !dm->_savePending) return;
    dm->_savePending = false;
    dm->SaveData();
}
