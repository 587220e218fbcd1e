// Reads the reminder texts asset.
#include "liveops/NotificationConfig.h"

#include "engine/base/Assets.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

// Turns the asset's "notiContents" array into title and text pairs, kept in file order. A broken
// file yields an empty list, while a bad entry costs only itself.
NotificationConfig NotificationConfig::Load(const std::string& relative) {
    NotificationConfig config;
    auto parsed = JsonUtil::ParseFile(Assets::Path(relative));
    if (!parsed || !parsed->is_object() || !parsed->contains("notiContents") ||
        !(*parsed)["notiContents"].is_array()) {
        Debug::LogError("{}: no array \"notiContents\" can be read; no reminder texts", relative);
        return config;
    }
    constexpr size_t kMaxBytes = 1024;
    size_t index = 0;
    for (const Json& entry : (*parsed)["notiContents"]) {
        // An entry that isn't an object becomes an empty title, so the check below drops it. An
        // empty text alone is accepted.
        const std::string title = entry.is_object() ? JsonUtil::GetString(entry, "Tittle", "") : "";
        const std::string text = entry.is_object() ? JsonUtil::GetString(entry, "Des", "") : "";
        if (title.empty() || title.size() > kMaxBytes || text.size() > kMaxBytes)
            Debug::LogWarning("{}: entry {} needs a title and texts of at most 1024 bytes; it is skipped",
                              relative, index);
        else
            config._notiContents.push_back({title, text});
        // Counts skipped entries too, so the logged number is the entry's position in the file,
        // from 0.
        ++index;
    }
    return config;
}
