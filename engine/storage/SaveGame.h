// Static access to the typed save store for game code, bound by the engine for its lifetime.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"

class SaveStore;

/// Forwards to the bound SaveStore. Unbound, it uses a process-local in-memory store and warns once
/// (again after each Bind). Same semantics as SaveStore: a missing key or another type reads as `def`.
class SaveGame {
public:
    /// The store must outlive the binding; pass nullptr to unbind before destroying it.
    static void Bind(SaveStore* store);

    static bool GetBool(std::string_view key, bool def = false);
    static void SetBool(std::string_view key, bool value);
    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static void SetInt(std::string_view key, int32_t value);
    static int64_t GetLong(std::string_view key, int64_t def = 0);
    static void SetLong(std::string_view key, int64_t value);
    static double GetDouble(std::string_view key, double def = 0.0);
    static void SetDouble(std::string_view key, double value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    static DateTime GetDateTime(std::string_view key, DateTime def = DateTime::MinValue());
    static void SetDateTime(std::string_view key, DateTime value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

private:
    static SaveStore& Store();
};
