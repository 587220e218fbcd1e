// The advertising start-up: the consent pause, consent gathering, then the mediation SDK, then the direct
// SDK; and the privacy options entry point.
#pragma once

#include "core/Singleton.h"
#include "engine/tween/Tween.h"

#include <string>
#include <vector>

/// On the "Services" object after `AdsManager`, `AdmobManager` and `AdmobAOAManager`. Its start holds the
/// game's pause (`GamePause::kConsent`) for at most 30 s of real time; the pause is lifted once, by the
/// first of the timeout and `InitializeGoogleMobileAds()`, so a later answer leaves alone a pause that
/// another screen has taken since.
class GoogleMobileAdsController : public Singleton<GoogleMobileAdsController> {
public:
    enum class InitState { NotStarted, InProgress, Done };
    /// Real seconds the start-up pause lasts at most.
    static constexpr float kMaxPauseSeconds = 30;

    static GoogleMobileAdsController* Instance() { return m_Instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Resumes the game (once), then starts the mediation SDK and the direct SDK unless a start is in
    /// progress or done; a failed direct start may be started again by a later call.
    void InitializeGoogleMobileAds();
    void InitializeGoogleMobileAdsConsent();
    void OpenPrivacyOptions();
    void OpenAdInspector();

    /// "ads.direct.testDeviceIds" from the settings; never logged.
    static std::vector<std::string> TestDeviceIds();

    bool isDidResumeGame() const { return _isDidResumeGame; }
    InitState initState() const { return _isInitialized; }

private:
    void ResumeOnce();

    bool _isDidResumeGame = false;
    InitState _isInitialized = InitState::NotStarted;
    Tween _pauseTimeout;
};
