// The native banner's overlay calls and events, its request loop, and the lobby's rotating MREC.
#include "ads/MrecBannerController.h"
#include "ads/NativeBannerController.h"
#include "core/GameMaster.h"
#include "ui/shop/PanelShop.h"
#include "liveops/AttributionManager.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/ScriptedAnalytics.h"
#include "tests/ads/DirectSdkFixture.h"

using RV = EnumRemoteVariable;

namespace {

// Puts the native banner and the MREC controller on one object over a recording overlay. The
// overlay is installed in the initialiser list, before either controller exists, so their start-up
// calls are recorded too. Ownership passes to AdServices and the pointers here only observe.
struct NativeFixture : DirectSdkFixture {
    explicit NativeFixture(AdsFixtureOptions options = {})
        : DirectSdkFixture(options), overlay(AdServices::InstallOverlay(std::make_unique<ScriptedNativeOverlay>())) {
        GameObject* holder = GameObject::Create("Native");
        native = holder->AddComponent<NativeBannerController>();
        GameObject* view = GameObject::Create("NativeBannerView", holder->transform());
        // The view is switched off before its component is added, so no advertisement is requested
        // until a test shows the banner.
        view->SetActive(false);
        native->nativeBannerView = view->AddComponent<NativeBannerAdView>();
        mrec = holder->AddComponent<MrecBannerController>();
        game.RunFrames(1);
    }
    // Counts from the installation of the overlay, so calls made during the fixture's own first
    // frame are included.
    int Count(const std::string& method) const {
        const auto m = overlay->Methods();
        return static_cast<int>(std::count(m.begin(), m.end(), method));
    }
    // Searches from the newest call back, so the later of a show and a hide wins. An empty result
    // means neither was made. The tests read this as whether the native banner is up.
    std::string LastShowHide() const {
        for (auto it = overlay->calls.rbegin(); it != overlay->calls.rend(); ++it)
            if (it->method == "showNativeAd" || it->method == "hideNativeAd") return it->method;
        return "";
    }
    bool Logged(const std::string& event) const {
        for (const auto& e : services.analytics->events())
            if (e.name == event) return true;
        return false;
    }
    ScriptedNativeOverlay* overlay;
    NativeBannerController* native = nullptr;
    MrecBannerController* mrec = nullptr;
};

}  // namespace

TEST(NativeBanner, TheOverlayCallsComeInOrderWithTheirArgumentsUnchanged) {
    NativeFixture f;
    // Set after the first "initialize": a fetch passes the new values on.
    SetRemote(RV::banner_native_time_capping_json, std::string(R"({"lobby": [30, 60]})"));
    // A value that is not JSON must reach the overlay as it stands, which shows that the
    // controller neither parses nor reformats it.
    SetRemote(RV::banner_native_size_json, std::string("not json at all"));
    SetRemote(RV::BANNER_NATIVE_AD_UNIT_ID, std::string("remote-native-unit"));
    RemoteConfigControl::OnFetchDone.Invoke();
    // The view makes its request in the frames that follow, which is why "showNativeAd" comes
    // before "loadNativeAd" in the expected list. Hiding before those frames would leave the
    // request out.
    f.native->ShowNativeBanner();
    f.game.RunFrames(2);
    f.native->HideNativeBanner();
    AttributionManager::OnAttributionDataProcessed.Invoke("some_network", false);

    EXPECT_EQ(f.overlay->Methods(), (std::vector<std::string>{"setupLayout", "initialize", "initialize",
                                                               "showNativeAd", "loadNativeAd", "hideNativeAd",
                                                               "setAttributionData"}));
    // The indices follow the list above: 0 is the layout, 2 the "initialize" caused by the fetch,
    // 4 the load and 6 the attribution data. Adding a call to the sequence shifts them.
    const auto& c = f.overlay->calls;
    EXPECT_EQ(c[0].args, Json::parse(R"(["currentActivity", true, 1.0])"));
    // Built as an array because the last two arguments are strings that hold text. Comparing with
    // a parsed object would accept a value that had been decoded on the way.
    EXPECT_EQ(c[2].args, (Json::array({"currentActivity", true, 300, R"({"lobby": [30, 60]})", "not json at all"})));
    // The JSON comparison treats 300 and 300.0 as equal, so the integer type needs a check of its
    // own.
    EXPECT_TRUE(c[2].args[2].is_number_integer());
    EXPECT_EQ(c[4].args, Json::parse(R"(["currentActivity", "remote-native-unit"])"));
    EXPECT_EQ(c[6].args, Json::parse(R"(["currentActivity", "some_network", false])"));
    EXPECT_TRUE(f.Logged("ad_banner_request"));
}

