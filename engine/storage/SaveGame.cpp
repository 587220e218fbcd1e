// The static save facade: forwards to the bound store or to an in-memory fallback.
#include "engine/storage/SaveGame.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/storage/Storage.h"

namespace {

// Routes save calls to whichever store is bound at that moment, since Store() picks the target
// anew for each one. The state sits in an unnamed namespace, so this Binding and its fallback are
// separate from those of PlayerPrefs, which uses the same names. Setter and delete results are not
// passed on to the caller.
struct Binding {
    SaveStore* bound = nullptr;
    bool warned = false;
    std::unique_ptr<Storage> fallback;  // created on first unbound use, kept for the process
};

Binding& State() {
    // Built on the first call, so code running during static initialization can already use it.
    static Binding b;
    return b;
}

}  // namespace

void SaveGame::Bind(SaveStore* store) {
    // Only the pointer is swapped. With A bound, then nullptr, then B, what was set in between
    // stays in the fallback and reaches neither A nor B.
    State().bound = store;
    State().warned = false;
}

SaveStore& SaveGame::Store() {
    Binding& b = State();
    if (b.bound != nullptr) return *b.bound;
    if (!b.warned) {
        b.warned = true;
        Debug::LogWarning("SaveGame: no store is bound; using an in-memory store that is not saved");
    }
    // Made once and reused, so a value set while unbound can be read back by a later unbound call;
    // a new Storage each time would lose it.
    if (!b.fallback) b.fallback = Storage::OpenInMemory();
    return b.fallback->save();
}

bool SaveGame::GetBool(std::string_view key, bool def) {
    return Store().GetBool(key, def);
}
void SaveGame::SetBool(std::string_view key, bool value) {
    Store().SetBool(key, value);
}
int32_t SaveGame::GetInt(std::string_view key, int32_t def) {
    return Store().GetInt(key, def);
}
void SaveGame::SetInt(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
}
int64_t SaveGame::GetLong(std::string_view key, int64_t def) {
    return Store().GetLong(key, def);
}
void SaveGame::SetLong(std::string_view key, int64_t value) {
    Store().SetLong(key, value);
}
double SaveGame::GetDouble(std::string_view key, double def) {
    return Store().GetDouble(key, def);
}
void SaveGame::SetDouble(std::string_view key, double value) {
    Store().SetDouble(key, value);
}
std::string SaveGame::GetString(std::string_view key, std::string_view def) {
    return Store().GetString(key, def);
}
void SaveGame::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
DateTime SaveGame::GetDateTime(std::string_view key, DateTime def) {
    return Store().GetDateTime(key, def);
}
void SaveGame::SetDateTime(std::string_view key, DateTime value) {
    Store().SetDateTime(key, value);
}
bool SaveGame::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void SaveGame::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
