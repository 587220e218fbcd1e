// The game-drawn native advertisements: the panel fills once loaded, the container steps aside for panels,
// and the billboard moves away while a panel is in front of it.
#include "ads/NativeAds.h"
#include "core/result/UIButtonRevive.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ads/DirectSdkFixture.h"
#include "ui/home/PanelSetting.h"
#include "ui/shop/PanelShop.h"

using RV = EnumRemoteVariable;

// The unit id in this test is empty, so the remote switch is the only thing that differs between
// the two passes. Each pass has a fixture of its own, and the switch is set before Build so the
// panel starts with it.
TEST(NativeAdsPanel, TheContentStaysHiddenUntilTheAdvertisementLoadsThenShowsItsTexts) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "native ads on" : "native ads off");
        DirectSdkFixture f;
        SetRemote(RV::native_ad_on_off, on);
        SetRemote(RV::NATIVE_AD_UNIT_ID, std::string(""));
        Canvas* canvas = Canvas::Create("Ui", 0);
        RectTransform* holder = RectTransform::Create("NativeAds", canvas->transform());
        NativeAdsUI* ui = NativeAdsUI::Build(holder);
        // One frame after Build the content is still hidden in both passes. The two part only over
        // the next three frames, when the scripted load is answered.
        f.game.RunFrames(1);
        EXPECT_FALSE(ui->_content->activeSelf());
        f.game.RunFrames(3);
        // With the switch off no request goes out, and the content stays hidden instead of showing
        // texts that were never filled.
        EXPECT_EQ(f.direct->nativeLoadUnits.size(), on ? 1u : 0u);
        EXPECT_EQ(ui->_content->activeSelf(), on);
        if (on) {
            EXPECT_EQ(ui->_adHeadline->text, "Scripted headline");
            EXPECT_EQ(ui->_adAdvertiser->text, "Scripted advertiser");
            EXPECT_EQ(ui->_adCallToAction->text, "Install");
            EXPECT_TRUE(f.game.log().Contains("NativeAdsUI_AdLoader_OnNativeAdImpression"));
        }
    }
}

TEST(NativeAdsPanel, TheContainerHidesThePanelWhileTheSettingsShopOrReviveOfferIsShown) {
    DirectSdkFixture f;
    GameObject* holder = GameObject::Create("NativeAdsContainer");
    GameObject* ads = GameObject::Create("Ads", holder->transform());
    // The container sits on the parent and switches its child. Its own object stays active, so it
    // can still act on the event that brings the child back.
    holder->AddComponent<NativeAdsUIContainer>()->_ads = ads;
    f.game.RunFrames(1);
    StaticEvent<bool>* panels[] = {&PanelSetting::OnShowHide, &PanelShop::OnShowHide, &UIButtonRevive::OnShowHide};
    for (StaticEvent<bool>* panel : panels) {
        panel->Invoke(true);
        EXPECT_FALSE(ads->activeSelf());
        panel->Invoke(false);
        EXPECT_TRUE(ads->activeSelf());
    }
}

TEST(NativeAdsBillboard, APanelInFrontMovesItAwayAndItReturnsASecondAfterTheLastOneGoes) {
    DirectSdkFixture f;
    // Five seconds is shorter than the six-second run below, so a refresh falls due while the
    // panel is open.
    SetRemote(RV::time_refresh_native_ads, int64_t{5});
    GameObject* board = GameObject::Create("Billboard");
    board->transform()->SetPosition({2, 1, 3});
    NativeAdsBillboard* billboard = board->AddComponent<NativeAdsBillboard>();
    GameObject* panel = GameObject::Create("PanelShop");
    panel->SetActive(false);
    billboard->_nativeAdsBillboardClickCheckers = {panel->AddComponent<NativeAdsBillboardClickChecker>()};
    f.game.RunFrames(3);
    EXPECT_EQ(f.direct->nativeLoadUnits.size(), 1u);
    EXPECT_TRUE(billboard->nativeAdLoaded);

    // No frame runs between SetActive and the check, so the move happens inside the call. Only z
    // changes, by kAwayDistance.
    panel->SetActive(true);
    EXPECT_EQ(board->transform()->position(), Vector3(2, 1, 3 + NativeAdsBillboard::kAwayDistance));
    EXPECT_FALSE(billboard->isEnableClick());
    f.game.RunFor(6.0);
    EXPECT_EQ(f.direct->nativeLoadUnits.size(), 1u) << "no request while clicks are off";

    panel->SetActive(false);
    // Closing starts a one-second wait and reopening cancels it. The first check comes 0.7 s after
    // the second close but 1.2 s after the first, so a surviving first wait would already have
    // moved the board back. Another 0.5 s makes 1.2 s since the second close.
    f.game.RunFor(0.5);
    panel->SetActive(true);  // back within the second: it stays away
    panel->SetActive(false);
    f.game.RunFor(0.7);
    EXPECT_NE(board->transform()->position(), Vector3(2, 1, 3));
    f.game.RunFor(0.5);
    EXPECT_EQ(board->transform()->position(), Vector3(2, 1, 3));
    EXPECT_TRUE(billboard->isEnableClick());
}