TEST(NativeBanner, OverlayEventTextsAreOutsideInput) {
    struct Case {
        const char* text;
        bool parseError;
        const char* event;  // analytics event expected, "" for none
        double revenue;     // expected revenue in EUR; 0 for none
    };
    // There are three outcomes: an error in the log, silence, or one analytics event. A field of
    // the wrong type or a number beyond a signed 64-bit integer is an error, while a paid event
    // without its amount or currency, or an unknown event name, is passed over quietly. Amounts
    // are in millionths, so 1500000 becomes 1.5.
    const Case cases[] = {
        {"not json", true, "", 0},
        {"[1, 2]", true, "", 0},
        {R"({"eventName": 5})", true, "", 0},
        {R"({"eventName": "PaidEvent", "valueMicros": "100", "currencyCode": "EUR"})", true, "", 0},
        {R"({"eventName": "PaidEvent", "valueMicros": 1.5e30, "currencyCode": "EUR"})", true, "", 0},
        {R"({"eventName": "PaidEvent", "valueMicros": 18446744073709551615, "currencyCode": "EUR"})", true, "", 0},
        {R"({"eventName": "PaidEvent", "currencyCode": "EUR"})", false, "", 0},
        {R"({"eventName": "PaidEvent", "valueMicros": 1500000})", false, "", 0},
        {R"({"eventName": "SomethingElse"})", false, "", 0},
        {R"({"eventName": "AdLoaded"})", false, "ad_banner_loaded", 0},
        {R"({"eventName": "AdClicked", "errorCode": 0, "message": null})", false, "ad_banner_clicked", 0},
        {R"({"eventName": "AdImpression"})", false, "ad_banner_impression", 0},
        {R"({"eventName": "PaidEvent", "valueMicros": 1500000, "currencyCode": "EUR", "precisionType": 2})",
         false, "ad_impression", 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NativeFixture f;
        // Clears what start-up reported, so that events[0] can only come from the text sent below.
        // Revenues are compared with a count taken beforehand.
        f.ClearReports();
        f.game.log().Clear();
        const size_t revenuesBefore = f.services.attribution->revenues().size();
        f.overlay->Send(c.text);
        // Compares the presence of the error with the flag, so an error logged for a good text
        // fails as well as one missing for a bad text.
        EXPECT_EQ(f.game.log().Contains(LogLevel::Error, "[NativeBannerController] Failed to parse ad event JSON: "),
                  c.parseError);
        const auto& events = f.services.analytics->events();
        if (*c.event) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].name, c.event);
        } else {
            EXPECT_TRUE(events.empty());
        }
        const auto& revenues = f.services.attribution->revenues();
        if (c.revenue > 0) {
            ASSERT_EQ(revenues.size(), revenuesBefore + 1);
            EXPECT_EQ(revenues.back().revenue, c.revenue);
            EXPECT_EQ(revenues.back().currency, "EUR");
            // The amount is expected as the fourth parameter and as a double; std::get throws if
            // it is stored as another type, for example as text. The value 1.5 is exact in binary,
            // so plain equality is enough.
            EXPECT_EQ(std::get<double>(events[0].params[3].value), c.revenue);
            EXPECT_EQ(events[0].Param("currency"), "EUR");
            EXPECT_EQ(events[0].Param("precision"), "PUBLISHER_PROVIDED");
        } else {
            EXPECT_EQ(revenues.size(), revenuesBefore);
        }
    }
}

