// A side file that records every store write before it runs and once it has committed, for crash tests.
#pragma once

#include <string_view>

struct sqlite3;

/// Off unless $RECESS_STORE_WITNESS names a file when the first store is made; then every write to a
/// file store appends to it, in this order:
///   "I <table> <op> <key bytes> <value bytes>\n" <key> <value> "\n"   just before the write runs
///   "C\n" once it has committed, or "F\n" when it failed
/// A batch of writes made one transaction is "B\n", then the intent record of each write (no outcome of
/// its own), then one "C\n" or "F\n" for all of them.
/// where <op> is "set", "del" (value empty) or "clear" (key and value empty), and a set's value is the text
/// stored, an integer in decimal or a real as "%.17g" ("nan" for NaN). Each record is one write(2) on an
/// O_APPEND descriptor, so a killed process leaves whole records except perhaps a cut last one. No sync:
/// the kernel keeps what write(2) accepted when a process is killed, and power cuts are not witnessed.
class WriteWitness {
public:
    enum class Phase { Committed, Failed };

    /// The witness for writes on `db`; null when witnessing is off or `db` is an in-memory store.
    static WriteWitness* For(sqlite3* db);

    /// Called just before each write that reaches the disk: a store write on a file store, a data file
    /// replaced. When $RECESS_KILL_AT_SYNC is N (read once per process), the process kills itself with
    /// SIGKILL at its N-th such point, before the write begins, so a test can stop it exactly between two
    /// writes. `db` null means a data file; an in-memory store is not a point.
    static void SyncPoint(sqlite3* db = nullptr);

    void Begin();
    void Intent(std::string_view table, std::string_view op, std::string_view key, std::string_view value);
    void Outcome(Phase phase);

    explicit WriteWitness(int fd) : fd_(fd) {}

private:
    void Append(std::string_view bytes);

    int fd_;
};
