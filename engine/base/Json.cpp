// JSON helpers that turn every parse failure into an error value.
#include "engine/base/Json.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace {
/// Containers nested deeper than this are refused: copying or printing a value recurses once per level,
/// so a hostile nesting would overflow the stack long after the parse itself succeeded.
constexpr int kMaxDepth = 256;
}  // namespace

Result<Json> JsonUtil::Parse(std::string_view text) {
    bool tooDeep = false;
    // The callback sees each value with the number of containers around it; once one is too deep every
    // later value is dropped too, so the rest of the text costs no memory.
    auto limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    Json j = Json::parse(text.begin(), text.end(), limitDepth, /*allow_exceptions=*/false);
    if (tooDeep) return Result<Json>::Fail(fmt::format("containers nested deeper than {} levels", kMaxDepth));
    if (j.is_discarded()) {
        // Parse again with exceptions only to recover the message; the throw stays inside this function.
        try {
            Json discarded = Json::parse(text.begin(), text.end());
            (void)discarded;
        } catch (const std::exception& e) {
            return Result<Json>::Fail(e.what());
        }
        return Result<Json>::Fail("invalid JSON");
    }
    return j;
}

Result<Json> JsonUtil::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<Json>::Fail("cannot open " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    auto r = Parse(ss.str());
    if (!r) return Result<Json>::Fail(path + ": " + r.error());
    return r;
}

Result<std::vector<int>> JsonUtil::ParseIntArray(std::string_view text) {
    auto r = Parse(text);
    if (!r) return Result<std::vector<int>>::Fail(r.error());
    if (!r->is_array()) return Result<std::vector<int>>::Fail("expected an array of integers");
    std::vector<int> out;
    for (const auto& v : *r) {
        if (!v.is_number_integer())
            return Result<std::vector<int>>::Fail("array holds a non-integer: " + v.dump());
        auto n = v.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX)
            return Result<std::vector<int>>::Fail("integer out of range: " + v.dump());
        out.push_back(static_cast<int>(n));
    }
    return out;
}

Result<std::vector<std::string>> JsonUtil::ParseStringArray(std::string_view text) {
    auto r = Parse(text);
    if (!r) return Result<std::vector<std::string>>::Fail(r.error());
    if (!r->is_array()) return Result<std::vector<std::string>>::Fail("expected an array of strings");
    std::vector<std::string> out;
    for (const auto& v : *r) {
        if (!v.is_string())
            return Result<std::vector<std::string>>::Fail("array holds a non-string: " + v.dump());
        out.push_back(v.get<std::string>());
    }
    return out;
}

float JsonUtil::GetFloat(const Json& obj, const char* key, float fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<float>() : fallback;
}

int JsonUtil::GetInt(const Json& obj, const char* key, int fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    return it != obj.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

bool JsonUtil::GetBool(const Json& obj, const char* key, bool fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    return it != obj.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string JsonUtil::GetString(const Json& obj, const char* key, const std::string& fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : fallback;
}
