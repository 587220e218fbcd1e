// The per-session advertisement record, appended a line at a time so a killed session keeps its lines.
#include "platform/ads/AdShowLog.h"

#include "engine/base/Log.h"
#include "engine/storage/DataFile.h"

#include <cstdio>
#include <filesystem>

namespace {

std::string& Path() {
    static std::string path;
    return path;
}

/// Placements are the game's own names; anything outside plain characters is dropped so a line stays JSON.
std::string Clean(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 64))
        if (c >= 0x20 && c != '"' && c != '\\') out.push_back(c);
    return out;
}

}  // namespace

namespace AdShowLog {

void Open(const std::string& file) {
    Path() = file;
    if (file.empty()) return;
    if (!DataFile::Replace(file, "")) {
        Debug::LogWarning("The advertisement record {} cannot be written; nothing is recorded", file);
        Path().clear();
    }
}

bool active() {
    return !Path().empty();
}

void Record(double seconds, double closedAt, AdFormat format, std::string_view placement, bool backfill,
            bool rewarded, std::string_view event) {
    if (!active()) return;
    char line[256];
    std::snprintf(
        line, sizeof line,
        R"({"t":%.3f,"end":%.3f,"format":"%s","placement":"%s","backfill":%s,"rewarded":%s,"event":"%s"})",
        seconds, closedAt, AdFormatName(format), Clean(placement).c_str(), backfill ? "true" : "false",
        rewarded ? "true" : "false", Clean(event).c_str());
    DataFile::AppendLine(Path(), line, kMaxBytes, DataFile::WhenFull::Drop);
}

void RecordLevel(double startedAt, double endedAt, bool won) {
    if (!active()) return;
    char line[128];
    std::snprintf(line, sizeof line, R"({"t":%.3f,"end":%.3f,"event":"level","won":%s})", startedAt, endedAt,
                  won ? "true" : "false");
    DataFile::AppendLine(Path(), line, kMaxBytes, DataFile::WhenFull::Drop);
}

}  // namespace AdShowLog
