// Parsing of the update switch and of dotted versions.
#include "liveops/UpdateInfo.h"

#include "engine/base/Json.h"

#include <algorithm>

namespace {
// Turns the JSON text of the update switch into an UpdateInfo, and dotted versions into lists of
// numbers that can be compared. Parse checks size, syntax, object shape and then the fields, and
// stops at the first failure with its reason in `error`. It uses ParseDottedVersion only to test
// minVersion, which it keeps as text, so it must be parsed again before CompareVersions can take
// it.
constexpr size_t kMaxJsonBytes = 4096;
constexpr size_t kMaxParts = 8;
// Nine digits reach at most 999,999,999, which fits in uint32_t, so the sum in ParseDottedVersion
// cannot wrap.
constexpr size_t kMaxDigits = 9;
}  // namespace

std::optional<std::vector<uint32_t>> ParseDottedVersion(std::string_view text) {
    std::vector<uint32_t> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        // An empty part covers empty text, "1..2" and the trailing dot of "1."; the count is
        // tested before the push, so a ninth part is refused.
        if (part.empty() || part.size() > kMaxDigits || parts.size() == kMaxParts) return std::nullopt;
        uint32_t value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<uint32_t>(c - '0');
        }
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

int CompareVersions(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Parts compare as numbers, not text: "1.10" against "1.9" gives 10 against 9 and returns
        // 1.
        const uint32_t x = i < a.size() ? a[i] : 0;
        const uint32_t y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::optional<UpdateInfo> UpdateInfo::Parse(std::string_view json, std::string& error) {
    if (json.size() > kMaxJsonBytes) {
        error = "the value is longer than 4096 bytes";
        return std::nullopt;
    }
    auto parsed = JsonUtil::Parse(json);
    if (!parsed) {
        error = "the value is not valid JSON";
        return std::nullopt;
    }
    if (!parsed->is_object()) {
        error = "the value is not a JSON object";
        return std::nullopt;
    }
    const Json& obj = *parsed;
    auto enabled = obj.find("isEnabled");
    if (enabled == obj.end() || !enabled->is_boolean()) {
        error = "isEnabled is not a boolean";
        return std::nullopt;
    }
    UpdateInfo info;
    info.isEnabled = enabled->get<bool>();
    // A switched-off record returns before minVersion is looked at, so {"isEnabled": false} is
    // enough and minVersion stays empty.
    if (!info.isEnabled) return info;
    auto version = obj.find("minVersion");
    if (version == obj.end() || !version->is_string() || !ParseDottedVersion(version->get<std::string>())) {
        error = "minVersion is not a dotted version of whole numbers";
        return std::nullopt;
    }
    info.minVersion = version->get<std::string>();
    return info;
}
