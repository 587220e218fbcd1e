// The game killed at each of its disk syncs in turn, over a whole run: every time, the stored record is
// one the game meant to keep, never a multi-step update caught half way (a won level not yet advanced, a
// level past the list, a round's end without its round), and the remote values are those of one fetch
// or none, never part of one.
//
// RECESS_KILL_AT_SYNC=N makes the child kill itself just before its N-th write to disk; the sweep raises
// N from 1 until a run gets through without being killed. The list holds RECESS_FAULT_SWEEP_LEVELS levels
// (default 1: a one-level run then also ends a pass through the list) and the run plays that many.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/DataManager.h"
#include "core/GameData.h"
#include "engine/base/Log.h"
#include "engine/storage/Storage.h"
#include "tests/fault/RecessProcess.h"
#include "tests/fault/StoreWitness.h"

namespace fs = std::filesystem;

namespace {

/// Build indices of the mini-games that exist, in the order the sweep plays them (the first one is quick).
constexpr int kScenes[] = {3, 2, 4, 6};

int SweepLevels() {
    const char* v = std::getenv("RECESS_FAULT_SWEEP_LEVELS");
    const int n = v != nullptr ? std::atoi(v) : 0;
    return n > 0 ? n : 1;
}

/// What is wrong with the stored record, or "" when it is a state the game meant to keep.
std::string ProblemWithStoredRecord(const fs::path& dataDir, int levels) {
    std::string text;
    {
        LogCapture quiet;
        auto storage = Storage::Open(dataDir);
        if (storage->inMemory()) return "the store did not open";
        if (!storage->prefs().HasKey(DataManager::KEY_DATA)) return "";  // killed before the first save
        text = storage->prefs().GetString(DataManager::KEY_DATA);
    }
    const GameDataParseResult parsed = GameData::FromJson(text);
    if (!parsed.ok || !parsed.problem.empty()) return "the record does not parse: " + parsed.problem;
    const GameData& d = parsed.data;
    if (d.Level < 0 || d.Level >= levels) return "a level past the list: " + text;
    // In the first pass a level is won only once the player has moved past it.
    if (d.Round == 0)
        for (const auto& [level, won] : d.RoundsPass.entries())
            if (won && level >= d.Level) return "a won level not advanced: " + text;
    return "";
}

/// How many remote values are stored (a fetch stores every variable).
size_t StoredRemoteValues(const fs::path& dataDir) {
    std::string error;
    const std::optional<StoreRows> rows = ReadStoreRows(dataDir / Storage::kFileName, error);
    size_t n = 0;
    if (rows)
        for (const auto& [where, value] : *rows)
            n += where.first == "save" && where.second.rfind("RemoteVariable_", 0) == 0 ? 1 : 0;
    return n;
}

TEST(KilledAtEverySyncPoint, NoKillLeavesAHalfMadeUpdateOfTheRecord) {
    const int levels = SweepLevels();
    TempDir work;
    const fs::path remote = work.path() / "remote.json";
    {
        std::string list;
        for (int i = 0; i < levels; ++i)
            list += (i ? "," : "") + std::to_string(kScenes[i % std::size(kScenes)]);
        std::ofstream(remote) << R"({"list_level_index": "[)" << list << R"(]"})";
    }
    int kills = 0;
    std::vector<size_t> remoteCounts;
    size_t remoteValues = 0;
    for (int point = 1;; ++point) {
        SCOPED_TRACE(testing::Message() << "killed at sync point " << point);
        const fs::path data = work.path() / ("data-" + std::to_string(point));
        std::vector<std::string> args = AutoplayArgs(data, levels, true);
        args.insert(args.end(), {"--remote-config", remote.string()});
        const ProcessEnd end = RunRecess({args, {{"RECESS_KILL_AT_SYNC", std::to_string(point)}}, {}});
        ASSERT_TRUE(end.ended) << end.Describe();
        const std::string problem = ProblemWithStoredRecord(data, levels);
        EXPECT_EQ(problem, "");
        remoteCounts.push_back(StoredRemoteValues(data));
        fs::remove_all(data);
        if (end.exited) {
            remoteValues = remoteCounts.back();
            // The run got past its last sync point: the sweep is over.
            EXPECT_EQ(end.Describe(), "status 0") << end.err;
            EXPECT_EQ(end.ResultLines(), levels) << end.out;
            break;
        }
        ASSERT_EQ(end.signal, SIGKILL) << end.Describe() << "\n" << end.err;
        ++kills;
        if (!problem.empty() || testing::Test::HasFatalFailure()) return;
    }
    ASSERT_GT(remoteValues, 0u) << "the run stored no remote values";
    for (size_t i = 0; i < remoteCounts.size(); ++i)
        EXPECT_TRUE(remoteCounts[i] == 0 || remoteCounts[i] == remoteValues)
            << "killed at sync point " << i + 1 << ": " << remoteCounts[i] << " of " << remoteValues
            << " remote values stored";
    std::printf("%d levels: killed at each of %d sync points\n", levels, kills);
    EXPECT_GT(kills, 10) << "the run synced suspiciously rarely";
}

}  // namespace
