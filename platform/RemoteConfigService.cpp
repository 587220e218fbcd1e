// Value conversions and the bookkeeping shared by every remote-configuration implementation.
#include "platform/RemoteConfigService.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/core/Clock.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Keeps configuration values as text and converts them only when a caller asks for a type.
// FinishFetch stores a successful answer as the fetched values, Activate copies those over the
// active ones, and GetValue looks in the active values before the defaults, so new values stay
// invisible until Activate runs. Activate and AnswerFromCache post their callbacks to the main
// thread with a weak pointer to the service, while FinishFetch runs its callback directly.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// An unknown word gives no value rather than false, which lets Convert tell a bad text from a
// switch that is off.
std::optional<bool> ToBool(std::string_view text) {
    const std::string t = Lower(Trim(text));
    if (t == "true" || t == "1" || t == "yes" || t == "y" || t == "on") return true;
    if (t == "false" || t == "0" || t == "no" || t == "n" || t == "off") return false;
    return std::nullopt;
}

std::optional<double> ToDouble(std::string_view text) {
    const std::string_view t = Trim(text);
    if (t.empty()) return std::nullopt;
    double v = 0;
    // Texts that parse to infinity or NaN are refused, so callers get finite numbers only.
    if (!NumberText::Parse(t, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int64_t> ToLong(std::string_view text) {
    const std::string_view t = Trim(text);
    if (t.empty()) return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: for "30.0" the parse stops at the point, and the decimal
    // route below decides.
    if (ec == std::errc() && end == t.data() + t.size()) return v;
    // A whole number written as a decimal ("30.0") still counts.
    auto d = ToDouble(t);
    // "30.5" fails because its truncation, 30, differs. The bounds lie just inside the 64-bit
    // range, since casting a larger double is undefined; 9223372036854775808 overflows the integer
    // parse and is refused here too.
    if (d && std::trunc(*d) == *d && *d >= -9.2e18 && *d <= 9.2e18) return static_cast<int64_t>(*d);
    return std::nullopt;
}

// Tries the text, then the default's text, then the type's zero value. With text "abc" and default
// "30", LongValue warns and gives 30; with an empty default it gives 0. Nothing is remembered, so
// each such read warns again.
template <class T>
T Convert(const std::string& name, const std::string& text, const std::string& defaultText,
          std::optional<T> (*parse)(std::string_view), const char* what) {
    // An empty text means no value: the default answers without a warning.
    if (!Trim(text).empty()) {
        if (auto v = parse(text)) return *v;
        Debug::LogWarning("Remote config: the value of '{}' is not {}; its in-app default is used", name,
                          what);
    }
    if (auto v = parse(defaultText)) return *v;
    return T{};
}

}  // namespace

ConfigValue::ConfigValue(std::string name, std::string text, ConfigValueSource source,
                         std::string defaultText)
    : name_(std::move(name)), text_(std::move(text)), source_(source), defaultText_(std::move(defaultText)) {}

bool ConfigValue::BooleanValue() const {
    return Convert<bool>(name_, text_, defaultText_, &ToBool, "a switch");
}

double ConfigValue::DoubleValue() const {
    return Convert<double>(name_, text_, defaultText_, &ToDouble, "a number");
}

int64_t ConfigValue::LongValue() const {
    return Convert<int64_t>(name_, text_, defaultText_, &ToLong, "a whole number");
}

// Defaults become text so that they pass through the same parsers as server values.
std::string RemoteConfigServiceBase::DefaultText(const RemoteConfigDefault& value) {
    struct Visit {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(double d) const {
            return NumberText::Format(d);
        }
        std::string operator()(int64_t n) const { return std::to_string(n); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visit{}, value);
}

void RemoteConfigServiceBase::SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) {
    // A name absent from the new set loses its earlier default.
    defaults_.clear();
    for (const auto& [name, value] : defaults)
        defaults_[name] = DefaultText(value);
}

void RemoteConfigServiceBase::Activate(ActivateDone done) {
    bool changed = false;
    // The flag tells a successful fetch with no values from no fetch at all: the former may empty
    // the active values, the latter leaves them alone.
    if (hasFetched_ && fetched_ != active_) {
        active_ = fetched_;
        changed = true;
    }
    if (!done) return;
    std::weak_ptr<bool> alive = alive_;
    MainThread::Post([alive, done = std::move(done), changed] {
        // Destroying the service before this runs expires the weak pointer, and the callback is
        // dropped.
        if (alive.lock()) done(changed);
    });
}

ConfigValue RemoteConfigServiceBase::GetValue(const std::string& name) const {
    auto def = defaults_.find(name);
    const std::string defaultText = def != defaults_.end() ? def->second : std::string();
    // An active entry wins even if its text is empty: StringValue then returns the empty text,
    // while the typed reads fall back to the default carried along.
    if (auto it = active_.find(name); it != active_.end())
        return ConfigValue(name, it->second, ConfigValueSource::Remote, defaultText);
    if (def != defaults_.end())
        return ConfigValue(name, def->second, ConfigValueSource::Default, defaultText);
    return ConfigValue(name, "", ConfigValueSource::Static, "");
}

void RemoteConfigServiceBase::FinishFetch(const FetchOutcome& outcome, const FetchDone& done) {
    info_.lastFetchStatus = outcome.status;
    info_.lastFetchFailureReason =
        outcome.status == LastFetchStatus::Failure ? outcome.reason : FetchFailureReason::None;
    // A failed fetch leaves the earlier values and their fetch time in place, so they can still be
    // activated.
    if (outcome.status == LastFetchStatus::Success) {
        fetched_ = outcome.values;
        hasFetched_ = true;
        info_.fetchTime = Clock::UtcNow();
    }
    if (outcome.status == LastFetchStatus::Failure && outcome.reason == FetchFailureReason::Throttled)
        info_.throttledEndTime = outcome.throttledEndTime;
    // Runs last, so the callback sees the updated record and may call Activate straight away.
    if (done) done(outcome.state);
}

bool RemoteConfigServiceBase::AnswerFromCache(TimeSpan cacheExpiration, const FetchDone& done) {
    // A failure after a success also rules out the cache, however young the values are, and a zero
    // or negative expiration always does.
    if (cacheExpiration.ticks <= 0 || !hasFetched_ || info_.lastFetchStatus != LastFetchStatus::Success)
        return false;
    // An age equal to the expiration is already stale: with one hour, values 59 minutes old are
    // served and values 60 minutes old are not.
    if (Clock::UtcNow() - info_.fetchTime >= cacheExpiration) return false;
    std::weak_ptr<bool> alive = alive_;
    MainThread::Post([alive, done] {
        if (alive.lock() && done) done(FetchTaskState::Completed);
    });
    return true;
}
