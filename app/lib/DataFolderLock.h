// One game process per data folder: a lock held for the whole run.
#pragma once

#include <filesystem>
#include <string>

/// An exclusive flock(2) on "recess.lock" in the data folder. The kernel drops it when the process ends,
/// however it ends, so a lock left by a process that died never blocks the next one. Reading the record
/// (--print-record) does not take it.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "recess.lock";

    enum class Outcome {
        /// This process holds the lock until the object is destroyed.
        Held,
        /// Another live process holds it: this one must not write to the folder.
        Busy,
        /// No lock can be had (the folder cannot be made or written); the store will not write there either.
        Unavailable,
    };

    /// Creates the folder when needed and tries the lock without waiting.
    explicit DataFolderLock(const std::filesystem::path& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    /// Why the lock is unavailable, for the log.
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    std::string reason_;
};
