// Player record serialisation in the exact stored shape.
#include "core/GameData.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace {

// Converts the player record to and from its stored JSON text. ToJson writes each member under its
// own name and each map as an object holding an array of Key/Value pairs. FromJson starts from a
// default record and lets the Read helpers overwrite only what they can read, so a bad field keeps
// its default. The helpers report into one shared problem string, and its wording matters:
// FromJson splits it again to decide whether stored values were lost.
Json MapToJson(const OrderedBoolMap& map) {
    Json array = Json::array();
    for (const auto& [key, value] : map.entries()) {
        Json pair = Json::object();
        pair["Key"] = key;
        pair["Value"] = value;
        array.push_back(std::move(pair));
    }
    Json obj = Json::object();
    obj["array"] = std::move(array);
    return obj;
}

// The "; " separator is what FromJson later splits on, so the two must change together.
void Note(std::string& problem, const std::string& what) {
    if (!problem.empty()) problem += "; ";
    problem += what;
}

// On a failure `out` keeps the value it came with. The bounds follow the type of the target:
// int32_t for Round, Level and the skin ID, int64_t for Coin.
template <class Int>
void ReadInt(const Json& obj, const char* key, Int& out, std::string& problem) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        Note(problem, std::string(key) + " missing");
        return;
    }
    if (!it->is_number_integer()) {
        Note(problem, std::string(key) + " is not an integer");
        return;
    }
    int64_t v = it->get<int64_t>();
    // Must come before the range check: 9223372036854775808 read as int64_t turns negative and
    // would pass as a valid Coin.
    if (it->is_number_unsigned() &&
        it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        Note(problem, std::string(key) + " is out of range");
        return;
    }
    // Stops 3000000000 from wrapping in an int32_t member; for an int64_t member this test cannot
    // fail.
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) {
        Note(problem, std::string(key) + " is out of range");
        return;
    }
    out = static_cast<Int>(v);
}

// Accepts only JSON true or false; a 1 or a "true" in quotes is noted and leaves `out` as it was.
void ReadBool(const Json& obj, const char* key, bool& out, std::string& problem) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        Note(problem, std::string(key) + " missing");
    } else if (!it->is_boolean()) {
        Note(problem, std::string(key) + " is not true/false");
    } else {
        out = it->get<bool>();
    }
}

/// An integer member fits an int32_t. Unsigned values are compared as unsigned: read as int64_t, 2^64-1
/// would pass as -1.
bool FitsInt32(const Json& number) {
    if (number.is_number_unsigned())
        return number.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    const int64_t n = number.get<int64_t>();
    return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

// Works entry by entry, so one malformed pair is noted and skipped while the others are still
// read.
void ReadMap(const Json& obj, const char* key, OrderedBoolMap& out, std::string& problem) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        Note(problem, std::string(key) + " missing");
        return;
    }
    // Lookup by key is tried only on an object; any other kind takes the end iterator and is
    // refused by the test below.
    auto arr = it->is_object() ? it->find("array") : it->end();
    if (!it->is_object() || arr == it->end() || !arr->is_array()) {
        Note(problem, std::string(key) + " is not {\"array\":[...]}");
        return;
    }
    for (const auto& pair : *arr) {
        auto k = pair.is_object() ? pair.find("Key") : pair.end();
        auto v = pair.is_object() ? pair.find("Value") : pair.end();
        if (k == pair.end() || v == pair.end() || !k->is_number_integer() || !v->is_boolean() ||
            !FitsInt32(*k)) {
            Note(problem, std::string(key) + " has a malformed entry " + pair.dump());
            continue;
        }
        // Add returns false for a key that is already present, which is reported as a problem and
        // so marks the record as damaged.
        if (!out.Add(k->get<int32_t>(), v->get<bool>())) Note(problem, std::string(key) + " repeats a key");
    }
}

}  // namespace

std::string GameData::ToJson() const {
    Json j = Json::object();
    j["Round"] = Round;
    j["Level"] = Level;
    j["Coin"] = Coin;
    j["NamePlayer"] = NamePlayer;
    j["IsHapic"] = IsHapic;
    j["IsSound"] = IsSound;
    j["IsMusic"] = IsMusic;
    j["IDSkinPlayerSelected"] = IDSkinPlayerSelected;
    j["PlayerSkinUnlocks"] = MapToJson(PlayerSkinUnlocks);
    j["RoundsPass"] = MapToJson(RoundsPass);
    // An indent of -1 gives compact text. The replace handler substitutes invalid UTF-8, for
    // instance in NamePlayer, where the default handler would throw and the save would fail.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Refuses empty text, text that does not parse, and JSON that is not an object, leaving `ok`
// false. Past those checks the record is accepted, whatever its fields hold.
GameDataParseResult GameData::FromJson(const std::string& text) {
    GameDataParseResult r;
    if (text.empty()) {
        r.problem = "no stored record";
        return r;
    }
    auto parsed = JsonUtil::Parse(text);
    if (!parsed) {
        r.problem = parsed.error();
        return r;
    }
    const Json& j = parsed.value();
    if (!j.is_object()) {
        r.problem = "the record is not a JSON object";
        return r;
    }
    GameData& d = r.data;
    ReadInt(j, "Round", d.Round, r.problem);
    ReadInt(j, "Level", d.Level, r.problem);
    ReadInt(j, "Coin", d.Coin, r.problem);
    if (auto it = j.find("NamePlayer"); it != j.end() && it->is_string()) {
        d.NamePlayer = it->get<std::string>();
    } else {
        Note(r.problem, j.contains("NamePlayer") ? "NamePlayer is not text" : "NamePlayer missing");
    }
    ReadBool(j, "IsHapic", d.IsHapic, r.problem);
    ReadBool(j, "IsSound", d.IsSound, r.problem);
    ReadBool(j, "IsMusic", d.IsMusic, r.problem);
    ReadInt(j, "IDSkinPlayerSelected", d.IDSkinPlayerSelected, r.problem);
    ReadMap(j, "PlayerSkinUnlocks", d.PlayerSkinUnlocks, r.problem);
    ReadMap(j, "RoundsPass", d.RoundsPass, r.problem);
    // The int32_t check lets negatives through, so they are raised to 0 here. The note does not
    // end in " missing", so such a record counts as damaged.
    if (d.Round < 0 || d.Level < 0) {
        Note(r.problem, "negative Round or Level reset to 0");
        d.Round = std::max(d.Round, 0);
        d.Level = std::max(d.Level, 0);
    }
    // Fields an older record simply lacks lose nothing; any other fall-back replaces what was stored.
    for (size_t from = 0; from < r.problem.size();) {
        // "Coin missing; Level is not an integer" splits at 12, and the next part starts at 14.
        // The first part is harmless, the second sets `damaged`. After the last part `end` is the
        // string's size, so `from` passes it and the loop stops.
        const size_t end = std::min(r.problem.find("; ", from), r.problem.size());
        if (!std::string_view(r.problem).substr(from, end - from).ends_with(" missing")) r.damaged = true;
        from = end + 2;
    }
    r.ok = true;
    return r;
}
