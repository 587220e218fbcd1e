// The advertising tests' fixture: a headless engine, scripted services and an AdsManager on its own object.
#pragma once

#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveGame.h"
#include "liveops/AppsFlyerManager.h"
#include "liveops/EnumRemoteVariable.h"
#include "liveops/RemoteVariableInfo.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/ScriptedMediationAds.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

/// Without the "Services" object the remote getters read the store at every call, so a test sets a
/// remote value by storing it.
inline std::string RemoteKey(EnumRemoteVariable v) {
    return std::string(RemoteVariableInfo::kKeyPrefix) + std::string(ToString(v));
}
inline void SetRemote(EnumRemoteVariable v, bool value) {
    SaveGame::SetBool(RemoteKey(v), value);
}
inline void SetRemote(EnumRemoteVariable v, int64_t value) {
    SaveGame::SetLong(RemoteKey(v), value);
}
inline void SetRemote(EnumRemoteVariable v, const std::string& value) {
    SaveGame::SetString(RemoteKey(v), value);
}

/// Counts the runs of a callback.
struct CallCounter {
    std::shared_ptr<int> count = std::make_shared<int>(0);
    std::function<void()> fn() const {
        return [c = count] { ++*c; };
    }
    int operator()() const { return *count; }
};

/// An app-open manager stand-in: ready from a given readiness check on; records when it was asked.
class RecordingAppOpenAds : public AppOpenAds {
public:
    struct Log {
        std::vector<double> checkTimes;
        int shows = 0;
    };
    /// The first check (1-based) that answers ready; 0: never.
    explicit RecordingAppOpenAds(std::shared_ptr<Log> log, int readyFromCheck = 0)
        : log_(std::move(log)), readyFromCheck_(readyFromCheck) {}
    bool IsAdReady() override {
        log_->checkTimes.push_back(Time::realtimeSinceStartup);
        return readyFromCheck_ > 0 && static_cast<int>(log_->checkTimes.size()) >= readyFromCheck_;
    }
    void Show() override { ++log_->shows; }

private:
    std::shared_ptr<Log> log_;
    int readyFromCheck_;
};

struct AdsFixtureOptions {
    /// Store "AdsManager_IsCanShowInterAds" = true before the manager starts (the rating flow has run).
    bool interAdsAllowed = true;
    /// Start the mediation SDK and let the first loads fill.
    bool startSdk = true;
};

class AdsFixture {
public:
    explicit AdsFixture(AdsFixtureOptions options = {}) {
        services = ScriptedServices::Install();
        sdk = AdServices::InstallMediation(std::make_unique<ScriptedMediationAds>());
        network = AdServices::InstallReachability(std::make_unique<SettableReachability>());
        AdsManager::SetIsCanShowInterAds(options.interAdsAllowed);
        // As on the "Services" object: the attribution manager comes first and is started by the policy.
        GameObject* holder = GameObject::Create("Ads");
        holder->AddComponent<AppsFlyerManager>();
        ads = holder->AddComponent<AdsManager>();
        game.RunFrames(1);
        if (options.startSdk) StartSdk();
    }

    /// Init, the initialised notification, then the first loads (rewarded 0.5 s later) filled.
    void StartSdk() {
        ads->Init();
        game.RunUntil([&] { return sdk->IsInitialized(); }, 2, "the mediation SDK to start");
        game.RunFor(1.0);
    }

    /// Funnel steps sent to analytics, in order, as "step@placement".
    std::vector<std::string> Funnel() const {
        static const std::set<std::string> steps = {"inters_call_show",      "inters_passed_capping_time",
                                                    "inters_available",      "inters_displayed",
                                                    "rewarded_call_show",    "rewarded_available",
                                                    "rewarded_ad_displayed", "rewarded_ad_completed"};
        std::vector<std::string> out;
        for (const auto& e : services.analytics->events())
            if (steps.count(e.name)) out.push_back(e.name + "@" + e.Param("placement").value_or("?"));
        return out;
    }
    /// Attribution events whose name starts with "af_", since the last `ClearReports`.
    std::vector<std::string> AttributionFunnel() const {
        std::vector<std::string> out;
        const auto& sent = services.attribution->sentEvents();
        for (size_t i = sentBefore; i < sent.size(); ++i)
            if (sent[i].rfind("af_", 0) == 0) out.push_back(sent[i]);
        return out;
    }
    void ClearReports() {
        services.analytics->Clear();
        sentBefore = services.attribution->sentEvents().size();
    }

    HeadlessEngine game;
    ScriptedServices services;
    ScriptedMediationAds* sdk = nullptr;
    SettableReachability* network = nullptr;
    AdsManager* ads = nullptr;
    size_t sentBefore = 0;
};
