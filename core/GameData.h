// The persisted player record and its stored JSON form.
#pragma once

#include "core/OrderedBoolMap.h"
#include "engine/base/Json.h"

#include <cstdint>
#include <string>
#include <vector>

class GameData {
public:
    /// Stored values are read into these ranges (clamped, one warning per field): a round count no player
    /// reaches, and the longest level list (GameConfig::kMaxLevels), past which every level starts the pass
    /// again. Coins are read into [0, the 64-bit maximum].
    static constexpr int32_t kMaxRound = 1'000'000;
    static constexpr int32_t kMaxLevel = 1000;

    /// Completed passes through the level list (0-based).
    int32_t Round = 0;
    /// Index into the level list of the mini-game to play next.
    int32_t Level = 0;
    int64_t Coin = 0;
    /// Stored but never set or read.
    std::string NamePlayer;
    bool IsHapic = true;
    bool IsSound = true;
    bool IsMusic = true;
    int32_t IDSkinPlayerSelected = 0;
    OrderedBoolMap PlayerSkinUnlocks;
    /// Level index -> the last finished attempt was won.
    OrderedBoolMap RoundsPass;

    void UpdateRoundResult(int32_t round, bool isPass) { RoundsPass.Set(round, isPass); }
    bool CheckRoundPass(int32_t round) const { return RoundsPass.TryGet(round).value_or(false); }

    /// The stored text: members in declaration order, no spaces.
    std::string ToJson() const;

    /// Reads a stored text. Absent or mistyped fields take their new-record values and numbers out of
    /// range are clamped (each noted in `problems`); bytes that are not UTF-8 cost only the field that holds
    /// them. Text that is not a JSON object is refused.
    static struct GameDataParseResult FromJson(const std::string& text);

    bool operator==(const GameData&) const = default;
};

struct GameDataParseResult {
    bool ok = false;
    GameData data;
    /// Why the text was refused, or which fields fell back to their new-record values, joined by "; ".
    std::string problem;
    /// The same, one entry per field.
    std::vector<std::string> problems;
    /// Accepted, but some stored value could not be read (more than fields the record lacks).
    bool damaged = false;
};
