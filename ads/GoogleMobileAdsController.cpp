// Start-up order of the advertising SDKs under the consent pause, and the privacy options form.
#include "ads/GoogleMobileAdsController.h"

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "engine/base/Log.h"
#include "engine/tween/Tw.h"
#include "platform/GamePause.h"
#include "platform/Settings.h"
#include "platform/ads/AdServices.h"

// Brings up the advertising SDKs while the game is held for consent. `Start` takes the hold, arms
// a timeout and asks for consent. Both an existing permission and the consent answer lead to
// `InitializeGoogleMobileAds`, where the init state keeps the second arrival from starting
// anything twice. The hold ends through `ResumeOnce`, whichever path gets there first.
void GoogleMobileAdsController::Awake() {
    AwakeSingleton();
}

void GoogleMobileAdsController::OnDestroy() {
    _pauseTimeout.Kill();
    Singleton<GoogleMobileAdsController>::OnDestroy();
}

std::vector<std::string> GoogleMobileAdsController::TestDeviceIds() {
    std::vector<std::string> ids;
    // A missing or wrongly typed section, object or list gives an empty result instead of an
    // error. Entries that are not strings are skipped, and at most 64 ids are kept.
    const Json& ads = Settings::Current().Section("ads");
    auto direct = ads.find("direct");
    if (direct == ads.end() || !direct->is_object()) return ids;
    auto list = direct->find("testDeviceIds");
    if (list == direct->end() || !list->is_array()) return ids;
    for (const Json& id : *list)
        if (id.is_string() && ids.size() < 64) ids.push_back(id.get<std::string>());
    return ids;
}

void GoogleMobileAdsController::Start() {
    GamePause::Hold(GamePause::kConsent);
    // Runs on unscaled time, so the limit still expires if the hold stops scaled time.
    _pauseTimeout = Tw::DelayedCall(kMaxPauseSeconds, [this] { ResumeOnce(); }).SetUnscaled(true).SetTarget(this);
    // Comes before both paths that can initialise the direct SDK, so the test devices are set by
    // then.
    AdServices::Direct().Configure(TestDeviceIds());
    // Permission that is already there starts the SDKs without waiting for the consent answer
    // below.
    if (AdServices::Consent().CanRequestAds()) InitializeGoogleMobileAds();
    InitializeGoogleMobileAdsConsent();
}

void GoogleMobileAdsController::ResumeOnce() {
    // The timeout and the initialisation both end here. Without the flag, the later one would
    // release the consent hold a second time.
    if (_isDidResumeGame) return;
    _isDidResumeGame = true;
    _pauseTimeout.Kill();
    // Only the consent hold goes: another screen's pause stays in force.
    GamePause::Release(GamePause::kConsent);
}

void GoogleMobileAdsController::InitializeGoogleMobileAdsConsent() {
    Debug::Log("Gathering consent.");
    Ref<GoogleMobileAdsController> self(this);
    AdServices::Consent().GatherConsent([self](std::optional<std::string> error) {
        if (!self) return;
        if (error)
            Debug::LogError("Failed to gather consent with error: " + *error);
        else
            Debug::Log("Consent updated: " + AdServices::Consent().ConsentStatus());
        self->InitializeGoogleMobileAds();
    });
}

void GoogleMobileAdsController::InitializeGoogleMobileAds() {
    ResumeOnce();
    if (_isInitialized != InitState::NotStarted) return;
    if (AdsManager* ads = AdsManager::Instance())
        ads->Init();
    else
        Debug::LogWarning("GoogleMobileAdsController: no AdsManager; the mediation SDK is not started");
    // Set before the call: if the answer came from inside `Initialize`, setting it afterwards
    // would overwrite `Done` or `NotStarted`.
    _isInitialized = InitState::InProgress;
    Debug::Log("Direct ads SDK initializing.");
    Ref<GoogleMobileAdsController> self(this);
    AdServices::Direct().Initialize([self](std::optional<std::vector<DirectAdsService::AdapterStatus>> status) {
        if (!self) return;
        if (!status) {
            Debug::LogError("Direct ads SDK initialization failed.");
            // Going back to `NotStarted` is what lets a later call pass the state check and try
            // again.
            self->_isInitialized = InitState::NotStarted;
            return;
        }
        for (const auto& adapter : *status) Debug::Log("Adapter {0} is {1}", adapter.name, adapter.state);
        Debug::Log("Direct ads SDK initialization complete.");
        self->_isInitialized = InitState::Done;
        if (AdmobManager* admob = AdmobManager::Instance()) admob->Init();
    });
}

void GoogleMobileAdsController::OpenPrivacyOptions() {
    AdServices::Consent().ShowPrivacyOptionsForm([](std::optional<std::string> error) {
        if (error)
            Debug::LogError("Failed to show consent privacy form with error: " + *error);
        else
            Debug::Log("Privacy form opened successfully.");
    });
}

void GoogleMobileAdsController::OpenAdInspector() {
    Debug::Log("Opening ad Inspector.");
    // The house stand-in has no inspector to open.
    Debug::LogError("Ad Inspector failed to open with error: not available on this platform");
}
