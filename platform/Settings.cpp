// Settings files: defaults from the assets, an optional overlay, deep-merged.
#include "platform/Settings.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>

namespace {

// Holds one process-wide Settings object and replaces it as a whole on each load. Load and
// LoadOverlayText build a local JSON tree from the defaults, merge the overlay in and only then
// install it; Current does the same without an overlay when nothing is installed. The getters look
// up a section, then a key, and give the fallback when either is unusable. References obtained
// from Current or Section end with the object they came from, so they must not be kept across a
// load or a reset.
struct SettingsState {
    std::unique_ptr<Settings> current;
};

// The function-local static is built on first use, so it works even when called during the
// start-up of other globals.
SettingsState& State() {
    static SettingsState s;
    return s;
}

// The comma expression exists to run the registration during static initialisation; the constant
// itself just becomes true.
const bool registered = (ProcessState::Register([] { State().current.reset(); }), true);

void Merge(Json& into, const Json& overlay) {
    if (!into.is_object() || !overlay.is_object()) {
        into = overlay;
        return;
    }
    // Keys the overlay lacks keep their value: {"a":{"x":1,"y":2}} overlaid with {"a":{"y":3}}
    // gives {"a":{"x":1,"y":3}}. A null in the overlay is stored as null and does not remove the
    // key.
    for (auto it = overlay.begin(); it != overlay.end(); ++it) {
        auto found = into.find(it.key());
        if (found != into.end() && found->is_object() && it->is_object()) {
            Merge(*found, *it);
        } else {
            into[it.key()] = *it;
        }
    }
}

/// Parses text that should hold a settings object; logs one error naming `origin` when it does not.
/// The overlay in `text`, or why it cannot be one (the parser's message without any of the text).
std::optional<Json> ParseOverlay(std::string_view text, std::string& why) {
    // Nothing is logged here, so ProblemWithFile can use the same checks silently while
    // ParseSettings adds the log line.
    auto parsed = JsonUtil::Parse(text);
    if (!parsed) {
        why = "is not valid JSON (" + Settings::RedactParserMessage(parsed.error()) + ")";
        return std::nullopt;
    }
    if (!parsed->is_object()) {
        why = "does not hold a JSON object";
        return std::nullopt;
    }
    return std::move(parsed.value());
}

std::optional<Json> ParseSettings(std::string_view text, std::string_view origin) {
    std::string why;
    auto overlay = ParseOverlay(text, why);
    if (!overlay) Debug::LogError("Settings: {} {}; it is ignored", origin, why);
    return overlay;
}

/// A settings file is a few kilobytes; the bound keeps a wrong path (a device, a huge file) from being read
/// for ever.
constexpr size_t kMaxSettingsBytes = 1u << 20;

std::optional<std::string> ReadFile(const std::string& path) {
    std::string error;
    return DataFile::ReadBounded(path, kMaxSettingsBytes, error);
}

/// The defaults file's object; an empty object (every getter then gives its fallback) when it is unusable.
Json LoadDefaults(bool& ok) {
    auto text = ReadFile(Assets::Path(Settings::kDefaultsFile));
    if (!text) {
        Debug::LogError("Settings: cannot read {}; every setting takes its built-in fallback",
                        Settings::kDefaultsFile);
        // The flag is only ever lowered, so the caller has to start it at true.
        ok = false;
        return Json::object();
    }
    auto parsed = ParseSettings(*text, Settings::kDefaultsFile);
    if (!parsed) {
        ok = false;
        return Json::object();
    }
    Debug::Log("Settings: read {}", Settings::kDefaultsFile);
    return std::move(*parsed);
}

}  // namespace

std::optional<std::string> Settings::ProblemWithFile(const std::string& path) {
    auto text = ReadFile(path);
    if (!text) return "cannot be read";
    std::string why;
    if (!ParseOverlay(*text, why)) return why;
    return std::nullopt;
}

const Settings& Settings::Current() {
    auto& s = State();
    // Load installs an object even when the defaults file is unusable, so the dereference below
    // always has a target.
    if (!s.current) Load(std::nullopt);
    return *s.current;
}

