// The forced-update check: the versions compared, every malformed value an error line and no popup, and a
// popup that only its button closes.
#include "core/result/ResultLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/SaveGame.h"
#include "liveops/InAppUpdateManager.h"
#include "liveops/LiveOpsKit.h"
#include "liveops/RemoteConfigControl.h"
#include "liveops/RemoteVariableInfo.h"
#include "liveops/UpdateInfo.h"
#include "platform/phone/PhoneServices.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Every instance brings up its own headless game and popup, so a case starts with an empty log and
// no popup left from the case before. The game member is built before the constructor body runs,
// so the engine is already up when the services are installed. The two raw pointers only borrow.
struct UpdateFixture {
    UpdateFixture() {
        ScriptedServices::Install();
        // The recorder is handed over by unique_ptr; the returned pointer is kept only to ask
        // later which pages were opened.
        pages = PhoneServices::InstallPages(std::make_unique<RecordingSystemPages>());
        update = LiveOpsKit::BuildUpdatePopup(nullptr, LiveOpsLayoutDef::Load(), ResultLayoutDef::Load());
        game.RunFrames(1);
    }
    /// As a successful fetch leaves it: the value stored, then the event.
    void Fetched(const std::string& value) {
        // The event carries no argument, so its listener has to read the value from storage.
        // Storing after the event would make the check see the previous value.
        SaveGame::SetString(std::string(RemoteVariableInfo::kKeyPrefix) + "force_update_game_info", value);
        RemoteConfigControl::OnFetchDone.Invoke();
        game.RunFrames(1);
    }
    HeadlessEngine game;
    RecordingSystemPages* pages = nullptr;
    InAppUpdateManager* update = nullptr;
};

}  // namespace

TEST(UpdateCheck, OnlyAnEnabledNewerRequiredVersionShowsThePopupAndBadValuesAreErrors) {
    struct Case {
        const char* value;
        const char* running;
        bool popup;
        bool error;
    };
    // Versions compare part by part as numbers: 1.10.0 is newer than 1.9 because 10 > 9, though
    // text order says otherwise. A missing part counts as zero, so 1.2 equals 1.2.0, and an equal
    // version shows nothing. The last row has a good required version but a running one that
    // cannot be parsed, which is an error as well.
    const Case cases[] = {
        {R"({"isEnabled": true, "minVersion": "1.9"})", "1.10.0", false, false},
        {R"({"isEnabled": true, "minVersion": "1.2.3"})", "1.2.3", false, false},
        {R"({"isEnabled": true, "minVersion": "1.2"})", "1.2.0", false, false},
        {R"({"isEnabled": true, "minVersion": "1.3"})", "1.2.3", true, false},
        {R"({"isEnabled": true, "minVersion": "2"})", "1.99.99", true, false},
        {R"({"isEnabled": false, "minVersion": "9.0"})", "1.0.0", false, false},
        {R"({"isEnabled": true, "minVersion": "1.x"})", "1.0.0", false, true},
        {R"({"isEnabled": true, "minVersion": "-1.0"})", "1.0.0", false, true},
        {R"({"isEnabled": true, "minVersion": "1..2"})", "1.0.0", false, true},
        {R"({"isEnabled": true, "minVersion": 2})", "1.0.0", false, true},
        {R"({"isEnabled": "true", "minVersion": "9.0"})", "1.0.0", false, true},
        {R"({"minVersion": "9.0"})", "1.0.0", false, true},
        {R"(["isEnabled", true])", "1.0.0", false, true},
        {"null", "1.0.0", false, true},
        {"{{", "1.0.0", false, true},
        {R"({"isEnabled": true, "minVersion": "9.0"})", "1.0-beta", false, true},
    };
    for (const Case& c : cases) {
        UpdateFixture f;
        // Set after the fixture is built and before the fetch, since the comparison happens when
        // the fetch event arrives.
        Application::version = c.running;
        f.Fetched(c.value);
        EXPECT_EQ(f.update->isPopupShowing(), c.popup) << c.value << " with " << c.running;
        EXPECT_EQ(f.game.log().Contains(LogLevel::Error, "Error parsing or comparing version: "), c.error)
            << c.value << " with " << c.running;
        // The comparison is logged only when both versions parsed and the check is enabled. The
        // row requiring 1.9 logs it without a popup; the disabled row, the only one whose text
        // holds "false", logs neither comparison nor error.
        const bool compared = !c.error && std::string(c.value).find("false") == std::string::npos;
        EXPECT_EQ(f.game.log().Contains(LogLevel::Info, "Version Check: Required="), compared) << c.value;
    }
}

TEST(UpdateCheck, AnEmptyValueIsAWarningAndTheBuildHasADottedVersion) {
    UpdateFixture f;
    ASSERT_NE(Application::version, nullptr);
    // No version has been assigned in this test, so this looks at the value the build itself
    // carries.
    EXPECT_TRUE(ParseDottedVersion(Application::version).has_value()) << Application::version;
    f.Fetched("");
    EXPECT_TRUE(f.game.log().Contains(LogLevel::Warning, "JSON string from Remote Config is null or empty."));
    EXPECT_FALSE(f.update->isPopupShowing());
}

TEST(UpdateCheck, ThePopupStaysUntilItsButtonOpensTheStoreDeepLink) {
    UpdateFixture f;
    Application::version = "1.0.0";
    f.Fetched(R"({"isEnabled": true, "minVersion": "1.0.1"})");
    ASSERT_TRUE(f.update->isPopupShowing());
    EXPECT_TRUE(f.game.log().Contains(LogLevel::Info, "Version Check: Required='1.0.1', Current='1.0.0'"));
    // A long wait before the tap rules out a popup that closes by itself.
    f.game.RunFor(10);
    InputInjector::Get().Tap({5, 5});  // a tap beside the card
    f.game.RunFrames(3);
    EXPECT_TRUE(f.update->isPopupShowing()) << "nothing else closes it";
    ASSERT_TRUE(InputInjector::Get().PressButton(LiveOpsKit::kUpdateButton));
    f.game.RunFrames(3);
    EXPECT_FALSE(f.update->isPopupShowing());
    EXPECT_EQ(f.pages->OpenCount(SystemPage::StoreDeepLink), 1);
    // The total is checked beside the deep link count, so a second page of another kind would fail
    // too.
    EXPECT_EQ(f.pages->opened().size(), 1u);
    EXPECT_EQ(f.pages->opened()[0].address, "market://details?id=com.recess.rounds");
    // Each successful fetch checks again.
    f.Fetched(R"({"isEnabled": true, "minVersion": "1.0.1"})");
    // The same value shows the popup again: pressing the button does not mark that version as
    // handled.
    EXPECT_TRUE(f.update->isPopupShowing());
}
