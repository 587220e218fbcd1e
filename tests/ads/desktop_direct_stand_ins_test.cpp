// The desktop stand-ins of the direct SDK: the consent form and its stored answer, the overlay bridge's call
// log and events, and the back-fill and app-open house advertisements.
#include "engine/core/Camera.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/DataFile.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "platform/Settings.h"
#include "platform/ads/DesktopDirectAds.h"
#include "platform/ads/DesktopHouseAdPresenter.h"
#include "tests/ads/AdsTestFixture.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

/// An app run on `data` with the drawn presenter and the given settings overlay.
struct DrawnRun {
    // The member `app` starts on `data` before this body runs, so the engine is up when the
    // screen, the settings and the presenter are set. At 160 dpi one dp is one pixel, which keeps
    // drawn sizes easy to check.
    DrawnRun(const fs::path& data, const std::string& settings) : app(data) {
        Screen::width = 540;
        Screen::height = 960;
        Screen::dpi = 160;
        EventSystem::Get();
        // An empty settings text means no overlay, so the app keeps the settings it started with.
        if (!settings.empty()) {
            EXPECT_TRUE(Settings::LoadOverlayText(settings, "the test's settings"));
        }
        // The presenter is handed over to AdServices; the returned raw pointer is kept only to
        // look at its layer and look.
        presenter = AdServices::InstallPresenter(std::make_unique<DesktopHouseAdPresenter>());
    }
    AppRun app;
    DesktopHouseAdPresenter* presenter = nullptr;
};

// A file that cannot be opened yields an empty string, so a search in the result fails as an
// ordinary expectation.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Both runs of the first test use this same text, so the stored answer is the only thing that
// differs between them.
constexpr const char* kRequired = R"({"consent": {"required": true}})";

}  // namespace

// Two runs share one data folder. The inner scope ends the first run completely, so the second can
// learn the answer only from the file.
TEST(DesktopConsent, TheAnswerIsKeptInTheDataFolderAndNotAskedAgain) {
    TempDir data;
    {
        DrawnRun run(data.path(), kRequired);
        DesktopConsent consent;
        EXPECT_FALSE(consent.CanRequestAds());
        EXPECT_TRUE(consent.PrivacyButtonStatus());
        std::vector<std::optional<std::string>> answers;
        // The optional holds an error text; an empty one means the form was completed without an
        // error.
        consent.GatherConsent([&](std::optional<std::string> e) { answers.push_back(e); });
        // The form is drawn while frames run, so its button cannot be pressed straight after the
        // request.
        run.app.RunFrames(2);
        ASSERT_TRUE(run.presenter->layer()->consentShowing());
        ASSERT_TRUE(InputInjector::Get().PressButton("ConsentDecline"));
        run.app.RunFrames(3);
        // This must hold before `answers[0]` is read, and it also catches a callback fired twice.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_FALSE(answers[0].has_value());
        EXPECT_FALSE(run.presenter->layer()->consentShowing());
        EXPECT_TRUE(consent.CanRequestAds()) << "a declined consent is an answer too";
        EXPECT_NE(ReadAll(data.path() / DesktopConsent::kAnswerFile).find("declined"), std::string::npos);
    }
    DrawnRun again(data.path(), kRequired);
    DesktopConsent consent;
    EXPECT_EQ(consent.answer(), "declined");
    int completed = 0;
    // A clean completion adds 1 and an error adds 100, so the total of 1 below means exactly one
    // call without an error; two clean calls would give 2.
    consent.GatherConsent([&](std::optional<std::string> e) { completed += e ? 100 : 1; });
    again.app.RunFrames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(again.presenter->layer(), nullptr) << "no form was drawn";
}

