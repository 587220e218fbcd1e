// The direct-SDK tests' fixture: the ads fixture plus a scripted direct SDK and its managers, started.
#pragma once

#include "ads/AdmobAOAManager.h"
#include "ads/AdmobManager.h"
#include "platform/ads/ScriptedDirectAds.h"
#include "tests/ads/AdsTestFixture.h"

// Adds a scripted direct SDK and its two managers to the advertising fixture, connects them to the
// AdsManager and initialises them, so a test begins with both SDKs started by default.
class DirectSdkFixture : public AdsFixture {
public:
    explicit DirectSdkFixture(AdsFixtureOptions options = {})
        : AdsFixture(options), direct(AdServices::InstallDirect(std::make_unique<ScriptedDirectAds>())) {
        GameObject* holder = GameObject::Create("Direct");
        admob = holder->AddComponent<AdmobManager>();
        aoa = holder->AddComponent<AdmobAOAManager>();
        ads::ConnectDirectSdk(*ads);
        ads->_isUseAdmobIntersBackFill = true;
        ads->_isUseAdmobRewardBackFill = true;
        // A frame passes between adding the managers and Init, as the base fixture does for its
        // own components.
        game.RunFrames(1);
        admob->Init();
        game.RunFrames(2);
    }

    ScriptedDirectAds* direct = nullptr;
    AdmobManager* admob = nullptr;
    AdmobAOAManager* aoa = nullptr;
};
