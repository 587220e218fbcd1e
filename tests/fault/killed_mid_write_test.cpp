// The game killed (SIGKILL) at random moments while it plays: each time the store opens cleanly and holds
// exactly a state the game had committed, and the player record parses.
//
// The child runs with RECESS_STORE_WITNESS, so the store notes every write just before it runs and again
// once it has committed. After a kill the store must equal the state the previous check found with every
// committed write of this run applied, or that plus the one write the kill interrupted. Half of the kills
// come after a random delay, the other half just after the child announces its n-th write, so that many
// land inside a commit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "core/DataManager.h"
#include "core/GameData.h"
#include "engine/base/Log.h"
#include "engine/storage/Storage.h"
#include "tests/fault/RecessProcess.h"
#include "tests/fault/StoreWitness.h"

namespace fs = std::filesystem;

namespace {

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return fallback;
    const int n = std::atoi(v);
    return n > 0 ? n : fallback;
}

std::vector<fs::path> DamagedCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("recess.db.corrupt-", 0) == 0) out.push_back(e.path());
    return out;
}

struct KillStats {
    int kills = 0;
    int inFlight = 0;
    int inFlightApplied = 0;
    int writes = 0;
};

/// Checks the store after a kill against the witness of that run; `model` is the state found last time and
/// becomes the state found now.
void ExpectCommittedState(const fs::path& dataDir, const fs::path& witnessFile, StoreRows& model,
                          KillStats& stats) {
    std::string record;
    {
        LogCapture log;
        auto storage = Storage::Open(dataDir);
        ASSERT_FALSE(storage->inMemory());
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the store did not open cleanly after the kill";
        record = storage->prefs().GetString(DataManager::KEY_DATA);
    }
    EXPECT_TRUE(DamagedCopies(dataDir).empty()) << "a killed store was taken for damaged";

    const WitnessLog witness = ReadWitness(witnessFile);
    ASSERT_FALSE(witness.malformed) << "the witness file does not follow its format";
    stats.writes += static_cast<int>(witness.writes.size());
    const StoreRows committed = witness.CommittedState(model);
    std::optional<StoreRows> interrupted;
    if (const auto pending = witness.inFlight(); !pending.empty()) {
        interrupted = committed;
        for (const WitnessedWrite* w : pending)
            Apply(*interrupted, *w);
        ++stats.inFlight;
    }

    std::string error;
    const std::optional<StoreRows> rows = ReadStoreRows(dataDir / Storage::kFileName, error);
    ASSERT_TRUE(rows.has_value()) << error;
    const bool matches = *rows == committed;
    const bool matchesInterrupted = interrupted && *rows == *interrupted;
    if (matchesInterrupted && !matches) ++stats.inFlightApplied;
    ASSERT_TRUE(matches || matchesInterrupted)
        << "the store holds a state that was never committed; against the committed one:\n"
        << DescribeDifference(committed, *rows);
    model = *rows;

    auto stored = model.find({"prefs", DataManager::KEY_DATA});
    if (stored == model.end()) return;  // killed before the first record was stored
    EXPECT_EQ(record, stored->second);
    const GameDataParseResult parsed = GameData::FromJson(record);
    EXPECT_TRUE(parsed.ok && parsed.problem.empty())
        << "the stored record does not parse: " << parsed.problem;
    EXPECT_FALSE(model.count({"prefs", DataManager::KEY_UNREADABLE}))
        << "the game found its record unreadable";
}

/// Waits until the child has announced `writes` writes, or has ended; false when it ended first.
bool WaitForWrites(RecessProcess& child, const fs::path& witnessFile, size_t writes) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(kHangGuardSeconds);
    while (child.Running() && std::chrono::steady_clock::now() < guard) {
        if (ReadWitness(witnessFile).writes.size() >= writes) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

TEST(KilledMidWrite, EveryKillLeavesACommittedStateAndARecordThatParses) {
    // RECESS_FAULT_KILLS raises the count for long runs; the seed makes a failing schedule repeatable.
    const int kills = EnvInt("RECESS_FAULT_KILLS", 24);
    const unsigned seed = static_cast<unsigned>(EnvInt("RECESS_FAULT_SEED", 20260101));
    std::mt19937 rng(seed);
    TempDir data;
    TempDir work;
    StoreRows model;
    KillStats stats;

    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE(testing::Message() << "kill " << round << " of schedule seed " << seed);
        const fs::path witness = work.path() / ("witness-" + std::to_string(round));
        Launch launch{AutoplayArgs(data.path(), 1000, round % 4 < 2, static_cast<uint64_t>(round) + 1),
                      {{"RECESS_STORE_WITNESS", witness.string()}},
                      {}};
        RecessProcess child(launch);
        ASSERT_TRUE(child.started());
        if (round % 2 == 0) {
            const int delayMs = std::uniform_int_distribution<int>(0, 1500)(rng);
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        } else {
            const size_t writes = std::uniform_int_distribution<size_t>(1, 8)(rng);
            const int extraUs = std::uniform_int_distribution<int>(0, 400)(rng);
            ASSERT_TRUE(WaitForWrites(child, witness, writes))
                << "the game ended before its write " << writes << ": " << child.Kill().Describe();
            std::this_thread::sleep_for(std::chrono::microseconds(extraUs));
        }
        const ProcessEnd end = child.Kill();
        ASSERT_TRUE(end.ended && end.signal == SIGKILL)
            << "the game ended by itself before the kill: " << end.Describe() << "\n"
            << end.err;
        ++stats.kills;
        ExpectCommittedState(data.path(), witness, model, stats);
        if (testing::Test::HasFatalFailure()) return;
    }
    std::printf(
        "%d kills, %d store writes seen, %d kills inside a write (%d of those writes had committed)\n",
        stats.kills, stats.writes, stats.inFlight, stats.inFlightApplied);
    EXPECT_GT(stats.writes, 0) << "no kill came after a store write";

    // After all that the game still plays on the same folder.
    const ProcessEnd last = RunRecess({AutoplayArgs(data.path(), 1, false), {}, {}});
    EXPECT_EQ(last.Describe(), "status 0") << last.err;
    EXPECT_EQ(last.ResultLines(), 1) << last.out;
    EXPECT_EQ(last.ErrorLines(), 0) << last.err;
}

}  // namespace
