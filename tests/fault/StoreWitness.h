// Reading the store's write witness and the store's rows, to tell whether a store holds a committed state.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Every row of both tables: (table, key) -> the value in the witness's spelling (text as stored, integers
/// in decimal, reals as "%.17g", "nan" for a NULL real).
using StoreRows = std::map<std::pair<std::string, std::string>, std::string>;

struct WitnessedWrite {
    enum class Outcome { Committed, Failed, Unknown };
    std::string table;
    /// "set", "del" or "clear".
    std::string op;
    std::string key;
    std::string value;
    Outcome outcome = Outcome::Unknown;
};

struct WitnessLog {
    std::vector<WitnessedWrite> writes;
    /// Text that does not follow the format (a record cut by the kill is not counted here).
    bool malformed = false;

    /// The writes that had begun but not ended when the process died: none, the last write, or the writes
    /// of a batch whose commit had not been witnessed (they are stored all together or not at all).
    std::vector<const WitnessedWrite*> inFlight() const;
    /// `before` with every committed write applied in order.
    StoreRows CommittedState(StoreRows before) const;
};

/// Parses a witness file; a missing file is an empty log.
WitnessLog ReadWitness(const std::filesystem::path& file);

/// Applies one write to `rows`.
void Apply(StoreRows& rows, const WitnessedWrite& write);

/// Every row of the store file, read with a plain SQLite connection; nullopt (with `error`) when unreadable.
std::optional<StoreRows> ReadStoreRows(const std::filesystem::path& file, std::string& error);

/// The rows that differ between two states, one per line, values cut to 80 bytes, for failure messages.
std::string DescribeDifference(const StoreRows& expected, const StoreRows& actual);
