// The mediation banner and medium rectangle: remote switches, positions, density and the screen loader.
#include "ads/BannerAdsLoader.h"
#include "engine/core/Camera.h"
#include "tests/ads/AdsTestFixture.h"

using RV = EnumRemoteVariable;
using Load = ScriptedMediationAds::LoadAnswer;

TEST(AdsBanner, ShowFollowsTheRemoteSwitchAndHideIsUnconditional) {
    for (bool on : {true, false}) {
        // A new fixture for each switch value starts the call counters from zero, which is why
        // hideCalls can be compared with exactly 1 in both rounds.
        AdsFixture f;
        SetRemote(RV::banner_ad_on_off, on);
        f.ads->ShowBanner(AdViewPosition::TopCenter);
        EXPECT_EQ(f.sdk->bannerScript.visible, on);
        EXPECT_EQ(f.sdk->bannerScript.position, AdViewPosition::TopCenter) << "moved even when switched off";
        f.ads->HideBanner();
        EXPECT_FALSE(f.sdk->bannerScript.visible);
        EXPECT_EQ(f.sdk->bannerScript.hideCalls, 1);
    }
}

TEST(AdsBanner, ShowOnLoadShowsItAtTheDefaultPositionWhenCreated) {
    // The SDK start is held back because the banner is created during it. Both fields below must
    // be set before StartSdk, or the creation would not see them.
    AdsFixture f({.startSdk = false});
    f.ads->_isShowBannerOnLoad = true;
    f.ads->_defaultBannerPosition = AdViewPosition::TopCenter;
    f.StartSdk();
    EXPECT_TRUE(f.sdk->bannerScript.visible);
    EXPECT_EQ(f.sdk->bannerScript.position, AdViewPosition::TopCenter);
}

TEST(AdsBanner, TheScreenLoaderShowsWhileEnabledAndIsSafeWithoutAManager) {
    AdsFixture f;
    GameObject* screen = GameObject::Create("Lobby");
    screen->AddComponent<BannerAdsLoader>();
    EXPECT_TRUE(f.sdk->bannerScript.visible);
    screen->SetActive(false);
    EXPECT_FALSE(f.sdk->bannerScript.visible);

    Object::Destroy(f.ads->gameObject());
    // The destroy needs a frame to take effect, so Instance is checked only after one has run.
    f.game.RunFrames(1);
    ASSERT_EQ(AdsManager::Instance(), nullptr);
    screen->SetActive(true);  // no manager: nothing happens
    // The banner was already hidden by the deactivation above, so a show that still reached the
    // SDK would turn this true.
    EXPECT_FALSE(f.sdk->bannerScript.visible);
}

TEST(AdsMrec, ShowRaisesTheEventAndMarksItOnScreenOnlyWhenSwitchedOn) {
    for (bool on : {true, false}) {
        AdsFixture f;
        SetRemote(RV::mrec_ad_on_off, on);
        int raised = 0;
        // The event is a static member and outlives the fixture, while the handler refers to the
        // local counter. It is disconnected at the end of the round so that no later raise touches
        // a dead variable.
        Connection c = AdsManager::OnShowMREC.Connect([&] { ++raised; });
        f.ads->ShowMRec();
        EXPECT_EQ(raised, on ? 1 : 0);
        EXPECT_EQ(f.ads->IsMrecShow, on);
        EXPECT_EQ(f.sdk->mrecScript.visible, on);
        f.ads->HideMRec();
        EXPECT_FALSE(f.ads->IsMrecShow);
        EXPECT_FALSE(f.sdk->mrecScript.visible);
        c.Disconnect();
    }
}

TEST(AdsMrec, PixelPositionsAndSizeScaleWithTheScreenDensity) {
    AdsFixture f;
    Screen::dpi = 320;  // density 2 (every engine starts at 160)
    f.ads->ShowMRec(Vector2(100, 50));
    EXPECT_TRUE(f.sdk->mrecScript.hasDpPosition);
    // Pixels are divided by the density: 320 / 160 = 2, so (100, 50) becomes (50, 25).
    EXPECT_FLOAT_EQ(f.sdk->mrecScript.xDp, 50);
    EXPECT_FLOAT_EQ(f.sdk->mrecScript.yDp, 25);
    const Vector2 size = AdsManager::GetMRecPixelSize();
    // The size goes the other way and is multiplied: the standard 300 x 250 rectangle at density 2
    // is 600 x 500 pixels.
    EXPECT_FLOAT_EQ(size.x, 600);
    EXPECT_FLOAT_EQ(size.y, 500);
    // Showing at a named position must drop the point left by the call above, otherwise the
    // rectangle would stay at the old coordinates.
    f.ads->ShowMRec(AdViewPosition::BottomCenter);
    EXPECT_FALSE(f.sdk->mrecScript.hasDpPosition);
    EXPECT_EQ(f.sdk->mrecScript.position, AdViewPosition::BottomCenter);
}

TEST(AdsMrec, LoadMrecRecreatesItWithTheCurrentRemoteUnitAndLoadedSticks) {
    AdsFixture f({.startSdk = false});
    // One queued failure covers the load made at start-up, so a loaded state at the end can only
    // come from LoadMREC.
    f.sdk->mrecScript.loadAnswers = {Load::Fail};
    f.StartSdk();
    EXPECT_FALSE(f.ads->IsMrecLoaded());
    SetRemote(RV::MAX_MREC_AD_UNIT_ID, std::string("second-unit"));
    EXPECT_EQ(AdsManager::MrecAdUnitId(), "second-unit");
    f.ads->LoadMREC();
    f.game.RunFrames(2);
    // One creation belongs to the start and one to LoadMREC. The unit id is given at creation, so
    // a changed remote value needs the second one.
    EXPECT_EQ(f.sdk->mrecScript.createCount, 2);
    EXPECT_EQ(f.sdk->mrecScript.adUnitId, "second-unit");
    EXPECT_TRUE(f.ads->IsMrecLoaded());
}
