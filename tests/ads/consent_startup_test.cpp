// The advertising start-up under the consent pause: consent, then the mediation SDK, then the direct SDK.
#include "ads/ButtonPrivacyOption.h"
#include "ads/GoogleMobileAdsController.h"
#include "engine/ui/Button.h"
#include "platform/GamePause.h"
#include "platform/Settings.h"
#include "tests/ads/DirectSdkFixture.h"

namespace {

using DLoad = ScriptedDirectAds::LoadAnswer;

// Sets up the start-up controller with scripted consent and a scripted direct SDK, leaving the
// mediation SDK unstarted so that the controller under test has to start it. The start-up already
// begins inside the constructor; a test then plays the consent answer through AnswerGather and
// counts the requests each SDK received.
struct ConsentFixture : AdsFixture {
    /// `settings`: an overlay of the settings, loaded before the start-up runs.
    explicit ConsentFixture(bool canRequestAds, std::deque<DLoad> initAnswers = {}, std::string_view settings = {})
        : AdsFixture({.startSdk = false}),
          direct(AdServices::InstallDirect(std::make_unique<ScriptedDirectAds>())),
          consent(AdServices::InstallConsent(std::make_unique<ScriptedConsent>())) {
        // The consent state, the settings overlay and the scripted answers must be in place before
        // the controller exists, because the RunFrames call below already runs its start-up.
        consent->canRequestAds = canRequestAds;
        if (!settings.empty()) {
            EXPECT_TRUE(Settings::LoadOverlayText(settings, "test"));
        }
        direct->initAnswers = std::move(initAnswers);
        GameObject* holder = GameObject::Create("Startup");
        admob = holder->AddComponent<AdmobManager>();
        holder->AddComponent<AdmobAOAManager>();
        controller = holder->AddComponent<GoogleMobileAdsController>();
        game.RunFrames(1);
    }
    ScriptedDirectAds* direct;
    ScriptedConsent* consent;
    AdmobManager* admob = nullptr;
    GoogleMobileAdsController* controller = nullptr;
};

}  // namespace

// Consent held from an earlier session lets both SDKs start before the gathering is answered. The
// later answer reaches the same start path again and must change nothing.
TEST(ConsentStartup, ConsentAlreadySufficientStartsEachSdkOnce) {
    ConsentFixture f(true);
    f.game.RunFrames(2);
    EXPECT_EQ(f.sdk->initializeRequests(), 1);
    EXPECT_EQ(f.direct->initializeRequests, 1);
    EXPECT_EQ(Time::timeScale, 1) << "resumed at once";
    f.consent->AnswerGather();
    f.game.RunFrames(2);
    EXPECT_EQ(f.sdk->initializeRequests(), 1) << "the call after gathering stops: a start is done";
    EXPECT_EQ(f.direct->initializeRequests, 1);
    EXPECT_EQ(f.controller->initState(), GoogleMobileAdsController::InitState::Done);
    EXPECT_TRUE(f.admob->isInitialized());
    EXPECT_EQ(f.direct->configureCalls, 1);
}

TEST(ConsentStartup, AConsentErrorStillStartsTheMediationThenTheDirectSdk) {
    ConsentFixture f(false);
    EXPECT_EQ(Time::timeScale, 0) << "paused while consent is gathered";
    EXPECT_EQ(f.sdk->initializeRequests(), 0);
    EXPECT_EQ(f.direct->initializeRequests, 0);
    f.consent->AnswerGather(std::string("form unavailable"));
    EXPECT_TRUE(f.game.log().Contains(LogLevel::Error, "Failed to gather consent with error: form unavailable"));
    // No frame has run since the answer, so both requests are made inside the consent callback
    // itself.
    EXPECT_EQ(f.sdk->initializeRequests(), 1);
    EXPECT_EQ(f.direct->initializeRequests, 1);
    EXPECT_EQ(Time::timeScale, 1);
    // The request was already made; these frames let the direct SDK's own answer arrive and its
    // managers start.
    f.game.RunFrames(2);
    EXPECT_TRUE(f.admob->isInitialized()) << "the direct SDK came up and started its managers";
}

