// The organic / paid decision, made once per install and stored.
#include "liveops/AttributionManager.h"

#include "engine/base/Json.h"
#include "engine/storage/SaveGame.h"
#include "engine/storage/StoreBatch.h"
#include "liveops/AppsFlyerManager.h"
#include "liveops/RemoteConfigControl.h"

#include <algorithm>

// Settles whether the user counts as organic by matching the media source in the conversion data
// against a remotely configured list. Two events drive it: the fetch fills the list and sets
// isRemoteConfigReady, and the conversion data starts a routine that waits for that flag, so they
// may arrive in either order. The answer is saved, and later runs report the saved one without
// deciding again. Listeners of OnAttributionDataProcessed are told in both cases.
bool AttributionManager::IsUserOrganic() {
    return SaveGame::GetBool(kIsUserOrganic, true);
}
void AttributionManager::SetIsUserOrganic(bool value) {
    SaveGame::SetBool(kIsUserOrganic, value);
}
bool AttributionManager::IsCheckedUserOrganic() {
    return SaveGame::GetBool(kIsCheckedUserOrganic, false);
}
void AttributionManager::SetIsCheckedUserOrganic(bool value) {
    SaveGame::SetBool(kIsCheckedUserOrganic, value);
}
std::string AttributionManager::MediaSource() {
    return SaveGame::GetString(kMediaSource, "organic");
}
void AttributionManager::SetMediaSource(const std::string& value) {
    SaveGame::SetString(kMediaSource, value);
}

void AttributionManager::OnEnable() {
    if (Instance() != this) return;  // a duplicate, destroyed at the end of the frame
    // Both connections are kept in _connections so that OnDisable can drop them together; the
    // handlers capture this and must not outlive the object's active time.
    _connections += RemoteConfigControl::OnFetchDone.Connect([this] { OnRemoteConfigFetched(); });
    _connections += AppsFlyerManager::OnConversionDataSuccess.Connect(
        [this](std::string conversionData) { OnConversionDataSuccess(conversionData); });
}

void AttributionManager::OnDisable() {
    _connections.DisconnectAll();
}

void AttributionManager::OnConversionDataSuccess(const std::string& conversionData) {
    // A decision already stored wins over new data: the conversion data is ignored, and listeners
    // get the saved source and answer at once, without waiting for a fetch.
    if (IsCheckedUserOrganic()) {
        if (_isDebug)
            Debug::Log("[AttributionManager] User status already checked. Firing event with stored data.");
        OnAttributionDataProcessed.Invoke(MediaSource(), IsUserOrganic());
        return;
    }
    StartCoroutine(ProcessConversionData(conversionData));
}

// Takes the text by value because the routine is suspended while it waits. A reference could point
// to a string that its caller has already destroyed.
Routine AttributionManager::ProcessConversionData(std::string conversionData) {
    // The paid-source list exists only once a fetch has succeeded in this run; until then nothing is decided.
    co_await WaitUntil([this] { return isRemoteConfigReady; });
    const std::string mediaSource = MediaSourceOf(conversionData);
    // The match is exact, including case. With an empty list nothing matches, so the user is
    // stored as organic.
    const bool paid = std::find(rawNonOrganicSources.begin(), rawNonOrganicSources.end(), mediaSource) !=
                      rawNonOrganicSources.end();
    {
        // The decision is stored whole: "checked" without its answer would fix the wrong answer for good.
        StoreBatch batch;
        SetMediaSource(mediaSource);
        SetIsUserOrganic(!paid);
        SetIsCheckedUserOrganic(true);
    }
    if (_isDebug)
        Debug::Log(
            "[AttributionManager] Attribution data processed and saved. MediaSource: {0}, IsOrganic: {1}",
            MediaSource(), IsUserOrganic());
    OnAttributionDataProcessed.Invoke(MediaSource(), IsUserOrganic());
}

// Replaces the list as a whole, so entries from an earlier fetch do not linger. An empty or
// unreadable value leaves it empty, and the ready flag is still set, so a waiting routine goes on
// instead of hanging.
void AttributionManager::OnRemoteConfigFetched() {
    const std::string json = RemoteConfigControl::GetString(EnumRemoteVariable::MEDIA_SOURCE_NON_ORGANIC);
    if (json.empty()) {
        rawNonOrganicSources.clear();
    } else if (auto list = JsonUtil::ParseStringArray(json)) {
        rawNonOrganicSources = list.value();
        if (_isDebug)
            Debug::Log("[AttributionManager] Non-organic media sources loaded: {}",
                       rawNonOrganicSources.size());
    } else {
        Debug::LogError("[AttributionManager] Failed to parse MEDIA_SOURCE_NON_ORGANIC: {}", list.error());
        rawNonOrganicSources.clear();
    }
    isRemoteConfigReady = true;
}

std::string AttributionManager::MediaSourceOf(const std::string& conversionData) {
    auto parsed = JsonUtil::Parse(conversionData);
    if (!parsed || !parsed->is_object()) {
        Debug::LogError(
            "[AttributionManager] Conversion data is not a JSON object; the media source is organic");
        return "organic";
    }
    auto it = parsed->find("media_source");
    if (it == parsed->end() || it->is_null()) return "organic";
    // A value that is not a string is kept as its JSON text, so the number 5 becomes "5" and can
    // still be matched against the list.
    return it->is_string() ? it->get<std::string>() : it->dump();
}