bool Settings::Load(const std::optional<std::string>& overlayFile) {
    bool ok = true;
    Json root = LoadDefaults(ok);
    if (overlayFile) {
        auto text = ReadFile(*overlayFile);
        if (!text) {
            Debug::LogError("Settings: cannot read {}; the defaults are used", *overlayFile);
            ok = false;
        } else if (auto overlay = ParseSettings(*text, *overlayFile)) {
            Merge(root, *overlay);
            Debug::Log("Settings: read {}", *overlayFile);
        } else {
            ok = false;
        }
    }
    // Reached on failure too: a false result still means the previous settings were replaced by
    // whatever could be read.
    State().current = std::make_unique<Settings>();
    State().current->root_ = std::move(root);
    return ok;
}

bool Settings::LoadOverlayText(std::string_view json, std::string_view origin) {
    bool ok = true;
    Json root = LoadDefaults(ok);
    if (auto overlay = ParseSettings(json, origin)) {
        Merge(root, *overlay);
        Debug::Log("Settings: read {}", origin);
    } else {
        ok = false;
    }
    State().current = std::make_unique<Settings>();
    State().current->root_ = std::move(root);
    return ok;
}

void Settings::SetRemoteConfigSource(std::string source) {
    Current();  // make sure the defaults are in
    Json& root = State().current->root_;
    // Indexing a missing key inserts null, so this one test covers both an absent section and one
    // of the wrong type. The root is always an object, because the loaders accept nothing else.
    if (!root["remoteConfig"].is_object()) root["remoteConfig"] = Json::object();
    root["remoteConfig"]["source"] = std::move(source);
}

const Json& Settings::Section(std::string_view name) const {
    // Static, because the caller receives a reference that must outlive this call.
    static const Json empty = Json::object();
    auto it = root_.find(std::string(name));
    return it != root_.end() && it->is_object() ? *it : empty;
}

std::string Settings::GetString(std::string_view section, std::string_view key,
                                const std::string& fallback) const {
    return JsonUtil::GetString(Section(section), std::string(key).c_str(), fallback);
}

double Settings::GetDouble(std::string_view section, std::string_view key, double fallback) const {
    const Json& s = Section(section);
    auto it = s.find(std::string(key));
    // Integers count as numbers too, but a quoted "5" does not and gives the fallback.
    return it != s.end() && it->is_number() ? it->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view section, std::string_view key, bool fallback) const {
    return JsonUtil::GetBool(Section(section), std::string(key).c_str(), fallback);
}

std::string Settings::appId() const {
    std::string id = GetString("app", "appId");
    return id.empty() ? std::string(Application::identifier) : id;
}

double Settings::remoteConfigTimeoutSeconds() const {
    // A setting of 0 becomes 0.5 and 60 becomes 30, so a fetch always gets some time and never
    // waits without end.
    return std::clamp(GetDouble("remoteConfig", "timeoutSeconds", 5.0), 0.5, 30.0);
}

std::string Settings::RedactParserMessage(const std::string& message) {
    // The parser quotes the text where it stopped, and the quote may hold anything, "; expected" included.
    // So everything from the quote on goes, except a final "; expected <token>" naming one of the parser's
    // own token kinds.
    constexpr std::string_view kQuotes[] = {"; last read: ", " parsing '"};
    constexpr std::string_view kExpected = "; expected ";
    constexpr std::string_view kTokens[] = {
        "'[', '{', or a literal", "end of input", "string literal", "':'", "']'", "'}'"};
    size_t at = std::string::npos;
    // npos is the largest size_t, so a marker that is not found never wins the minimum, and the
    // earliest one present sets the cut.
    for (std::string_view quote : kQuotes)
        at = std::min(at, message.find(quote));
    if (at == std::string::npos) return message;
    std::string out = message.substr(0, at);
    // Searching from the back skips any "; expected " inside the quoted text.
    const size_t expected = message.rfind(kExpected);
    if (expected != std::string::npos && expected > at) {
        const std::string_view token = std::string_view(message).substr(expected + kExpected.size());
        // The whole remainder must equal a known token, so quoted text cannot slip through behind
        // it. "invalid literal; last read: 'abc'; expected '}'" becomes "invalid literal; expected
        // '}'".
        if (std::find(std::begin(kTokens), std::end(kTokens), token) != std::end(kTokens))
            out += message.substr(expected);
    }
    return out;
}