// Plays the timeout first and the answer about ten seconds later: 29.5 s still paused, 30.5 s
// resumed, 35.5 s paused again by another holder, 39.5 s answered. The late answer must still
// start both SDKs.
TEST(ConsentStartup, NoAnswerResumesAtThirtySecondsAndALateAnswerLeavesALaterPauseAlone) {
    ConsentFixture f(false);
    f.game.RunFor(29.5);
    EXPECT_EQ(Time::timeScale, 0);
    f.game.RunFor(1.0);
    EXPECT_EQ(Time::timeScale, 1) << "resumed by the timeout";
    EXPECT_TRUE(f.controller->isDidResumeGame());
    f.game.RunFor(5.0);
    GamePause::Hold(GamePause::kNoConnection);  // another screen pauses the game at 36 s
    f.game.RunFor(4.0);
    f.consent->AnswerGather();
    EXPECT_EQ(Time::timeScale, 0) << "the answer at 40 s does not lift another screen's pause";
    EXPECT_EQ(f.sdk->initializeRequests(), 1);
    EXPECT_EQ(f.direct->initializeRequests, 1);
    // Pauses are held by reason, so time runs again only once this last holder lets go.
    GamePause::Release(GamePause::kNoConnection);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST(ConsentStartup, AFailedDirectStartIsRetriedWithoutASecondMediationStart) {
    // Only the first direct start is scripted to fail; with the list used up, the second one
    // succeeds.
    ConsentFixture f(true, {DLoad::Fail});
    f.game.RunFrames(2);
    EXPECT_TRUE(f.game.log().Contains(LogLevel::Error, "Direct ads SDK initialization failed."));
    // Falling back to NotStarted is what allows the next consent answer to try again; staying in
    // progress or Done would block it.
    EXPECT_EQ(f.controller->initState(), GoogleMobileAdsController::InitState::NotStarted);
    f.consent->AnswerGather();
    f.game.RunFrames(2);
    EXPECT_EQ(f.direct->initializeRequests, 2);
    // The two SDKs are guarded separately: the retry repeats the direct start and leaves the
    // mediation at one request.
    EXPECT_EQ(f.sdk->initializeRequests(), 1);
    EXPECT_EQ(f.controller->initState(), GoogleMobileAdsController::InitState::Done);
    EXPECT_TRUE(f.admob->isInitialized());
}

TEST(ConsentStartup, TestDeviceIdsComeFromTheSettingsAndAreNeverLogged) {
    ConsentFixture f(true, {}, R"({"ads": {"direct": {"testDeviceIds": ["SIM-MARK", "DEV-1234"]}}})");
    f.game.RunFrames(2);
    EXPECT_EQ(f.direct->testDeviceIds, (std::vector<std::string>{"SIM-MARK", "DEV-1234"}));
    EXPECT_FALSE(f.game.log().Contains("DEV-1234"));
}

// Follows the privacy button through hidden, required, clicked, and changed while its checker is
// disabled. The checker sits on the card and the button on a child, so the checker can still react
// while the button is inactive.
TEST(PrivacyButton, ShownOnlyWhenRequiredAndItsClickReopensTheForm) {
    ConsentFixture f(true);
    GameObject* card = GameObject::Create("Card");
    GameObject* buttonObject = GameObject::Create("ButtonPrivacyOption", card->transform());
    Button* button = buttonObject->AddComponent<Button>();
    ButtonPrivacyOption* option = buttonObject->AddComponent<ButtonPrivacyOption>();
    option->_btn = button;
    auto* checker = card->AddComponent<ButtonPrivacyOptionChecker>();
    checker->_buttonPrivacyOption = option;
    std::vector<bool> statuses;
    checker->_onButtonStatusOn = [&] { statuses.push_back(true); };
    checker->_onButtonStatusOff = [&] { statuses.push_back(false); };
    f.game.RunFrames(1);
    EXPECT_FALSE(buttonObject->activeSelf());
    f.consent->SetPrivacyButtonStatus(true);
    // Checked without running a frame: the checker reacts inside the status change.
    EXPECT_TRUE(buttonObject->activeSelf());
    f.game.RunFrames(1);
    button->onClick.Invoke();
    EXPECT_EQ(f.consent->formCalls, 1);
    // Answers the waiting form with an error, which must be logged.
    f.consent->pendingForms.front()(std::string("no form today"));
    EXPECT_TRUE(f.game.log().Contains(LogLevel::Error, "Failed to show consent privacy form with error: no form today"));
    card->SetActive(false);
    f.consent->SetPrivacyButtonStatus(false);
    // activeSelf is the button's own flag, not affected by the inactive parent, so it still shows
    // what the checker last set.
    EXPECT_TRUE(buttonObject->activeSelf()) << "a disabled checker does not follow";
    card->SetActive(true);
    EXPECT_FALSE(buttonObject->activeSelf()) << "checked again when enabled";
    EXPECT_EQ(statuses.back(), false);
    // The last status alone would not show that the "on" callback ever ran, so the whole history
    // is searched for it.
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), true), statuses.end());
}
