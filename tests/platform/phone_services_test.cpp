// The phone-side stand-ins of the rating prompt, reminders, update check and no-connection screen: store
// addresses only from the settings and never logged, the review steps and their failures, the schedule's
// bounds and file, and a dropped connection seen by reachability, ads and remote configuration.
#include "engine/base/Json.h"
#include "engine/core/GameObject.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/DesktopMediationAds.h"
#include "platform/phone/PhoneServices.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace {

// Looks through the records of every level, so text that must not be logged is found wherever it
// was written.
bool AnyLineContains(const LogCapture& log, const std::string& text) {
    for (const auto& r : log.records())
        if (r.text.find(text) != std::string::npos) return true;
    return false;
}

// A file that cannot be opened gives empty text, which is not valid JSON, so the callers' parse
// checks fail instead of passing unnoticed.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SystemPages, StoreAddressesComeOnlyFromTheSettingsAndTheLogNamesThePageNotTheAddress) {
    struct Case {
        const char* overlay;
        SystemPage page;
        std::optional<std::string> address;
    };
    // The app id is percent-encoded, so a space, an ampersand or an equals sign stays inside the
    // one id value. An empty, non-web, malformed or non-text address gives no address at all; the
    // default does not step in. An address that already carries an id is refused as well. The
    // script row needs its own raw string delimiter, because its text contains the characters that
    // end a plain one.
    const Case cases[] = {
        {"{}", SystemPage::StoreAppDetails, "https://play.google.com/store/apps/details?id=com.recess.rounds"},
        {"{}", SystemPage::StoreDeepLink, "market://details?id=com.recess.rounds"},
        {R"({"app": {"appId": "com.a b&c=d"}})", SystemPage::StoreDeepLink, "market://details?id=com.a%20b%26c%3Dd"},
        {R"({"app": {"storeDeepLink": ""}})", SystemPage::StoreDeepLink, std::nullopt},
        {R"j({"app": {"storeAppDetailsUrl": "javascript:alert(1)"}})j", SystemPage::StoreAppDetails, std::nullopt},
        {R"({"app": {"storeAppDetailsUrl": "https://x.test/a b"}})", SystemPage::StoreAppDetails, std::nullopt},
        {R"({"app": {"storeAppDetailsUrl": "https://x.test/?id=evil"}})", SystemPage::StoreAppDetails, std::nullopt},
        {R"({"app": {"storeAppDetailsUrl": 7}})", SystemPage::StoreAppDetails, std::nullopt},
        {"{}", SystemPage::WifiSettings, std::nullopt},
    };
    for (const Case& c : cases) {
        HeadlessEngine game;
        ASSERT_TRUE(Settings::LoadOverlayText(c.overlay, "test"));
        EXPECT_EQ(StorePageAddress(c.page), c.address) << c.overlay;
        RecordingSystemPages pages;
        const bool opened = pages.Open(c.page);
        // The Wi-Fi page opens without an address, as a system page rather than a link; a store
        // page without one is refused.
        EXPECT_EQ(opened, c.address.has_value() || c.page == SystemPage::WifiSettings) << c.overlay;
        // A refused page must not be recorded as opened.
        EXPECT_EQ(pages.opened().size(), opened ? 1u : 0u) << c.overlay;
        if (opened) {
            EXPECT_EQ(pages.opened()[0].address, c.address.value_or("")) << c.overlay;
            EXPECT_TRUE(game.log().Contains(LogLevel::Info, std::string("Opening ") + SystemPageName(c.page)));
        } else {
            EXPECT_TRUE(game.log().Contains(LogLevel::Error, "Cannot open")) << c.overlay;
        }
        // The scheme separator is searched for instead of one address, so this covers store links,
        // web links and the refused addresses of the failing rows alike.
        EXPECT_FALSE(AnyLineContains(game.log(), "://")) << c.overlay << ": an address reached the log";
    }
}

TEST(DesktopReview, PreparesAndLaunchesATestSheetAndEitherStepFailsFromTheSettings) {
    struct Case {
        const char* overlay;
        bool prepared;
        bool launchError;
    };
    // When the request fails nothing can be launched, so the last value of that row is never
    // reached.
    const Case cases[] = {
        {"{}", true, false},
        {R"({"review": {"requestFails": true}})", false, false},
        {R"({"review": {"launchFails": true}})", true, true},
    };
    for (const Case& c : cases) {
        HeadlessEngine game;
        ASSERT_TRUE(Settings::LoadOverlayText(c.overlay, "test"));
        DesktopReview review;
        std::optional<ReviewInfo> info;
        std::optional<std::string> requestError;
        // The callback always sets the error text, empty on success, so the optional having a
        // value is what tells that the answer has come.
        review.RequestReviewFlow([&](std::optional<ReviewInfo> i, std::string e) {
            info = i;
            requestError = e;
        });
        EXPECT_FALSE(requestError.has_value()) << c.overlay << ": never inside the call";
        game.RunUntil([&] { return requestError.has_value(); }, 2, "the review request");
        EXPECT_EQ(info.has_value(), c.prepared) << c.overlay;
        // Either the review info or an error text arrives, not both and not neither.
        EXPECT_EQ(requestError->empty(), c.prepared) << c.overlay;
        if (!c.prepared) continue;
        std::optional<std::string> launchError;
        // Launching needs the info from the first step, which is why the row with the failed
        // request has already left the loop body.
        review.LaunchReviewFlow(*info, [&](std::string e) { launchError = e; });
        game.RunFrames(2);
        EXPECT_EQ(review.sheetShowing(), !c.launchError) << c.overlay;
        if (!c.launchError) {
            EXPECT_NE(GameObject::Find("TestReviewSheet"), nullptr);
            EXPECT_FALSE(launchError.has_value()) << "the flow ends when the sheet closes";
        }
        // Nothing taps the sheet here, so in the good case it has to close by itself within the
        // limit.
        game.RunUntil([&] { return launchError.has_value(); }, 5, "the review flow to end");
        EXPECT_EQ(!launchError->empty(), c.launchError) << c.overlay;
        // Leaves two frames for the sheet's object to go before it is looked up by name.
        game.RunFrames(2);
        EXPECT_EQ(GameObject::Find("TestReviewSheet"), nullptr) << c.overlay;
    }
}

TEST(Notifications, TheScheduleIsBoundedAndTheDesktopFileFollowsEveryChange) {
    HeadlessEngine game;
    const auto file = game.dataDir() / "reminders.json";
    DesktopNotifications service(file);
    // Send refuses a channel it does not know, so the channel has to be registered first.
    service.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", 4});
    PendingNotification n;
    n.channel = "channel_id";
    n.fireUtc = DateTime(2027, 1, 2, 11, 0, 0);
    n.title = "Title";
    n.text = "Text";
    std::string error;
    struct Refused {
        const char* why;
        PendingNotification notification;
    };
    // Each copy spoils one field of a notification that is otherwise accepted, so the reason
    // reported can only come from that field. 1025 characters is one more than the text may have.
    PendingNotification unknown = n, untitled = n, longText = n;
    unknown.channel = "other";
    untitled.title.clear();
    longText.text.assign(1025, 'x');
    for (const Refused& r : {Refused{"the channel is not registered", unknown}, Refused{"the title is empty", untitled},
                             Refused{"longer than 1024", longText}}) {
        EXPECT_FALSE(service.Send(r.notification, error)) << r.why;
        EXPECT_NE(error.find(r.why), std::string::npos) << error;
    }
    // Identical notifications each take a place of their own. The three refused above took none,
    // otherwise the last three sends here would fail.
    for (size_t i = 0; i < NotificationService::kMaxPending; ++i)
        ASSERT_TRUE(service.Send(n, error)) << error;
    EXPECT_FALSE(service.Send(n, error));
    EXPECT_NE(error.find("already pending"), std::string::npos);
    // Send only changes the schedule in memory; the whole burst of sends reaches the file as one
    // write when the next frame runs.
    EXPECT_FALSE(std::filesystem::exists(file)) << "written once, at the next frame";
    game.RunFrames(1);

    auto parsed = JsonUtil::Parse(ReadAll(file));
    ASSERT_TRUE(parsed.ok());
    ASSERT_EQ((*parsed)["reminders"].size(), NotificationService::kMaxPending);
    const Json& first = (*parsed)["reminders"][0];
    EXPECT_EQ(first["channel"], "channel_id");
    // The fire time is written in UTC with a trailing Z, so it reads the same in any time zone.
    EXPECT_EQ(first["fireTimeUtc"], "2027-01-02T11:00:00Z");
    EXPECT_EQ(first["title"], "Title");
    EXPECT_EQ(first["text"], "Text");
    service.CancelAllPending();
    game.RunFrames(1);
    // Cancelling rewrites the file with an empty list, so no old reminders stay behind on disk.
    EXPECT_EQ(JsonUtil::Parse(ReadAll(file)).value()["reminders"].size(), 0u);
}

TEST(Notifications, AScheduleThatCannotBeWrittenStaysInMemoryAndIsLoggedOnce) {
    HeadlessEngine game;
    // The parent folder is never created, so every attempt to write the file fails.
    DesktopNotifications service(game.dataDir() / "missing" / "reminders.json");
    service.RegisterChannel({"c", "n", "d", 4});
    // Only the channel and the title are set; Send refuses an empty title but accepts a
    // notification without text.
    PendingNotification n;
    n.channel = "c";
    n.title = "T";
    std::string error;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(service.Send(n, error)) << "the schedule is kept in memory";
        // A frame after each send gives three separate write attempts, of which only the first may
        // log.
        game.RunFrames(1);
    }
    EXPECT_EQ(service.pending().size(), 3u);
    // Counts by file name over all levels, so a repeat at a lower level would be noticed too.
    int lines = 0;
    for (const auto& r : game.log().records())
        if (r.text.find("reminders.json") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST(ConnectionDrop, TheSettingOrTheHookCutsReachabilityAdsAndRemoteConfig) {
    // Both ways of dropping the connection must have the same effect on every service below.
    for (const bool bySetting : {true, false}) {
        SCOPED_TRACE(bySetting ? "setting" : "test hook");
        HeadlessEngine game;
        const auto values = game.dataDir() / "values.json";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the fetch. With a good source in place, the dropped connection is the only reason left
        // for the fetch to fail.
        std::ofstream(values) << R"({"level_show_rate": 4})";
        ASSERT_TRUE(Settings::LoadOverlayText(
            bySetting ? R"({"network": {"dropConnection": true}})" : "{}", "test"));
        Settings::SetRemoteConfigSource(values.string());
        if (!bySetting) ConnectionDrop::SetDropped(true);

        SettableReachability settable;
        DesktopReachability desktop;
        EXPECT_EQ(settable.Current(), NetworkReachability::NotReachable);
        EXPECT_EQ(desktop.Current(), NetworkReachability::NotReachable);
        EXPECT_FALSE(AdServices::IsConnected());

        DesktopRemoteConfigService remote;
        std::optional<FetchTaskState> fetched;
        remote.Fetch(TimeSpan{0}, [&](FetchTaskState s) { fetched = s; });
        game.RunUntil([&] { return fetched.has_value(); }, 2, "the fetch");
        EXPECT_NE(fetched, FetchTaskState::Completed);
        // The source is a local file that needs no network, yet the fetch is refused: the drop is
        // checked for file sources too.
        EXPECT_TRUE(game.log().Contains(LogLevel::Error, "Remote config: no connection"));

        auto* ads = AdServices::InstallMediation(std::make_unique<DesktopMediationAds>());
        ads->InitializeSdk();
        // The same wait is long enough for a start that works, as the end of the test shows, so
        // not being initialised here is not a matter of time.
        game.RunFor(1);
        EXPECT_FALSE(ads->IsInitialized());
        // The setting stays on for the whole run; only the hook is lifted again within it.
        if (bySetting) continue;
        ConnectionDrop::SetDropped(false);
        EXPECT_TRUE(AdServices::IsConnected());
        // The SDK is started again by hand after the connection returns; the test does not count
        // on the failed start repeating itself.
        ads->InitializeSdk();
        game.RunFor(1);
        EXPECT_TRUE(ads->IsInitialized()) << "a later start goes through";
    }
}
