// The direct SDK's app-open advertisement: loaded after start-up and after every close, shown only while
// younger than four hours.
#pragma once

#include "core/Singleton.h"
#include "engine/base/DateTime.h"
#include "platform/ads/DirectAds.h"

#include <memory>
#include <optional>
#include <string>

class AdmobAOAManager : public Singleton<AdmobAOAManager> {
public:
    /// A loaded advertisement older than this is not shown.
    static constexpr double TIMEOUT = 4 * 3600.0;

    static AdmobAOAManager* I() { return m_Instance; }

    void Awake() override;
    void OnDestroy() override;

    /// One request; a failed load is not retried (the next start or close loads again).
    void LoadAd();
    bool IsReadyToShow() const;
    void ShowAd();
    /// The remote `OPEN_AD_UNIT_ID`, or the settings unit when it is empty.
    static std::string GetID();
    void DestroyAd();
    void LogResponseInfo() const;

private:
    void OnLoaded(std::shared_ptr<DirectFullScreenAd> ad, std::optional<std::string> error);

    DateTime _expireTime = DateTime::MinValue();
    std::shared_ptr<DirectFullScreenAd> _appOpenAd;
    ConnectionList _connections;
};

class AdsManager;

namespace ads {
/// Hands the placement policy's back-fill and app-open requests to the direct SDK's managers.
void ConnectDirectSdk(AdsManager& policy);
}  // namespace ads
