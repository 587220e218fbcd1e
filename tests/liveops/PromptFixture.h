// A result screen with the rating prompt above it, scripted ads, review and store pages, on a data folder
// that outlives the run so that a second run sees what the first one stored.
#pragma once

#include "ads/AdsManager.h"
#include "core/SceneKit.h"
#include "core/Static.h"
#include "core/result/ResultKit.h"
#include "core/result/ResultLayout.h"
#include "core/result/ResultScreenControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/SaveGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "liveops/AttributionManager.h"
#include "liveops/EnumRemoteVariable.h"
#include "liveops/LiveOpsKit.h"
#include "liveops/RateManager.h"
#include "liveops/RemoteVariableInfo.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/ScriptedMediationAds.h"
#include "platform/phone/PhoneServices.h"
#include "tests/support/ScriptedServices.h"
#include "ui/UIAllGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

inline void SetRemoteSwitch(EnumRemoteVariable v, bool on) {
    SaveGame::SetBool(std::string(RemoteVariableInfo::kKeyPrefix) + std::string(ToString(v)), on);
}
inline void SetRemoteText(EnumRemoteVariable v, const std::string& text) {
    SaveGame::SetString(std::string(RemoteVariableInfo::kKeyPrefix) + std::string(ToString(v)), text);
}

struct PromptOptions {
    bool paid = true;
    bool ratingSwitch = true;
    /// Stored before the prompt is built: the first review preparation fails.
    bool reviewRequestFails = false;
    ScriptedMediationAds::ShowAnswer interstitial = ScriptedMediationAds::ShowAnswer::Complete;
};

class PromptFixture {
public:
    PromptFixture(const std::filesystem::path& dataDir, PromptOptions options = {}) : run(dataDir) {
        sdk = AdServices::InstallMediation(std::make_unique<ScriptedMediationAds>());
        sdk->interstitialScript.showAnswer = options.interstitial;
        AdServices::InstallReachability(std::make_unique<SettableReachability>());
        review = PhoneServices::InstallReview(std::make_unique<ScriptedReview>());
        review->requestFails = options.reviewRequestFails;
        pages = PhoneServices::InstallPages(std::make_unique<RecordingSystemPages>());
        // A fresh install gets the stored decision of attribution and the remote switch it would fetch.
        if (!SaveGame::HasKey(AttributionManager::kIsUserOrganic)) AttributionManager::SetIsUserOrganic(!options.paid);
        SetRemoteSwitch(EnumRemoteVariable::rating_filter_on_off, options.ratingSwitch);
        ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        SceneKit::EnsurePersistentManagers();
        Object::Destroy(UIAllGame::I()->gameObject());
        GameObject* services = GameObject::Create("Services");
        GameObject::DontDestroyOnLoad(services);
        rate = LiveOpsKit::BuildRatePrompt(services->transform(), LiveOpsLayoutDef::Load(), ResultLayoutDef::Load());
        run.engine().RegisterScene(SceneKit::kResultScene, "Result", ResultKit::BuildResultScene);
        run.RunFrames(1);
        ads->Init();
        run.RunUntil([&] { return sdk->IsInitialized(); }, 2, "the mediation SDK to start");
        run.RunFor(1.0);  // loads fill, the review request is prepared
    }

    /// Opens the result scene after a win; returns after its first two frames, well inside the slide-in.
    void EnterResult() {
        Static::TypeGameResult = TypeGameResult::Win;
        auto op = SceneManager::LoadSceneAsync(SceneKit::kResultScene);
        run.RunUntil([&] { return op->isDone; }, 3, "the result scene");
        run.RunFrames(2);
    }
    ResultScreenControl* screen() const { return FindObjectOfType<ResultScreenControl>(); }
    bool promptVisible() const {
        return rate->canvas && rate->canvas->gameObject()->activeInHierarchy();
    }

    void PressStar(int stars) {
        InputInjector::Get().PressButton(std::string(LiveOpsKit::kStarButton) + std::to_string(stars));
        run.RunFrames(3);
    }
    /// Taps the backdrop where the card does not cover it.
    void TapBackdrop() {
        const Rect b = GameObject::Find(LiveOpsKit::kBackdrop)->GetComponent<RectTransform>()->screenRect();
        const Rect c = rate->container->screenRect();
        const bool cardBelowMiddle = c.y + c.height * 0.5f < b.y + b.height * 0.5f;
        const float y = cardBelowMiddle ? b.y + b.height * 0.95f : b.y + b.height * 0.05f;
        InputInjector::Get().Tap({b.x + b.width * 0.5f, y});
        run.RunFrames(3);
    }
    /// Requests of the ad policy for `placement` at funnel step `step`.
    int Requests(const std::string& step, const std::string& placement) const {
        int n = 0;
        for (const auto& e : run.services.analytics->events())
            if (e.name == step && e.Param("placement") == placement) ++n;
        return n;
    }

    AppRun run;
    ScriptedMediationAds* sdk = nullptr;
    ScriptedReview* review = nullptr;
    RecordingSystemPages* pages = nullptr;
    AdsManager* ads = nullptr;
    RateManager* rate = nullptr;
};