TEST(NativeBanner, AViewReEnabledTenSecondsAfterItsLastRequestWaitsTheRestOfTheRefresh) {
    NativeFixture f;
    SetRemote(RV::banner_native_refresh_time, int64_t{30});
    // The fixture has already run its first frame, so the new refresh time is handed to the
    // controller explicitly.
    f.native->UpdateNativeBannerSettings();
    f.native->ShowNativeBanner();
    f.game.RunFrames(1);
    EXPECT_EQ(f.Count("loadNativeAd"), 1) << "never requested: at once";
    // The request is made at about 0 s and the view is hidden and shown again at 10 s. The check
    // at 29 s still finds one request and the check at 31 s finds two. A wait restarted in full
    // would end at 40 s, and a view that forgot its last request would load at 10 s.
    f.game.RunFor(10.0);
    f.native->HideNativeBanner();
    f.native->ShowNativeBanner();
    f.game.RunFor(19.0);
    EXPECT_EQ(f.Count("loadNativeAd"), 1);
    f.game.RunFor(2.0);
    EXPECT_EQ(f.Count("loadNativeAd"), 2) << "20 s after re-enabling";
}

TEST(LobbyMrec, APaidUserWithThePaidSwitchOffSeesOnlyTheNativeBanner) {
    NativeFixture f;
    // The two switches are set to opposite values, so reading the organic one for a paid user
    // would make the MREC appear.
    AttributionManager::SetIsUserOrganic(false);
    SetRemote(RV::mrec_banner_on_off_user_paid, false);
    SetRemote(RV::mrec_banner_on_off_user_organic, true);
    // Without a loaded MREC the checks below would pass for the wrong reason.
    ASSERT_TRUE(f.ads->IsMrecLoaded());
    f.mrec->ShowBanner();
    // Looks every five seconds over half a minute, because a single check at the end could miss an
    // MREC that had come and gone.
    for (int step = 0; step < 6; ++step) {
        f.game.RunFor(5.0);
        EXPECT_FALSE(f.sdk->mrecScript.visible) << "at " << (step + 1) * 5 << " s";
    }
    EXPECT_EQ(f.LastShowHide(), "showNativeAd");
}

TEST(LobbyMrec, TheMrecAlternatesWithTheNativeBannerAndIsLoadedWhenMissing) {
    // The SDK is started by hand so that the silent answer is in place before the first MREC load.
    // Otherwise that load could be filled and the missing case would not arise.
    NativeFixture f({.startSdk = false});
    f.sdk->mrecScript.defaultLoadAnswer = ScriptedMediationAds::LoadAnswer::Silent;
    f.StartSdk();
    // A round lasts 20 s and the MREC stays for 15 s of it, which leaves 5 s for the native
    // banner.
    SetRemote(RV::time_refresh_mrec_banner, int64_t{20});
    SetRemote(RV::time_auto_close_mrec_banner, int64_t{15});
    ASSERT_FALSE(f.ads->IsMrecLoaded());
    const int creates = f.sdk->mrecScript.createCount;
    f.mrec->ShowBanner();
    EXPECT_EQ(f.sdk->mrecScript.createCount, creates + 1) << "not loaded: a load is requested";
    EXPECT_FALSE(f.sdk->mrecScript.visible);
    EXPECT_EQ(f.LastShowHide(), "showNativeAd") << "the native banner stays";
    // The load finishes now, but the MREC waits for its round. It opens at about 20 s, closes at
    // 35 s and opens again at 40 s; the checks at 20.5, 35.5 and 40.5 s fall half a second after
    // each change.
    f.sdk->FinishLoad(AdFormat::Mrec, true);
    f.game.RunFor(20.5);
    EXPECT_TRUE(f.sdk->mrecScript.visible) << "shown at the next round";
    EXPECT_EQ(f.sdk->mrecScript.position, AdViewPosition::BottomCenter);
    EXPECT_EQ(f.LastShowHide(), "hideNativeAd");
    f.game.RunFor(15.0);
    EXPECT_FALSE(f.sdk->mrecScript.visible) << "auto-closed";
    EXPECT_EQ(f.LastShowHide(), "showNativeAd");
    f.game.RunFor(5.0);
    EXPECT_TRUE(f.sdk->mrecScript.visible) << "and back at the round after";
    // Hiding takes down both banners, not just the one in front, so the native banner does not
    // come up in place of the MREC.
    f.mrec->HideBanner();
    EXPECT_FALSE(f.sdk->mrecScript.visible);
    EXPECT_EQ(f.LastShowHide(), "hideNativeAd");
}

