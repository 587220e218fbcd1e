// Decides once per install whether the user is organic or paid, from the media source and a remote list.
#pragma once

#include "core/Singleton.h"
#include "engine/base/Event.h"

#include <string>
#include <vector>

class AttributionManager : public Singleton<AttributionManager> {
public:
    // Keys of the typed save store.
    static constexpr const char* kIsUserOrganic = "AttributionManager_IsUserOrganic";
    static constexpr const char* kIsCheckedUserOrganic = "AttributionManager_IsCheckedUserOrganic";
    static constexpr const char* kMediaSource = "AttributionManager_MediaSource";

    /// Enables the "[AttributionManager]" diagnostic lines (errors are always logged).
    bool _isDebug = true;
    /// Paid media sources, from `MEDIA_SOURCE_NON_ORGANIC`; empty until a fetch succeeded in this run.
    std::vector<std::string> rawNonOrganicSources;
    /// The list above comes from a fetched configuration of this run.
    bool isRemoteConfigReady = false;

    /// (media source, is organic), raised when the decision is known in this run.
    inline static StaticEvent<std::string, bool> OnAttributionDataProcessed;

    static AttributionManager* Instance() { return m_Instance; }

    /// Stored decision: organic (true) until a paid source is seen.
    static bool IsUserOrganic();
    static void SetIsUserOrganic(bool value);
    static bool IsCheckedUserOrganic();
    static void SetIsCheckedUserOrganic(bool value);
    /// "organic" until decided.
    static std::string MediaSource();
    static void SetMediaSource(const std::string& value);

    void OnEnable() override;
    void OnDisable() override;

    /// On `AppsFlyerManager.OnConversionDataSuccess`.
    void OnConversionDataSuccess(const std::string& conversionData);
    /// On `RemoteConfigControl.OnFetchDone`: reads the paid-source list.
    void OnRemoteConfigFetched();

    /// The "media_source" of conversion data; "organic" when absent, null or unreadable.
    static std::string MediaSourceOf(const std::string& conversionData);

private:
    Routine ProcessConversionData(std::string conversionData);

    ConnectionList _connections;
};
