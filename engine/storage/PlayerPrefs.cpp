// The static preferences facade: forwards to the bound store or to an in-memory fallback.
#include "engine/storage/PlayerPrefs.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/storage/Storage.h"

namespace {

// Each call that reads or changes data asks Store() for its target first and then forwards, so a
// new binding takes effect on the next call. One process-wide Binding holds the state: the bound
// store is borrowed, while the fallback is owned. The success flags that the store's setters and
// deletes return are dropped here.
struct Binding {
    PrefsStore* bound = nullptr;
    bool warned = false;
    std::unique_ptr<Storage> fallback;  // created on first unbound use, kept for the process
};

Binding& State() {
    static Binding b;
    return b;
}

}  // namespace

void PlayerPrefs::Bind(PrefsStore* store) {
    // The fallback is left as it is: values set while unbound are not carried into the new store,
    // and they show again after Bind(nullptr).
    State().bound = store;
    State().warned = false;
}

PrefsStore& PlayerPrefs::Store() {
    Binding& b = State();
    if (b.bound != nullptr) return *b.bound;
    if (!b.warned) {
        b.warned = true;
        Debug::LogWarning("PlayerPrefs: no store is bound; using an in-memory store that is not saved");
    }
    // OpenInMemory returns an object even when SQLite fails, so the dereference below holds.
    if (!b.fallback) b.fallback = Storage::OpenInMemory();
    return b.fallback->prefs();
}

int PlayerPrefs::GetInt(std::string_view key, int def) {
    return Store().GetInt(key, def);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float def) {
    return Store().GetFloat(key, def);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    return Store().GetString(key, def);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
