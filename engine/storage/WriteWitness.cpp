// The write witness: opened once per process from the environment, appended to by every file store write.
#include "engine/storage/WriteWitness.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

WriteWitness* WriteWitness::For(sqlite3* db) {
    // Read once: the process either witnesses all its file writes or none. Trivially destructible, so a
    // store still writing while the process exits finds it intact.
    static WriteWitness witness([] {
        const char* path = std::getenv("RECESS_STORE_WITNESS");
        if (path == nullptr || *path == '\0') return -1;
        const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            Debug::LogError("Storage: cannot open the write witness file {} ({})", path,
                            std::strerror(errno));
        return fd;
    }());
    if (witness.fd_ < 0 || db == nullptr) return nullptr;
    const char* file = sqlite3_db_filename(db, "main");
    if (file == nullptr || *file == '\0') return nullptr;
    return &witness;
}

void WriteWitness::SyncPoint(sqlite3* db) {
    // Counted for the whole process; trivially destructible for the same reason as the witness.
    static long killAt = [] {
        const char* v = std::getenv("RECESS_KILL_AT_SYNC");
        return v != nullptr ? std::strtol(v, nullptr, 10) : 0L;
    }();
    static long seen = 0;
    if (killAt <= 0) return;
    if (db != nullptr) {
        const char* file = sqlite3_db_filename(db, "main");
        if (file == nullptr || *file == '\0') return;
    }
    if (++seen == killAt) raise(SIGKILL);
}

void WriteWitness::Intent(std::string_view table, std::string_view op, std::string_view key,
                          std::string_view value) {
    std::string record = "I ";
    record.append(table).append(" ").append(op).append(" ");
    record.append(std::to_string(key.size())).append(" ").append(std::to_string(value.size())).append("\n");
    record.append(key).append(value).append("\n");
    Append(record);
}

void WriteWitness::Begin() {
    Append("B\n");
}

void WriteWitness::Outcome(Phase phase) {
    Append(phase == Phase::Committed ? "C\n" : "F\n");
}

void WriteWitness::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the witness is a test aid: a full disk must not disturb the game
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}
