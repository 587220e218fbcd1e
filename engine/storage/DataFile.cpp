// Data folder files: temp-file-and-rename replacement with syncs, bounded appends, bounded reads.
#include "engine/storage/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/storage/WriteWitness.h"

namespace fs = std::filesystem;

namespace DataFile {
namespace {

// Writes and reads whole files and appends log lines through raw POSIX calls, turning each failure
// into a return value and a log line. Replace builds a complete temporary file beside the target
// and renames it over; AppendLine adds to the file in place and falls back on Replace when the
// bound is reached and the caller wants a fresh start. Failed write steps go through Failed, which
// consults the shared set of reports already made, so a repeating fault logs once per file.
// ReadBounded stays outside that and hands its error text to the caller.
enum class Report { WriteFailed, Full };

// A function-local static is built on first use, so the clearing callback below and early writers
// do not depend on the order of static initialisation.
std::set<std::pair<Report, std::string>>& Reported() {
    static std::set<std::pair<Report, std::string>> reported;
    return reported;
}

const bool registered = (ProcessState::Register([] { Reported().clear(); }), true);

/// True the first time this kind of report is made for `file` in this run.
bool FirstReport(Report kind, const fs::path& file) {
    // insert().second is true only when the pair was not yet in the set, so asking also marks the
    // report as made.
    return Reported().insert({kind, file.string()}).second;
}

/// Closes a descriptor on every path out.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    /// Closes now; false (errno set) when close reports a failure, as NFS may for a delayed write.
    bool Close() {
        // The descriptor is given up before close runs, so the destructor cannot close the same
        // number again after it may have been reused for another file.
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || close(fd) == 0;
    }

private:
    int fd_;
};

// write may accept fewer bytes than asked, so the view shrinks by what was taken and the loop goes
// on: 10 bytes with 4 taken leaves 6 for the next call.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno; EIO gives the caller's log line something to
            // report.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Returns false even when the log line is suppressed, so callers can return its result directly.
bool Failed(const fs::path& file, const char* step, int error) {
    if (FirstReport(Report::WriteFailed, file))
        Debug::LogError("DataFile: could not write {} ({}: {}); the file keeps what it held", file.string(),
                        step, std::strerror(error));
    return false;
}

}  // namespace

bool Replace(const fs::path& file, std::string_view bytes) {
    WriteWitness::SyncPoint();
    // The temporary file has to share the target's folder, since rename cannot cross file systems.
    // A bare "log.txt" has no parent and gives "./.log.txt.tmp-XXXXXX"; mkostemp then overwrites
    // the X's in place, so `temp` holds the real name for the later unlink and rename.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    Fd out(mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0) return Failed(file, "creating a temporary file", errno);
    auto fail = [&](const char* step) {
        // Saved first, because close and unlink may overwrite errno.
        const int error = errno;
        out.Close();
        unlink(temp.c_str());
        return Failed(file, step, error);
    };
    // mkostemp makes the file 0600; the game's files are as readable as any other it writes.
    if (fchmod(out.get(), 0644) != 0) return fail("setting permissions");
    if (!WriteAll(out.get(), bytes)) return fail("writing");
    // The contents must reach the disk before the rename, or a power cut could leave the final
    // name on an incomplete file.
    if (fsync(out.get()) != 0) return fail("syncing");
    if (!out.Close()) return fail("closing");
    if (rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return Failed(file, "renaming", error);
    }
    // The rename itself is durable only once the folder is synced.
    Fd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || fsync(dir.get()) != 0) return Failed(file, "syncing the folder", errno);
    return true;
}

bool AppendLine(const fs::path& file, std::string_view line, size_t maxBytes, WhenFull whenFull) {
    std::string record;
    record.reserve(line.size() + 1);
    record.append(line).push_back('\n');
    // Checked with the newline counted and before the file is opened: with a bound of 10, a line
    // of 10 characters makes 11 bytes and is dropped without creating or emptying the file.
    if (record.size() > maxBytes) {
        if (FirstReport(Report::Full, file))
            Debug::LogWarning("DataFile: a line of {} bytes is longer than {} allows ({} bytes); dropped",
                              record.size(), file.string(), maxBytes);
        return false;
    }
    Fd out(open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (out.get() < 0) return Failed(file, "opening", errno);
    struct stat st {};
    if (fstat(out.get(), &st) != 0) return Failed(file, "reading its size", errno);
    // Filling the bound exactly is allowed: with a bound of 100 and 95 bytes held, a record of 5
    // fits and one of 6 does not.
    if (static_cast<uint64_t>(st.st_size) + record.size() > maxBytes) {
        const bool afresh = whenFull == WhenFull::StartAfresh;
        if (FirstReport(Report::Full, file))
            Debug::LogWarning("DataFile: {} reached its bound of {} bytes; {}", file.string(), maxBytes,
                              afresh ? "it starts afresh" : "further lines are dropped");
        out.Close();
        // Under Drop this is false without calling Replace.
        return afresh && Replace(file, record);
    }
    if (!WriteAll(out.get(), record)) {
        const int error = errno;
        // A short write leaves a cut line: cut it off again so the file stays whole lines.
        [[maybe_unused]] const int cut = ftruncate(out.get(), st.st_size);
        return Failed(file, "appending", error);
    }
    if (!out.Close()) return Failed(file, "closing", errno);
    return true;
}

std::optional<std::string> ReadBounded(const fs::path& file, size_t maxBytes, std::string& error) {
    Fd in(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char chunk[16384];
    for (;;) {
        const ssize_t n = read(in.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        // End of file; an empty file gives an empty string, not nullopt.
        if (n == 0) return text;
        // Tested before the append, so `text` never holds more than the bound. With a bound of
        // 20000, chunks of 16384 and 3616 bytes pass, and one byte more fails.
        if (text.size() + static_cast<size_t>(n) > maxBytes) {
            error = "it is larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        text.append(chunk, static_cast<size_t>(n));
    }
}

}  // namespace DataFile
