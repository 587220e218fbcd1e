// The persisted player record and its stored JSON form.
#pragma once

#include "core/OrderedBoolMap.h"
#include "engine/base/Json.h"

#include <cstdint>
#include <string>

class GameData {
public:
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

    /// Reads a stored text. Absent or mistyped fields take their new-record values (noted in `problem`);
    /// text that is not a JSON object is refused.
    static struct GameDataParseResult FromJson(const std::string& text);

    bool operator==(const GameData&) const = default;
};

struct GameDataParseResult {
    bool ok = false;
    GameData data;
    /// Why the text was refused, or which fields fell back to their new-record values.
    std::string problem;
    /// Accepted, but some stored value could not be read (more than fields the record lacks).
    bool damaged = false;
};
