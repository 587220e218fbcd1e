// One game process per data folder: a second one is refused before it writes anything, the record can be
// printed meanwhile, and the lock of a process that was killed does not block the next one.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/fault/RecessProcess.h"
#include "tests/fault/StoreWitness.h"

namespace fs = std::filesystem;

namespace {

TEST(DataFolderLock, ASecondProcessIsRefusedAndAKilledOneDoesNotBlock) {
    TempDir data;
    TempDir work;
    const fs::path firstWitness = work.path() / "first";
    RecessProcess first({AutoplayArgs(data.path(), 1000, true), {{"RECESS_STORE_WITNESS", firstWitness.string()}}, {}});
    ASSERT_TRUE(first.started());
    // Once the first process has committed the player record it surely holds the folder, and there is a
    // record to print (its first writes may be other keys).
    const auto recordCommitted = [&] {
        for (const WitnessedWrite& w : ReadWitness(firstWitness).writes)
            if (w.key == "DataGame_" && w.outcome == WitnessedWrite::Outcome::Committed) return true;
        return false;
    };
    const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(kHangGuardSeconds);
    while (!recordCommitted() && first.Running() && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(first.Running()) << first.Kill().err;

    const fs::path secondWitness = work.path() / "second";
    const ProcessEnd second =
        RunRecess({AutoplayArgs(data.path(), 1, true), {{"RECESS_STORE_WITNESS", secondWitness.string()}}, {}});
    EXPECT_EQ(second.Describe(), "status 2") << second.err;
    EXPECT_NE(second.err.find("is in use by another recess process"), std::string::npos) << second.err;
    EXPECT_TRUE(ReadWitness(secondWitness).writes.empty()) << "the refused process wrote to the store";
    EXPECT_EQ(second.ResultLines(), 0);

    const ProcessEnd shown = RunRecess({{"--print-record", "--data-dir", data.path().string()}, {}, {}});
    EXPECT_EQ(shown.Describe(), "status 0") << shown.err;
    EXPECT_NE(shown.out.find("\"Round\":"), std::string::npos) << "the record is read without the lock";

    ASSERT_TRUE(first.Kill().signal == SIGKILL);
    const ProcessEnd after = RunRecess({AutoplayArgs(data.path(), 1, false), {}, {}});
    EXPECT_EQ(after.Describe(), "status 0") << "the killed process's lock still blocks:\n" << after.err;
    EXPECT_EQ(after.ResultLines(), 1) << after.out;
}

}  // namespace
