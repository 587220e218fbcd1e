// JSON reading for outside data: parse errors come back as values, never as exceptions.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using Json = nlohmann::ordered_json;

/// A value or the reason there is none.
template <class T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    static Result Fail(std::string error) { return Result(Error{std::move(error)}); }
    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(v_); }
    T& value() { return std::get<0>(v_); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    const std::string& error() const { return std::get<1>(v_).text; }

private:
    struct Error {
        std::string text;
    };
    explicit Result(Error e) : v_(std::move(e)) {}
    std::variant<T, Error> v_;
};

namespace JsonUtil {
/// Parses text; the error names the position. Containers nested over 256 deep are refused.
Result<Json> Parse(std::string_view text);
Result<Json> ParseFile(const std::string& path);
/// A top-level array of integers, e.g. "[2, 3, 4]".
Result<std::vector<int>> ParseIntArray(std::string_view text);
Result<std::vector<std::string>> ParseStringArray(std::string_view text);

/// Typed member lookups with a fallback when the member is absent or of the wrong type.
float GetFloat(const Json& obj, const char* key, float fallback);
int GetInt(const Json& obj, const char* key, int fallback);
bool GetBool(const Json& obj, const char* key, bool fallback);
std::string GetString(const Json& obj, const char* key, const std::string& fallback);
}  // namespace JsonUtil
