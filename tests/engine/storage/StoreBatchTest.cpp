// A batch of store writes is kept whole: a process killed inside it keeps none of its writes, one killed
// after it keeps all of them, across both stores of the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveGame.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoreBatch.h"
#include "tests/support/TempDir.h"

namespace {

TEST(StoreBatch, AKillInsideABatchKeepsNoneOfItsWritesAndAfterItAll) {
    for (const bool killedInside : {true, false}) {
        SCOPED_TRACE(killedInside ? "killed inside the batch" : "killed after it");
        TempDir dir;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Debug::SetEcho(false);
            auto storage = Storage::Open(dir.path());
            PlayerPrefs::Bind(&storage->prefs());
            SaveGame::Bind(&storage->save());
            PlayerPrefs::SetInt("before", 1);
            {
                StoreBatch batch;
                PlayerPrefs::SetString("record", "advanced");
                {
                    StoreBatch inner;  // joins the outer one
                    SaveGame::SetInt("high_level", 7);
                }
                if (PlayerPrefs::GetString("record") != "advanced") _exit(3);  // a batch reads its own writes
                if (killedInside) raise(SIGKILL);
            }
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed by itself";
        auto storage = Storage::Open(dir.path());
        EXPECT_EQ(storage->prefs().GetInt("before"), 1);
        EXPECT_EQ(storage->prefs().HasKey("record"), !killedInside);
        EXPECT_EQ(storage->save().HasKey("high_level"), !killedInside);
    }
}

}  // namespace
