// Fuzzes the stored player record: any text under "DataGame_" as the data manager loads it at start.
#include "core/DataManager.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "fuzz/FuzzHarness.h"

namespace {

DataManager& Manager() {
    static DataManager* manager = [] {
        Fuzz::HeadlessEngine();
        return GameObject::Create("Data")->AddComponent<DataManager>();
    }();
    return *manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataManager& manager = Manager();
    const std::string text = Fuzz::Text(data, size);

    const GameDataParseResult parsed = GameData::FromJson(text);
    Fuzz::Check(parsed.ok || !parsed.problem.empty(), "a refused record says why");
    if (parsed.ok) {
        // Whatever was accepted must survive its own stored form unchanged and without complaint.
        const GameData& d = parsed.data;
        Fuzz::Check(d.Round >= 0 && d.Round <= GameData::kMaxRound, "a stored round is read into its range");
        Fuzz::Check(d.Level >= 0 && d.Level <= GameData::kMaxLevel, "a stored level is read into its range");
        Fuzz::Check(d.Coin >= 0, "stored coins are never negative");
        const GameDataParseResult again = GameData::FromJson(parsed.data.ToJson());
        Fuzz::Check(again.ok && again.problem.empty(), "the stored form of an accepted record reads cleanly");
        Fuzz::Check(again.data == parsed.data, "an accepted record round-trips through its stored form");
        Fuzz::Check(parsed.data.Round >= 0 && parsed.data.Level >= 0, "Round and Level are never negative");
    }

    // The start-up load: afterwards the record in force is the stored one, and it reads cleanly.
    PlayerPrefs::SetString(DataManager::KEY_DATA, text);
    LogCapture log;
    manager.InitData();
    const GameDataParseResult stored = GameData::FromJson(PlayerPrefs::GetString(DataManager::KEY_DATA));
    Fuzz::Check(stored.ok, "the record left in the store after loading is readable");
    Fuzz::Check(stored.data == manager.GameData, "the record in force is the stored one");
    if (parsed.ok && parsed.damaged)
        Fuzz::Check(PlayerPrefs::GetString(DataManager::KEY_UNREADABLE) == text,
                    "a partly unreadable record is kept aside byte for byte");
    if (!parsed.ok && !text.empty()) {
        Fuzz::Check(log.Count(LogLevel::Error) == 1, "an unreadable record gets one error line");
        Fuzz::Check(PlayerPrefs::GetString(DataManager::KEY_UNREADABLE) == text,
                    "an unreadable record is kept aside byte for byte");
    }
    return 0;
}
