// The forced-update switch from remote configuration, read with type checks, and dotted versions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// `force_update_game_info`: {"isEnabled": bool, "minVersion": "1.2.3"}.
struct UpdateInfo {
    bool isEnabled = false;
    std::string minVersion;

    /// The record, or why it cannot be one: not a JSON object, `isEnabled` missing or not a boolean, or
    /// (when enabled) `minVersion` not a dotted version. Never throws. Texts over 4,096 bytes are refused.
    static std::optional<UpdateInfo> Parse(std::string_view json, std::string& error);
};

/// "1.10.0" as {1, 10, 0}: one to eight parts of one to nine digits, nothing else (no sign, no spaces).
std::optional<std::vector<uint32_t>> ParseDottedVersion(std::string_view text);

/// Part by part, missing parts counting as 0 ("1.2" equals "1.2.0"): negative, zero or positive.
int CompareVersions(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);