// Three runs share one folder and their order matters: the first two leave no answer file behind,
// so the third meets only the malformed one written for it.
TEST(DesktopConsent, ScriptedErrorsNoAnswerAndABrokenStoredAnswer) {
    TempDir data;
    {
        DrawnRun run(data.path(), R"({"consent": {"required": true, "error": "consent server down"}})");
        DesktopConsent consent;
        std::vector<std::optional<std::string>> answers;
        consent.GatherConsent([&](std::optional<std::string> e) { answers.push_back(e); });
        // Both requests are made before a frame runs, and each must receive the scripted error
        // through its own callback.
        consent.ShowPrivacyOptionsForm([&](std::optional<std::string> e) { answers.push_back(e); });
        run.app.RunFrames(2);
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0], "consent server down");
        EXPECT_EQ(answers[1], "consent server down");
    }
    {
        DrawnRun run(data.path(), R"({"consent": {"required": true, "noAnswer": true}})");
        DesktopConsent consent;
        int completed = 0;
        consent.GatherConsent([&](std::optional<std::string>) { ++completed; });
        run.app.RunFrames(2);
        // The press itself succeeds, yet with `noAnswer` it has no effect: no callback, no file,
        // and the form remains.
        ASSERT_TRUE(InputInjector::Get().PressButton("ConsentAccept"));
        run.app.RunFrames(3);
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(run.presenter->layer()->consentShowing()) << "the form stays unanswered";
        EXPECT_FALSE(fs::exists(data.path() / DesktopConsent::kAnswerFile));
    }
    // This is valid JSON with a number where a string is expected. The temporary stream closes at
    // the end of the statement, so the text is on disk before the consent object reads it.
    std::ofstream(data.path() / DesktopConsent::kAnswerFile) << R"({"answer": 42})";
    DrawnRun run(data.path(), kRequired);
    DesktopConsent consent;
    // The warning is expected as soon as the object exists, before any call is made on it.
    EXPECT_TRUE(run.app.log().Contains(LogLevel::Warning, "Consent: the stored answer is malformed"));
    // A malformed answer counts as no answer, so consent is still required.
    EXPECT_FALSE(consent.CanRequestAds());
}

TEST(DesktopOverlay, EveryCallIsLoggedAndALoadAnswersAsAPhoneDoes) {
    TempDir data;
    AppRun app(data.path());
    // Revenue is set in whole currency units and reported in millionths: 0.0015 * 1,000,000 gives
    // the 1500 expected in `valueMicros`.
    ASSERT_TRUE(Settings::LoadOverlayText(R"({"ads": {"testAds": {"native": {"latencySeconds": 0.2, "revenue": 0.0015}}}})",
                                          "test"));
    DesktopNativeOverlay overlay;
    std::vector<std::string> events;
    // The handler is attached before the first call, so an event raised by `initialize` would be
    // counted too.
    overlay.onAdEvent = [&](const std::string& json) { events.push_back(json); };
    overlay.Call("initialize", Json::array({"currentActivity", true, 300, "{}", "{}"}));
    overlay.Call("loadNativeAd", Json::array({"currentActivity", "unit"}));
    // Half a second leaves room for the 0.2 s latency and the events that follow the load.
    app.RunFor(0.5);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(Json::parse(events[0])["eventName"], "AdLoaded");
    EXPECT_EQ(Json::parse(events[1])["eventName"], "AdImpression");
    const Json paid = Json::parse(events[2]);
    EXPECT_EQ(paid["eventName"], "PaidEvent");
    EXPECT_EQ(paid["valueMicros"], 1500);
    EXPECT_EQ(paid["currencyCode"], "USD");

    const fs::path file = data.path() / DesktopNativeOverlay::kLogFile;
    std::istringstream lines(ReadAll(file));
    std::vector<Json> calls;
    // The log holds one JSON value per line, so each line has to parse by itself.
    for (std::string line; std::getline(lines, line);) calls.push_back(Json::parse(line));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["method"], "initialize");
    // Arguments keep their JSON types in the log: the boolean and the number do not turn into
    // strings.
    EXPECT_EQ(calls[0]["args"], Json::array({"currentActivity", true, 300, "{}", "{}"}));
    EXPECT_EQ(calls[1]["method"], "loadNativeAd");
}

