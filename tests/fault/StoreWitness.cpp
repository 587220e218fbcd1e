// Witness file parsing, applying writes to a model of the store, and reading the store's rows.
#include "tests/fault/StoreWitness.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

// from_chars alone would take "12x" as 12 and stop at the x, so the end pointer must also reach
// the end of the text. Empty text, a sign, a space or a number too big for size_t fails as well.
bool ParseSize(std::string_view text, size_t& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Splits at every single space and merges nothing: two spaces in a row, or one at the end, give an
// empty word, so a badly spaced header fails the word count in ReadWitness. An empty line gives
// one empty word. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start <= line.size()) {
        const size_t space = line.find(' ', start);
        const size_t end = space == std::string_view::npos ? line.size() : space;
        words.push_back(line.substr(start, end - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return words;
}

// Cuts by bytes, so 200 bytes become the first 80 plus "...(200 bytes)". A multi-byte character
// may be split at the cut.
std::string Shorten(const std::string& s) {
    return s.size() <= 80 ? s : s.substr(0, 80) + "...(" + std::to_string(s.size()) + " bytes)";
}

}  // namespace

// Walks back from the newest write and stops at the first one with a known outcome; inserting at
// the front restores the written order. The pointers refer to elements of `writes`, so they hold
// only while the log lives and that vector is unchanged.
std::vector<const WitnessedWrite*> WitnessLog::inFlight() const {
    std::vector<const WitnessedWrite*> out;
    for (size_t i = writes.size(); i > 0 && writes[i - 1].outcome == WitnessedWrite::Outcome::Unknown; --i)
        out.insert(out.begin(), &writes[i - 1]);
    return out;
}

StoreRows WitnessLog::CommittedState(StoreRows before) const {
    for (const WitnessedWrite& w : writes)
        if (w.outcome == WitnessedWrite::Outcome::Committed) Apply(before, w);
    return before;
}

WitnessLog ReadWitness(const std::filesystem::path& file) {
    WitnessLog log;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    size_t pos = 0;
    // Index of the first write of an open batch ("B" seen, its "C" or "F" not yet).
    std::optional<size_t> batch;
    while (pos < text.size()) {
        const size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) break;  // a record cut by the kill
        const std::string_view line(text.data() + pos, eol - pos);
        // Outside a batch each write needs its outcome before the next record begins. Inside one,
        // several writes may wait together for the closing line.
        const bool pending = !batch && !log.writes.empty() &&
                             log.writes.back().outcome == WitnessedWrite::Outcome::Unknown;
        if (line == "B") {
            if (pending || batch) {
                log.malformed = true;
                break;
            }
            batch = log.writes.size();
            pos = eol + 1;
            continue;
        }
        if (line == "C" || line == "F") {
            if (!pending && !batch) {
                log.malformed = true;
                break;
            }
            const auto outcome =
                line == "C" ? WitnessedWrite::Outcome::Committed : WitnessedWrite::Outcome::Failed;
            // An outcome settles the whole batch, or just the last write when none is open. The
            // check above ensures there is a write in the latter case; an empty batch settles
            // nothing.
            for (size_t i = batch.value_or(log.writes.size() - 1); i < log.writes.size(); ++i)
                log.writes[i].outcome = outcome;
            batch.reset();
            pos = eol + 1;
            continue;
        }
        const std::vector<std::string_view> words = Words(line);
        size_t keyBytes = 0, valueBytes = 0;
        if (pending || words.size() != 5 || words[0] != "I" || !ParseSize(words[3], keyBytes) ||
            !ParseSize(words[4], valueBytes)) {
            log.malformed = true;
            break;
        }
        const size_t body = eol + 1;
        if (body + keyBytes + valueBytes + 1 > text.size()) break;  // cut by the kill
        // The lengths must land exactly on the closing newline; otherwise the next record would be
        // read from the wrong place.
        if (text[body + keyBytes + valueBytes] != '\n') {
            log.malformed = true;
            break;
        }
        WitnessedWrite w;
        w.table = std::string(words[1]);
        w.op = std::string(words[2]);
        w.key = text.substr(body, keyBytes);
        w.value = text.substr(body + keyBytes, valueBytes);
        log.writes.push_back(std::move(w));
        pos = body + keyBytes + valueBytes + 1;
    }
    return log;
}

// Deleting an absent key changes nothing, and neither does an unknown operation.
void Apply(StoreRows& rows, const WitnessedWrite& write) {
    if (write.op == "set") {
        rows[{write.table, write.key}] = write.value;
    } else if (write.op == "del") {
        rows.erase({write.table, write.key});
    } else if (write.op == "clear") {
        for (auto it = rows.begin(); it != rows.end();)
            it = it->first.first == write.table ? rows.erase(it) : std::next(it);
    }
}

// A table that cannot be queried fails the whole read instead of counting as empty.
std::optional<StoreRows> ReadStoreRows(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It owns the message,
        // which is therefore copied before the close.
        error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return std::nullopt;
    }
    StoreRows rows;
    for (const char* table : {"prefs", "save"}) {
        sqlite3_stmt* s = nullptr;
        const std::string sql = fmt::format("SELECT key, value FROM {}", table);
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            sqlite3_finalize(s);
            sqlite3_close(db);
            return std::nullopt;
        }
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                  static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            std::string value;
            switch (sqlite3_column_type(s, 1)) {
                case SQLITE_INTEGER:
                    value = std::to_string(sqlite3_column_int64(s, 1));
                    break;
                case SQLITE_FLOAT:
                    value = fmt::format("{:.17g}", sqlite3_column_double(s, 1));
                    break;
                // SQLite stores a NaN as NULL, hence this spelling.
                case SQLITE_NULL:
                    value = "nan";
                    break;
                default:
                    // A zero-length blob comes back as a null pointer, and the value then stays
                    // empty.
                    if (const void* bytes = sqlite3_column_blob(s, 1))
                        value.assign(static_cast<const char*>(bytes),
                                     static_cast<size_t>(sqlite3_column_bytes(s, 1)));
                    break;
            }
            rows[{table, key}] = std::move(value);
        }
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
        sqlite3_finalize(s);
        // Rows read before the error are dropped, so a partial read cannot pass for a store with
        // missing rows.
        if (rc != SQLITE_DONE) {
            sqlite3_close(db);
            return std::nullopt;
        }
    }
    sqlite3_close(db);
    return rows;
}

// The first pass finds missing and changed rows, the second those only in `actual`. Whole values
// are compared, so two long ones that differ past byte 80 are still listed, though their printed
// starts look alike.
std::string DescribeDifference(const StoreRows& expected, const StoreRows& actual) {
    std::string out;
    for (const auto& [key, value] : expected) {
        auto it = actual.find(key);
        if (it == actual.end())
            out += fmt::format("  {}.{}: missing, expected '{}'\n", key.first, key.second, Shorten(value));
        else if (it->second != value)
            out += fmt::format("  {}.{}: '{}', expected '{}'\n", key.first, key.second, Shorten(it->second),
                               Shorten(value));
    }
    for (const auto& [key, value] : actual)
        if (!expected.count(key))
            out += fmt::format("  {}.{}: unexpected '{}'\n", key.first, key.second, Shorten(value));
    return out.empty() ? "  (no difference)\n" : out;
}
