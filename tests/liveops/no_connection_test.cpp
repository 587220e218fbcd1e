// The no-connection screen: its remote switch, the pause it holds and lifts, the ad start it retries, a
// rewarded advertisement that keeps its own pause, and the Wi-Fi settings button.
#include "ads/AdsManager.h"
#include "core/result/ResultLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/SaveGame.h"
#include "liveops/EnumRemoteVariable.h"
#include "liveops/LiveOpsKit.h"
#include "liveops/PanelNoInternet.h"
#include "liveops/RemoteVariableInfo.h"
#include "platform/GamePause.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/DesktopMediationAds.h"
#include "platform/phone/PhoneServices.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Sets up a game whose no-connection screen can be driven by dropping and restoring the
// connection. `game` is the first member, so the engine already runs when the constructor body
// installs services and builds objects on it. The tests then change the connection, let frames
// pass and compare the panel, the time scale and the pause holders.
class OfflineFixture {
public:
    // The recording pages, the mediation and the settable reachability go in after the scripted
    // set, so they are the last ones installed when the ads manager and the panel are created.
    explicit OfflineFixture(bool offlineSwitch) {
        ScriptedServices::Install();
        pages = PhoneServices::InstallPages(std::make_unique<RecordingSystemPages>());
        // The desktop stand-in of the mediation SDK: it sees the dropped connection as a phone's would.
        AdServices::InstallMediation(std::make_unique<DesktopMediationAds>());
        AdServices::InstallReachability(std::make_unique<SettableReachability>());
        // Writes the switch where a fetched remote value would be stored, so no fetch is needed.
        // It has to come before the panel is built and the first frame runs.
        SaveGame::SetBool(std::string(RemoteVariableInfo::kKeyPrefix) + "offline_play_on_off", offlineSwitch);
        AdsManager::SetIsCanShowInterAds(true);
        ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        panel = LiveOpsKit::BuildNoInternet(nullptr, LiveOpsLayoutDef::Load(), ResultLayoutDef::Load());
        game.RunFrames(1);
    }
    // Looks at the content object in the scene, while `IsShow` is the panel's own answer. The
    // tests check both, so a flag that changes without the picture is caught.
    bool screenVisible() const { return panel->_content->activeInHierarchy(); }

    HeadlessEngine game;
    RecordingSystemPages* pages = nullptr;
    AdsManager* ads = nullptr;
    PanelNoInternet* panel = nullptr;
};

}  // namespace

TEST(NoConnection, WithTheSwitchOffDroppingTheConnectionChangesNothing) {
    OfflineFixture f(false);
    ConnectionDrop::SetDropped(true);
    // Two seconds is twice the time in which the next test expects the screen to be up, so a late
    // appearance would still be noticed.
    f.game.RunFor(2);
    EXPECT_FALSE(f.panel->IsShow());
    EXPECT_FALSE(f.screenVisible());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(GamePause::IsHeld());
}

TEST(NoConnection, TheScreenHoldsTheGameStillAndReconnectingResumesItAndStartsTheAdsThatCouldNotStart) {
    OfflineFixture f(true);
    ConnectionDrop::SetDropped(true);
    f.ads->Init();  // the consent flow's start, offline
    f.game.RunFor(1);
    EXPECT_FALSE(AdServices::Mediation().IsInitialized()) << "no start without a connection";
    EXPECT_TRUE(f.panel->IsShow());
    EXPECT_TRUE(f.screenVisible());
    EXPECT_EQ(Time::timeScale, 0.0f);
    Time::timeScale = 1;  // something else resuming the game does not last while the screen is up
    // A single frame is enough to bring the zero back, so the screen has to enforce its pause
    // while frames run and not just once when it opens.
    f.game.RunFrames(1);
    EXPECT_EQ(Time::timeScale, 0.0f);

    ConnectionDrop::SetDropped(false);
    f.game.RunFrames(2);
    EXPECT_FALSE(f.panel->IsShow());
    EXPECT_FALSE(f.screenVisible());
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The test does not call `Init` a second time. The start checked below can therefore only come
    // from the game's own reaction to the restored connection.
    f.game.RunFor(1);
    EXPECT_TRUE(AdServices::Mediation().IsInitialized()) << "the start is tried again";
}

TEST(NoConnection, AConnectionLostAndBackDuringARewardedAdLeavesTheGamePausedUntilTheAdCloses) {
    OfflineFixture f(true);
    f.ads->Init();
    f.game.RunFor(2);  // started, the rewarded advertisement loaded
    ASSERT_TRUE(AdServices::Mediation().IsInitialized());
    bool rewarded = false, closed = false;
    f.ads->ShowRewarded([&] { rewarded = true; }, [&] { closed = true; }, "GetBooster_Test");
    f.game.RunFrames(2);
    // The advertisement's hold must exist before the connection drops, or the two pauses would not
    // overlap and the check after reconnecting would prove nothing.
    ASSERT_TRUE(GamePause::IsHeldBy(GamePause::kFullScreenAd));
    EXPECT_EQ(Time::timeScale, 0.0f);

    ConnectionDrop::SetDropped(true);
    f.game.RunFrames(2);
    EXPECT_TRUE(f.panel->IsShow());
    ConnectionDrop::SetDropped(false);
    // The screen's hold is gone after these frames and the advertisement's remains, so the time
    // scale has to stay at 0.
    f.game.RunFrames(2);
    EXPECT_FALSE(f.panel->IsShow());
    EXPECT_EQ(Time::timeScale, 0.0f) << "the advertisement still holds the game";

    // The callbacks write to locals of this test, so it waits here until the close has been
    // reported, for 10 seconds at most.
    f.game.RunUntil([&] { return closed; }, 10, "the rewarded advertisement to close");
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(GamePause::IsHeld());
}

TEST(NoConnection, ItsButtonAsksForTheWifiSettingsAndNoAddress) {
    OfflineFixture f(true);
    ConnectionDrop::SetDropped(true);
    f.game.RunFrames(2);
    ASSERT_TRUE(f.screenVisible());
    ASSERT_TRUE(InputInjector::Get().PressButton(LiveOpsKit::kWifiButton));
    f.game.RunFrames(3);
    EXPECT_TRUE(f.game.log().Contains(LogLevel::Info, "Click Open setting internet"));
    // Asserted rather than expected, because the next two lines index the first entry and an empty
    // list would be read out of bounds.
    ASSERT_EQ(f.pages->opened().size(), 1u);
    EXPECT_EQ(f.pages->opened()[0].page, SystemPage::WifiSettings);
    EXPECT_TRUE(f.pages->opened()[0].address.empty());
    EXPECT_TRUE(f.panel->IsShow()) << "the screen stays until the connection is back";
}

TEST(NoConnection, PauseHoldsLiftOnlyWithTheirLastHolder) {
    HeadlessEngine game;
    GamePause::Hold(GamePause::kConsent);
    GamePause::Hold(GamePause::kNoConnection);
    // The second hold by the same holder is deliberate. Holds are kept per holder and not counted:
    // one release of `kNoConnection` below is enough, since the time scale returns to 1 as soon as
    // the consent hold is gone too.
    GamePause::Hold(GamePause::kNoConnection);
    EXPECT_EQ(Time::timeScale, 0.0f);
    GamePause::Release(GamePause::kNoConnection);
    EXPECT_EQ(Time::timeScale, 0.0f) << "the consent form still holds it";
    GamePause::Release(GamePause::kReviveOffer);  // never held: nothing changes
    EXPECT_EQ(Time::timeScale, 0.0f);
    GamePause::Release(GamePause::kConsent);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(GamePause::IsHeld());
}
