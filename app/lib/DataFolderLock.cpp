// The data folder lock: flock on a file beside the store, never waited for.
#include "app/lib/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        reason_ = ec.message();
        return;
    }
    const std::filesystem::path file = dataDir / kFileName;
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder that can be read but not written holds a lock file only if an earlier run made one.
    if (fd_ < 0 && (errno == EROFS || errno == EACCES)) fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        reason_ = std::strerror(errno);
        return;
    }
    int rc;
    do {
        rc = flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        outcome_ = Outcome::Held;
    } else if (errno == EWOULDBLOCK) {
        outcome_ = Outcome::Busy;
    } else {
        reason_ = std::strerror(errno);
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);  // closing drops the lock
}