TEST(DesktopOverlay, PastItsBoundTheCallLogStartsAfreshWithAWarning) {
    TempDir data;
    AppRun app(data.path());
    const fs::path file = data.path() / DesktopNativeOverlay::kLogFile;
    // The filler and its newline take `kMaxLogBytes - 19` bytes, so the next record, which is
    // longer than 19 bytes, would cross the bound.
    std::ofstream(file) << std::string(DesktopNativeOverlay::kMaxLogBytes - 20, 'x') << '\n';
    DesktopNativeOverlay overlay;
    overlay.Call("showNativeAd", Json::array({"currentActivity"}));
    // The small size shows that the filler is gone, and the search below that the call causing the
    // restart is itself kept.
    EXPECT_LT(fs::file_size(file), 1000u);
    EXPECT_NE(ReadAll(file).find("showNativeAd"), std::string::npos);
    EXPECT_EQ(app.log().Count(LogLevel::Warning), 1);
}

TEST(DesktopDirectAds, BackfillAndAppOpenShowsAreDrawnAndHoldTheGame) {
    TempDir data;
    // Zero latency lets the load answer within two frames, and a one-second show keeps the wait
    // for the close button short.
    DrawnRun run(data.path(), R"({"ads": {"testAds": {"appOpen": {"latencySeconds": 0}}, "houseAds": {"interstitialSeconds": 1}}})");
    DesktopDirectAds direct;
    std::shared_ptr<DirectFullScreenAd> ad;
    direct.Load(DirectAdKind::AppOpen, "unit", [&](std::shared_ptr<DirectFullScreenAd> a, std::optional<std::string>) {
        ad = std::move(a);
    });
    run.app.RunFrames(2);
    ASSERT_TRUE(ad && ad->CanShow());
    int closed = 0;
    // Connected before the show, so a close at any point of it is counted.
    Connection c = ad->events.onClosed.Connect([&] { ++closed; });
    ad->Show(nullptr);
    run.app.RunFrames(2);
    EXPECT_EQ(Time::timeScale, 0) << "the game stands still beneath it";
    EXPECT_TRUE(run.presenter->layer()->fullScreenShowing());
    // This outlasts the one-second show, after which the close button can be pressed.
    run.app.RunFor(1.2);
    ASSERT_TRUE(InputInjector::Get().PressButton("HouseAdClose"));
    // The close is carried out over the following frames; only then are the event and the restored
    // time scale checked.
    run.app.RunFrames(3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(ad->CanShow()) << "shown once";
    c.Disconnect();
}

TEST(DesktopDirectAds, ACollapsibleBannerIsDrawnExpandedThenCollapsedApartFromTheMediationBanner) {
    TempDir data;
    DrawnRun run(data.path(), R"({"ads": {"testAds": {"banner": {"latencySeconds": 0}}}})");
    DesktopDirectAds direct;
    std::unique_ptr<DirectBannerView> view =
        direct.CreateBannerView("unit", DirectBannerSize::AnchoredAdaptive, AdViewPosition::BottomCenter);
    // The argument asks for a collapsible banner, which `IsCollapsible` confirms once the load has
    // answered.
    view->Load(true);
    view->Show();
    run.app.RunFrames(3);
    ASSERT_TRUE(view->IsCollapsible());
    // The object is looked up once and read again after the collapse, so the banner must be
    // resized in place; a replacement would leave this pointer dangling.
    GameObject* drawn = GameObject::Find("HouseAdDirectBanner");
    ASSERT_NE(drawn, nullptr);
    const float d = Screen::density();
    const auto height = [&] { return drawn->GetComponent<RectTransform>()->sizeDelta.y; };
    // The look gives heights in dp while `sizeDelta` is in pixels, hence the density factor.
    EXPECT_FLOAT_EQ(height(), run.presenter->look().expandedBannerHeight * d);
    EXPECT_EQ(GameObject::Find("HouseAdBanner"), nullptr) << "the mediation banner is not drawn";
    run.app.RunFor(run.presenter->look().expandedSeconds + 0.5);
    EXPECT_FLOAT_EQ(height(), 50 * d) << "collapsed to the strip";
    view.reset();
    // Destroying the view takes effect on the drawing in the next frame.
    run.app.RunFrames(1);
    EXPECT_EQ(GameObject::Find("HouseAdDirectBanner"), nullptr) << "a destroyed view is no longer drawn";
}
