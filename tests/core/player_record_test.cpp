// The player record: first start, stored shape, round results, damaged and outdated records.
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "core/PlayerSkinConfig.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveGame.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Creating the component is enough to load or build the record: the tests read the stored text
// straight after this call, without running a frame. A test that wants an existing record must
// therefore write KEY_DATA first.
DataManager* StartDataManager() {
    return GameObject::Create("Data")->AddComponent<DataManager>();
}
// Reads the raw preference text rather than going through the manager, so the tests compare what
// is persisted and not what is held in memory.
std::string Stored() {
    return PlayerPrefs::GetString(DataManager::KEY_DATA);
}
}  // namespace

TEST(PlayerRecord, FirstStartStoresEverySkinWithOnlyTheDefaultUnlocked) {
    HeadlessEngine game;
    DataManager* dm = StartDataManager();
    const std::string text = Stored();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: the result is 0 on a match and npos otherwise. The text after the first two skins
    // depends on the catalogue and is left open.
    EXPECT_EQ(
        text.rfind(
            "{\"Round\":0,\"Level\":0,\"Coin\":0,\"NamePlayer\":\"\",\"IsHapic\":true,\"IsSound\":true,"
            "\"IsMusic\":true,\"IDSkinPlayerSelected\":1000,\"PlayerSkinUnlocks\":{\"array\":[{\"Key\":1000,"
            "\"Value\":true},{\"Key\":1001,\"Value\":false},",
            0),
        0u)
        << text;
    // The closing brackets of the skin list followed directly by an empty RoundsPass show that no
    // level has a result yet, and that nothing is written after that field.
    EXPECT_NE(text.find("]},\"RoundsPass\":{\"array\":[]}}"), std::string::npos) << text;
    const auto& skins = PlayerSkinConfig::Catalogue();
    ASSERT_EQ(dm->GameData.PlayerSkinUnlocks.size(), skins.size());
    for (const auto& skin : skins)
        EXPECT_EQ(dm->GameData.PlayerSkinUnlocks.TryGet(skin.ID), skin.IsDefault);
}

// Level 4 is written twice, first as passed and then as failed. The second call must overwrite its
// entry in place, so the stored order stays 4, 2 and the list does not grow to three entries.
TEST(PlayerRecord, AChangedRoundResultKeepsItsPlaceAndUnplayedLevelsAreNotPassed) {
    GameData d;
    d.UpdateRoundResult(4, true);
    d.UpdateRoundResult(2, false);
    d.UpdateRoundResult(4, false);
    EXPECT_NE(d.ToJson().find(
                  "\"RoundsPass\":{\"array\":[{\"Key\":4,\"Value\":false},{\"Key\":2,\"Value\":false}]}"),
              std::string::npos);
    EXPECT_FALSE(d.CheckRoundPass(4));
    // Level 7 has no entry at all at this point, and a missing entry reads the same as a failed
    // one.
    EXPECT_FALSE(d.CheckRoundPass(7));
    d.UpdateRoundResult(7, true);
    EXPECT_TRUE(d.CheckRoundPass(7));
}

TEST(PlayerRecord, StoredTextRoundTripsIncludingLargeCoinTotals) {
    GameData d;
    d.Round = 3;
    d.Level = 18;
    // The value is 2^53 + 1. Passing it through a double on the way out or in would give
    // 9007199254740992, and the comparison of the two records at the end would fail.
    d.Coin = 9007199254740993;  // not representable as a double
    d.IsMusic = false;
    d.IDSkinPlayerSelected = 1004;
    d.PlayerSkinUnlocks.Add(1000, true);
    d.PlayerSkinUnlocks.Add(1004, true);
    d.UpdateRoundResult(0, true);
    auto back = GameData::FromJson(d.ToJson());
    ASSERT_TRUE(back.ok);
    // A successful read can still carry a problem text when single entries were dropped, so ok
    // alone does not prove that everything was read.
    EXPECT_EQ(back.problem, "");
    EXPECT_EQ(back.data, d);
}