TEST(LobbyMrec, TheZoneReservesTheMrecAndAHundredAndFiftyUnits) {
    // Both rows come to 500 for the MREC plus 150. A first argument of 2 with equal second and
    // third gives the same doubling of the MREC's 250 as a first argument of 1 with the second
    // twice the third.
    EXPECT_FLOAT_EQ(MrecBannerController::ZoneHeight(2.0f, 960, 960), 650);
    EXPECT_FLOAT_EQ(MrecBannerController::ZoneHeight(1.0f, 1920, 960), 650);
}

TEST(NativeBanner, NothingIsRequestedBeforeTheDirectSdkHasStarted) {
    // Assembled by hand because this test needs an AdmobManager that has not been initialised
    // while the banner is already shown.
    HeadlessEngine game;
    ScriptedServices::Install();
    auto* overlay = AdServices::InstallOverlay(std::make_unique<ScriptedNativeOverlay>());
    GameObject* holder = GameObject::Create("Native");
    AdmobManager* admob = holder->AddComponent<AdmobManager>();
    auto* native = holder->AddComponent<NativeBannerController>();
    GameObject* view = GameObject::Create("NativeBannerView", holder->transform());
    view->SetActive(false);
    native->nativeBannerView = view->AddComponent<NativeBannerAdView>();
    game.RunFrames(1);
    native->ShowNativeBanner();
    game.RunFor(5.0);
    // Reads the overlay's calls afresh each time, so the same lambda serves before and after the
    // start.
    const auto loads = [&] {
        const auto m = overlay->Methods();
        return std::count(m.begin(), m.end(), "loadNativeAd");
    };
    EXPECT_EQ(loads(), 0);
    // The banner is not shown a second time: the request held back for five seconds goes out by
    // itself within two frames. Exactly one is expected, so the waiting time must not build up a
    // backlog.
    admob->Init();
    game.RunFrames(2);
    EXPECT_EQ(loads(), 1);
}

TEST(LobbyMrec, ItFollowsTheGameFromTheLobbyIntoPlayAndTheResult) {
    NativeFixture f;
    GameMaster* gm = GameObject::Create("GameMaster")->AddComponent<GameMaster>();
    // Each change of game state is followed by half a second, within which the controller has to
    // notice it.
    f.game.RunFor(0.5);
    ASSERT_EQ(gm->TypeStateGame, TypeStateGame::Lobby);
    EXPECT_TRUE(f.mrec->isShow());
    EXPECT_TRUE(f.sdk->mrecScript.visible) << "the lobby shows the MREC";
    gm->TypeStateGame = TypeStateGame::Playing;
    f.game.RunFor(0.5);
    EXPECT_FALSE(f.sdk->mrecScript.visible);
    EXPECT_EQ(f.LastShowHide(), "showNativeAd") << "play keeps the native banner as the small one";
    // Play only takes the MREC away, while the result takes the native banner away too.
    gm->TypeStateGame = TypeStateGame::GameWin;
    f.game.RunFor(0.5);
    EXPECT_FALSE(f.mrec->isShow());
    EXPECT_EQ(f.LastShowHide(), "hideNativeAd");
    // The game is still in the GameWin state and no frame runs before the check, so the shop's
    // event alone brings the MREC back at once.
    PanelShop::OnShowHide.Invoke(true);
    EXPECT_TRUE(f.sdk->mrecScript.visible) << "the shop shows it again";
}
