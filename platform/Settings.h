// Settings a real build supplies (ad unit ids, keys, store addresses, service sources): read from files,
// never written in code, never logged.
#pragma once

#include "engine/base/Json.h"

#include <optional>
#include <string>
#include <string_view>

/// The settings in force: `assets/settings/default.json`, overlaid member by member by the file given with
/// `--settings` (objects merge recursively, anything else replaces). Reset with every engine; the first use
/// after that reads the defaults file. Only the names of the files read are logged, never a value.
///
/// Sections (see default.json):
/// - "app": "appId" (package identifier; empty = the engine's), "storeAppDetailsUrl", "storeDeepLink".
/// - "attribution": "devKey", "conversionData" (object or JSON text the desktop stand-in answers with),
///   "conversionDelaySeconds", "appOpenAttribution" (null = none sent).
/// - "remoteConfig": "source" (empty, a JSON file path, or an http(s) address), "timeoutSeconds",
///   "defaults" (variable name -> value replacing the authored default, e.g. the ad unit ids).
/// - "analytics": "fileName" (JSON lines in the data folder).
/// - "ads": owned by the advertising code: "units" (mediation unit id per format, "appOpen" included),
///   "initSeconds" (how long the house-ad mediation takes to start), "testAds" (per format: "fillRate"
///   0..1, "latencySeconds", "loadFailures", "showFailures", "revenue" in US dollars per impression) and
///   "houseAds" ("interstitialSeconds" before the close button, "rewardedSeconds" that earn the reward),
///   "direct" (the direct SDK: "units" per slot, "interstitial", "interstitialNormal", "rewarded",
///   "collapsibleBanner", "mrec", "appOpen", "native", "nativeBanner", used where the remote unit id is
///   empty; "testDeviceIds"); read through `Section("ads")`.
/// - "consent": the desktop consent form: "required" (shown until answered), "error" (a text every consent
///   step fails with), "noAnswer" (the form never answers).
/// - "review": the desktop store review: "requestFails", "launchFails" (booleans that make a step fail),
///   "requestSeconds" (preparation latency), "sheetSeconds" (how long the headless test sheet stays up).
/// - "notifications": "permissionDenied" (true: the permission request is refused).
/// - "network": "dropConnection" (true: every reachability reports no connection for the run).
class Settings {
public:
    /// The defaults file, relative to the assets folder.
    static constexpr const char* kDefaultsFile = "settings/default.json";

    static const Settings& Current();

    /// Re-reads the defaults, then `overlayFile` when given. A missing or malformed file logs one error
    /// naming it (and the parser's message without any of the file's text) and is skipped. False then.
    static bool Load(const std::optional<std::string>& overlayFile);
    /// Why the file at `path` cannot be a settings overlay ("cannot be read", "is not valid JSON (...)",
    /// "does not hold a JSON object"; never any of its text), or nothing when it can. Logs nothing.
    static std::optional<std::string> ProblemWithFile(const std::string& path);
    /// The same with an overlay given as text; `origin` names it in the log.
    static bool LoadOverlayText(std::string_view json, std::string_view origin);
    /// `--remote-config`: replaces "remoteConfig.source".
    static void SetRemoteConfigSource(std::string source);

    const Json& root() const { return root_; }
    /// A top-level section; an empty object when absent or not an object.
    const Json& Section(std::string_view name) const;
    std::string GetString(std::string_view section, std::string_view key,
                          const std::string& fallback = "") const;
    double GetDouble(std::string_view section, std::string_view key, double fallback) const;
    bool GetBool(std::string_view section, std::string_view key, bool fallback) const;

    /// Package identifier given to services (the engine's when the setting is empty).
    std::string appId() const;
    std::string attributionDevKey() const { return GetString("attribution", "devKey"); }
    std::string remoteConfigSource() const { return GetString("remoteConfig", "source"); }
    /// Seconds a remote fetch may take before it fails; 5 when unset, kept within 0.5..30.
    double remoteConfigTimeoutSeconds() const;

    /// Parser messages quote the text around the fault; this cuts the quote so no value reaches the log.
    static std::string RedactParserMessage(const std::string& message);

private:
    Json root_ = Json::object();
};