TEST(PlayerRecord, ALoadedRecordIsUsedAsStoredWithoutBeingRewritten) {
    HeadlessEngine game;
    GameData d;
    // The record has to list every catalogue skin. A shorter list is topped up at start, as the
    // outdated case further down checks, and the stored text could then not be expected to stay
    // the same.
    for (const auto& skin : PlayerSkinConfig::Catalogue())
        d.PlayerSkinUnlocks.Add(skin.ID, true);
    d.IDSkinPlayerSelected = 1000;
    d.Coin = 1234;
    d.Level = 5;
    PlayerPrefs::SetString(DataManager::KEY_DATA, d.ToJson());
    // Taken before the manager starts, so a save during start that changes even one character
    // shows up in the last comparison.
    const std::string before = Stored();
    DataManager* dm = StartDataManager();
    EXPECT_EQ(dm->GameData.Coin, 1234);
    EXPECT_EQ(dm->GameData.Level, 5);
    EXPECT_EQ(Stored(), before);
}

TEST(PlayerRecord, DamagedOrOutdatedRecordsAreRecoveredWithoutLosingTheirText) {
    // keepsCoins says that the coins survive the repair; keptAside says that the stored text must
    // be found unchanged under KEY_UNREADABLE. Texts that can be read but lack something are
    // completed and not set aside.
    struct Case {
        const char* name;
        std::string stored;
        bool keepsCoins;
        bool keptAside;
    };
    GameData old;
    old.Coin = 500;
    old.PlayerSkinUnlocks.Add(1000, true);  // made before the other skins existed
    // The brackets in the deeply nested text balance, so depth is the only thing wrong with it.
    // With 100000 levels, a parser that recursed without a limit could exhaust the stack instead
    // of reporting a failure.
    const Case cases[] = {
        {"not JSON", "{\"Round\":1,\"Coin\":", false, true},
        {"not an object", "[1,2,3]", false, true},
        {"missing fields", "{\"Coin\":77}", true, false},
        {"outdated skin list", old.ToJson(), true, false},
        {"nested too deep",
         "{\"Coin\":5,\"RoundsPass\":{\"array\":" + std::string(100000, '[') + std::string(100000, ']') +
             "}}",
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps the log counts below to the messages of that case.
        HeadlessEngine game;
        PlayerPrefs::SetString(DataManager::KEY_DATA, c.stored);
        DataManager* dm = StartDataManager();
        // Compares two truth values, so the cases that are not kept aside also fail if their text
        // turns up under the other key.
        EXPECT_EQ(PlayerPrefs::GetString(DataManager::KEY_UNREADABLE) == c.stored, c.keptAside);
        if (c.keepsCoins) {
            EXPECT_GT(dm->GameData.Coin, 0);
        }
        EXPECT_EQ(dm->GameData.PlayerSkinUnlocks.size(), PlayerSkinConfig::Catalogue().size());
        // For cases that are not kept aside the bound is 0 and holds trivially; only a record set
        // aside has to leave a warning or an error.
        EXPECT_GE(game.log().Count(LogLevel::Warning) + game.log().Count(LogLevel::Error),
                  c.keptAside ? 1 : 0);
    }
}

TEST(PlayerRecord, ARecordThatIsNotTextOrPartlyUnreadableIsKeptAsItWas) {
    const std::string partly = R"({"Coin":"many","Level":3})";
    struct Case {
        const char* name;
        // A function rather than a text, because each case uses a different setter and must run
        // after its engine exists but before the manager starts.
        std::function<void()> store;
        std::string keptAs;
    };
    const Case cases[] = {
        {"a number", [] { PlayerPrefs::SetInt(DataManager::KEY_DATA, 42); }, "42"},
        {"a fraction", [] { PlayerPrefs::SetFloat(DataManager::KEY_DATA, 2.5f); }, "2.5"},
        {"fields of the wrong type", [&] { PlayerPrefs::SetString(DataManager::KEY_DATA, partly); }, partly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine game;
        c.store();
        StartDataManager();
        EXPECT_EQ(PlayerPrefs::GetString(DataManager::KEY_UNREADABLE), c.keptAs)
            << "the new record's first save must not be the only copy left";
    }
}

TEST(PlayerRecord, AKeyOutsideTheIntRangeIsRefusedRatherThanWrapped) {
    // The first two keys fit an unsigned 64-bit integer. Cast to signed before the range check,
    // they become -1 and INT32_MIN, which both look like valid keys. The remaining four sit on
    // either side of the two limits.
    const std::pair<const char*, bool> keys[] = {
        {"18446744073709551615", false},  // as int64_t this is -1
        {"18446744071562067968", false},  // as int64_t this is INT32_MIN
        {"2147483648", false},            // INT32_MAX + 1
        {"-2147483649", false},           // INT32_MIN - 1
        {"2147483647", true},             // INT32_MAX
        {"-2147483648", true},            // INT32_MIN
    };
    for (const auto& [key, accepted] : keys) {
        SCOPED_TRACE(key);
        // The key is inserted without quotes so that the parser sees a JSON number, not a string.
        auto r = GameData::FromJson(std::string("{\"PlayerSkinUnlocks\":{\"array\":[{\"Key\":") + key +
                                    ",\"Value\":true}]}}");
        // A bad key does not fail the whole read: the entry is dropped, the list stays empty and
        // the problem text counts it.
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.data.PlayerSkinUnlocks.size(), accepted ? 1u : 0u);
        EXPECT_EQ(r.problem.find("PlayerSkinUnlocks has 1 malformed") != std::string::npos, !accepted);
    }
}

// One bad field costs that field only: the rest of the record is read, the bad field gets a safe value with
// one warning naming it, and the text as it was is kept aside.
TEST(PlayerRecord, ABadFieldIsMadeSafeAndTheRestIsKept) {
    // Starts with a comma because it follows the closing quote of the name. IsSound is false here
    // while a new record has true, so a fall back to a fresh record would be noticed.
    const std::string tail = R"(,"IsHapic":true,"IsSound":false,"IsMusic":true,"IDSkinPlayerSelected":1000,)"
                             R"("PlayerSkinUnlocks":{"array":[]},"RoundsPass":{"array":[{"Key":1,"Value":true}]}})";
    // The numbers are passed as text so that a case can hold values no integer type here could
    // carry, such as 99999999999.
    auto record = [&](const std::string& round, const std::string& level, const std::string& coin,
                      const std::string& name = "") {
        return R"({"Round":)" + round + R"(,"Level":)" + level + R"(,"Coin":)" + coin + R"(,"NamePlayer":")" +
               name + "\"" + tail;
    };
    struct Case {
        const char* what;
        std::string stored;
        int32_t round, level;
        int64_t coin;
        const char* field;
    };
    // Values below zero become 0 and values above a limit become that limit, so -5 coins give 0
    // and 18446744073709551615 gives INT64_MAX. The last case cuts the three closing characters
    // off the tail, adds a second level result and closes it again, so key 1 stays valid beside
    // key 50000.
    const Case cases[] = {
        {"a byte that is not UTF-8 in the name", record("3", "2", "900", "\xff"), 3, 2, 900, "NamePlayer"},
        {"negative coins", record("3", "2", "-5"), 3, 2, 0, "Coin"},
        {"coins past the 64-bit range", record("3", "2", "18446744073709551615"), 3, 2, INT64_MAX, "Coin"},
        {"a huge round", record("2147483647", "2", "900"), GameData::kMaxRound, 2, 900, "Round"},
        {"a round past 32 bits", record("99999999999", "2", "900"), GameData::kMaxRound, 2, 900, "Round"},
        {"a negative round", record("-3", "2", "900"), 0, 2, 900, "Round"},
        {"a huge level", record("3", "2147483647", "900"), 3, GameData::kMaxLevel, 900, "Level"},
        {"a negative level", record("3", "-1", "900"), 3, 0, 900, "Level"},
        {"a level result far past any list",
         R"({"Round":3,"Level":2,"Coin":900,"NamePlayer":"")" +
             tail.substr(0, tail.size() - 3) + R"(,{"Key":50000,"Value":true}]}})",
         3, 2, 900, "RoundsPass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEngine game;
        PlayerPrefs::SetString(DataManager::KEY_DATA, c.stored);
        DataManager* dm = StartDataManager();
        const GameData& d = dm->GameData;
        EXPECT_EQ(d.Round, c.round);
        EXPECT_EQ(d.Level, c.level);
        EXPECT_EQ(d.Coin, c.coin);
        EXPECT_FALSE(d.IsSound) << "the other fields are read as stored";
        // This result is in the tail of each record, so it also shows that the bad key 50000 does
        // not take its valid neighbour with it.
        EXPECT_TRUE(d.CheckRoundPass(1));
        EXPECT_EQ(d.NamePlayer, "");
        EXPECT_EQ(PlayerPrefs::GetString(DataManager::KEY_UNREADABLE), c.stored);
        // The match must begin the message, and the space after the field name keeps a warning
        // about RoundsPass from counting as one about Round.
        int naming = 0;
        for (const LogRecord& r : game.log().records())
            if (r.level == LogLevel::Warning && r.text.find(std::string("Player record: ") + c.field + " ") == 0)
                ++naming;
        EXPECT_EQ(naming, 1) << "one warning for the field";
        const GameData stored = GameData::FromJson(Stored()).data;
        EXPECT_EQ(stored.Round, c.round) << "the safe values are what is stored now";
    }
}

TEST(PlayerRecord, ASecondDataManagerIsDestroyedAndTheFirstKeepsTheRecord) {
    HeadlessEngine game;
    DataManager* first = StartDataManager();
    // Changed in memory only. If the second manager took over and read the stored record, the
    // coins would be back at 0.
    first->GameData.Coin = 42;
    StartDataManager();
    game.RunFrames(1);
    EXPECT_EQ(DataManager::I(), first);
    EXPECT_EQ(DataManager::I()->GameData.Coin, 42);
    EXPECT_TRUE(
        game.log().Contains(LogLevel::Warning, "Instance of <DataManager> already exist, so destroy it!"));
}

TEST(LevelList, RemoteListReplacesTheFallbackOnlyWhenItNamesPlayableScenes) {
    HeadlessEngine game;
    // Registers scenes 2 to 20, which covers the 19 entries of the fallback list, so the size
    // checked below is not reduced by unbuilt scenes.
    for (int i = 2; i <= 20; ++i)
        game.engine().RegisterScene(i, "game" + std::to_string(i), [](Scene&) {});
    GameConfig* config = GameObject::Create("Config")->AddComponent<GameConfig>();
    ASSERT_EQ(config->GameSceneIDs().size(), 19u);
    EXPECT_EQ(config->GameSceneIDs().front(), 2);
    // Scenes 99 and 1 are left out while the others keep their given order, so the list becomes 5,
    // 3, 4.
    EXPECT_TRUE(config->ApplyLevelList("[5, 3, 99, 1, 4]"));
    EXPECT_EQ(config->GameSceneIDs(), (std::vector<int>{5, 3, 4}));
    // An entry of the wrong type refuses the whole list, unlike an unknown scene number, which
    // only costs itself. After each refusal the last accepted list stays in force.
    EXPECT_FALSE(config->ApplyLevelList("[5, \"x\"]"));
    EXPECT_FALSE(config->ApplyLevelList("[0, 1]"));
    EXPECT_FALSE(config->ApplyLevelList("not json"));
    EXPECT_EQ(config->GameSceneIDs(), (std::vector<int>{5, 3, 4}));
}

// The list the loading sequence plays, from the stored remote value, with only four mini-games built: every
// list goes through one check, and a list that cannot be used gives the authored list less the scenes that
// are not built (never the authored list as it stands, whose later entries name missing scenes).
TEST(LevelList, EveryListPlayedNamesOnlyBuiltMiniGamesAndAtMostAThousandLevels) {
    std::string huge = "[";
    // Even positions give 6 and odd ones 3, so the list begins 6, 3, 6. Its 1500 entries are all
    // built scenes, which leaves the length as the only reason to cut it.
    for (int i = 0; i < 1500; ++i)
        huge += (i ? "," : "") + std::to_string(i % 2 ? 3 : 6);
    huge += "]";
    struct Case {
        const char* what;
        std::string stored;
        size_t size;
        // Only the start of the list is compared, so the case with a thousand levels needs just
        // three values.
        std::vector<int> first;
        const char* logged;
    };
    const Case cases[] = {
        {"a good list", "[6, 2]", 2, {6, 2}, nullptr},
        {"unbuilt scenes left out one by one", "[5, 3, 99, 1, 4]", 2, {3, 4}, "not mini-games"},
        {"malformed: the authored list, less what is not built", "[3, \"x\"]", 4, {2, 3, 4, 6},
         "not a JSON array"},
        {"nothing playable: the same", "[0, 1, 7]", 4, {2, 3, 4, 6}, "no playable scene"},
        {"a huge list keeps its first thousand", huge, 1000, {6, 3, 6}, "only the first 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEngine game;
        for (int id : {2, 3, 4, 6})
            game.engine().RegisterScene(id, "game" + std::to_string(id), [](Scene&) {});
        SaveGame::SetString("RemoteVariable_list_level_index", c.stored);
        GameConfig* config = GameObject::Create("Config")->AddComponent<GameConfig>();
        config->LoadLevelFromRemote();
        const std::vector<int>& ids = config->GameSceneIDs();
        EXPECT_EQ(ids.size(), c.size);
        // The shorter of the two lengths bounds the range, so a list that came out too short fails
        // the comparison instead of being read past its end.
        EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + std::min(ids.size(), c.first.size())), c.first);
        if (c.logged) EXPECT_TRUE(game.log().Contains(c.logged));
    }
}

