// Static access to the preferences store for game code, bound by the engine for its lifetime.
#pragma once

#include <string>
#include <string_view>

class PrefsStore;

/// Forwards to the bound PrefsStore. Unbound, it uses a process-local in-memory store and warns once
/// (again after each Bind). Same semantics as PrefsStore: a missing key or another type reads as `def`.
class PlayerPrefs {
public:
    /// The store must outlive the binding; pass nullptr to unbind before destroying it.
    static void Bind(PrefsStore* store);

    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

private:
    friend class StoreBatch;
    static PrefsStore& Store();
};