// A fetched list the game cannot use is neither played nor stored: this run and the next one play the list
// that was in force, so a stored level inside it keeps its place. A list that really shrank is played.
TEST(LevelList, AFetchedListThatCannotBePlayedNeverReplacesTheOneInForce) {
    struct Case {
        const char* what;
        const char* fetched;
        std::vector<int> played;
    };
    const Case cases[] = {
        {"malformed", "banana", {6, 4, 3, 2, 6}},
        {"no scene of this build", "[7, 99, 0]", {6, 4, 3, 2, 6}},
        {"a shorter list that can be played", "[3]", {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        auto scenes = [](AppRun& run) {
            for (int id : {2, 3, 4, 6})
                run.engine().RegisterScene(id, "game" + std::to_string(id), [](Scene&) {});
        };
        // The first run puts a good five-level list in force and the second fetches the list under
        // test. Both use the same data folder, which carries the stored list over, and each run
        // ends before the next begins.
        for (const char* fetched : {"[6, 4, 3, 2, 6]", c.fetched}) {
            AppRun run(data.path());
            scenes(run);
            // The answer has to be scripted before Start so that it is ready when the run fetches.
            run.services.remoteConfig->Answer(ScriptedFetch::Success({{"list_level_index", fetched}}));
            run.Start();
            run.RunFor(1);
            GameConfig* config = GameObject::Create("Config")->AddComponent<GameConfig>();
            config->LoadLevelFromRemote();
            // Compares pointers, which is enough to recognise the second pass; the first run only
            // prepares the stored list.
            if (fetched == c.fetched) EXPECT_EQ(config->GameSceneIDs(), c.played);
        }
        // No fetch answer is scripted for this run, so the list can only come from what the
        // earlier runs stored.
        AppRun offline(data.path());
        scenes(offline);
        offline.Start();
        offline.RunFor(1);
        GameConfig* config = GameObject::Create("Config")->AddComponent<GameConfig>();
        config->LoadLevelFromRemote();
        EXPECT_EQ(config->GameSceneIDs(), c.played) << "the next run plays what was stored";
    }
}

TEST(PlayerRecord, ANewRecordForATwoSkinCatalogueIsStoredByteForByte) {
    HeadlessEngine game;
    GameObject* skins = GameObject::Create("Skins");
    // The object stays inactive until its two skins are set, so the component does not come into
    // use with another catalogue. The manager starts last because it builds the new record from
    // these skins.
    skins->SetActive(false);
    skins->AddComponent<PlayerSkinConfig>()->SetPlayerSkinDefines(
        {{"Skin 1", 1000, true, CategorySkin::Good, 0, "a"},
         {"Skin 2", 1001, false, CategorySkin::Good, 2000, "b"}});
    skins->SetActive(true);
    StartDataManager();
    EXPECT_EQ(Stored(),
              "{\"Round\":0,\"Level\":0,\"Coin\":0,\"NamePlayer\":\"\",\"IsHapic\":true,\"IsSound\":true,"
              "\"IsMusic\":true,"
              "\"IDSkinPlayerSelected\":1000,\"PlayerSkinUnlocks\":{\"array\":[{\"Key\":1000,\"Value\":true},"
              "{\"Key\":"
              "1001,\"Value\":false}]},\"RoundsPass\":{\"array\":[]}}");
}

TEST(PlayerRecord, AnEquippedSkinMissingFromTheCatalogueFallsBackToTheDefault) {
    HeadlessEngine game;
    GameData d;
    for (const auto& skin : PlayerSkinConfig::Catalogue())
        d.PlayerSkinUnlocks.Add(skin.ID, true);
    // No catalogue skin has this ID. Every real skin is in the unlock list, so the equipped ID is
    // the only thing to repair.
    d.IDSkinPlayerSelected = 4242;
    PlayerPrefs::SetString(DataManager::KEY_DATA, d.ToJson());
    DataManager* dm = StartDataManager();
    EXPECT_EQ(dm->GameData.IDSkinPlayerSelected, 1000);
    // The repaired ID must also be written back, not just corrected in memory.
    EXPECT_NE(Stored().find("\"IDSkinPlayerSelected\":1000"), std::string::npos);
}
