// The drawn house advertisements: each format's card and "Test advertisement" label reach the frame's draw
// list where the format belongs; full-screen shows count down, close where the format allows, and a
// rewarded one closed early pays nothing; one drawing under a display checks the card in the pixels.
#include "engine/core/Camera.h"
#include "engine/core/DrawLists.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"
#include "platform/ads/DesktopHouseAdPresenter.h"
#include "platform/ads/DesktopMediationAds.h"
#include "tests/ads/AdsTestFixture.h"

#include <cmath>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The tolerance of 0.01 is about two and a half steps of an 8-bit channel. Alpha is compared too,
// so a translucent veil does not pass for an opaque card of the same colour.
bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f &&
           std::abs(a.a - b.a) < 0.01f;
}

// Takes the smallest and largest coordinates of the corners, so their order does not matter:
// corners (10, 50), (10, 0), (40, 0), (40, 50) give the rectangle from (10, 0) to (40, 50).
Rect QuadRect(const OverlayQuad& q) {
    Vector2 lo = q.corners[0], hi = q.corners[0];
    for (const Vector2& c : q.corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMax(lo, hi);
}

// Position and size may each differ by less than one pixel, which absorbs rounding in the layout.
bool SameRect(const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1 && std::abs(a.width - b.width) < 1 &&
           std::abs(a.height - b.height) < 1;
}

/// A flat quad of `colour` covering exactly `where` in this frame's list.
bool HasCard(const Color& colour, const Rect& where) {
    // Glyphs are alpha-only quads and images carry a texture; both are skipped so that only a
    // plain filled rectangle counts.
    for (const OverlayQuad& q : FrameDrawLists::overlay.quads)
        if (!q.alphaOnly && !q.texture && Near(q.color, colour) && SameRect(QuadRect(q), where)) return true;
    return false;
}

/// Glyphs of `colour` whose centres lie inside `where`.
int GlyphsIn(const Color& colour, const Rect& where) {
    int n = 0;
    // Judged by its centre, a glyph that overhangs the edge a little still counts as inside.
    for (const OverlayQuad& q : FrameDrawLists::overlay.quads)
        if (q.alphaOnly && Near(q.color, colour) && where.Contains(QuadRect(q).center())) ++n;
    return n;
}

// A missing object gives an empty rectangle, so the comparisons that follow fail without a null
// access.
Rect ScreenRectOf(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    return g ? g->GetComponent<RectTransform>()->screenRect() : Rect{};
}

// `child` may be a path such as "Tag/Label". A missing object, child or component gives null,
// which callers check before reading the text when absence is possible.
const Text* TextUnder(const std::string& object, const std::string& child) {
    GameObject* g = GameObject::Find(object);
    Transform* t = g ? g->transform()->Find(child) : nullptr;
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

// An engine with the drawn presenter and the desktop mediation, both full-screen formats already
// loaded. Banners and rectangles are left to each test to create.
struct DrawnAds {
    // Declared first and so destroyed last of the members. The two pointers below do not own what
    // they point to.
    HeadlessEngine game;
    DesktopMediationAds* sdk = nullptr;
    DesktopHouseAdPresenter* presenter = nullptr;

    explicit DrawnAds(double interstitialSeconds = 2, double rewardedSeconds = 4) {
        Screen::width = 540;
        Screen::height = 960;
        Screen::dpi = 160;
        EventSystem::Get();
        // The overlay goes in before mediation is installed and initialised, so start and loads
        // already run with zero delay. The two durations are spliced into the JSON so that each
        // test can choose its countdown.
        EXPECT_TRUE(Settings::LoadOverlayText(
            R"({"ads": {"initSeconds": 0, "testAds": {"interstitial": {"latencySeconds": 0},
                "rewarded": {"latencySeconds": 0}, "banner": {"latencySeconds": 0},
                "mrec": {"latencySeconds": 0}}, "houseAds": {"interstitialSeconds": )" +
                std::to_string(interstitialSeconds) + R"(, "rewardedSeconds": )" +
                std::to_string(rewardedSeconds) + "}}}",
            "the test's settings"));
        presenter = AdServices::InstallPresenter(std::make_unique<DesktopHouseAdPresenter>());
        sdk = AdServices::InstallMediation(std::make_unique<DesktopMediationAds>());
        sdk->InitializeSdk();
        // Waits at most 2 s for the start, because loads are requested right after it.
        game.RunUntil([&] { return sdk->IsInitialized(); }, 2, "the house ads to start");
        sdk->LoadInterstitial("unit");
        sdk->LoadRewarded("unit");
        // With zero latency both loads have answered after these frames, so a test may show at
        // once.
        game.RunFrames(2);
    }
    const HouseAdLook& look() const { return presenter->look(); }
    HouseAdLayer* layer() const { return presenter->layer(); }
    // The screen in pixels with the origin at the bottom left, matching the 540 by 960 set in the
    // constructor.
    const Rect screen() const { return {0, 0, 540, 960}; }
};

}  // namespace

// Runs a table of formats. The full-screen ones are checked for card, veil and tag; the views for
// card and label, and for their exact place.
TEST(HouseAdDrawing, EachFormatDrawsItsCardAndLabelWhereItBelongs) {
    struct Case {
        const char* name;
        std::function<void(DesktopMediationAds&)> show;
        /// The card object and the colour it is painted.
        const char* card;
        bool fullScreen;
        /// Where the card must lie, when the format fixes it.
        std::function<Rect()> expected;
    };
    const Case cases[] = {
        {"interstitial", [](DesktopMediationAds& s) { s.ShowInterstitial("unit", "PanelWin_ClaimDefault"); },
         "Card", true, nullptr},
        {"rewarded", [](DesktopMediationAds& s) { s.ShowRewarded("unit", "Shop_GetMoreMoney"); }, "Card",
         true, nullptr},
        {"banner",
         [](DesktopMediationAds& s) {
             // The view is created at its position first; showing it is a separate step.
             s.CreateBanner("unit", AdViewPosition::BottomCenter);
             s.ShowBanner("unit");
         },
         "HouseAdBanner", false,
         [] {
             // A strip 50 dp high across the full 540 pixel width. It sits at y 0 because y counts
             // upward from the bottom edge.
             return Rect{0, 0, 540, 50};
         }},
        {"medium rectangle where its caller put it",
         [](DesktopMediationAds& s) {
             s.CreateMRec("unit", AdViewPosition::Centered);
             s.UpdateMRecPosition("unit", 20, 100);  // top-left corner, dp from the screen's top-left
             s.ShowMRec("unit");
         },
         "HouseAdMRec", false,
         [] {
             // The caller's y runs down from the top and the rectangle's runs up from the bottom:
             // 960 - 100 - 250 puts the lower edge at 610.
             return Rect{20, 960 - 100 - 250, 300, 250};
         }},
        {"medium rectangle centred by default",
         [](DesktopMediationAds& s) {
             s.CreateMRec("unit", AdViewPosition::Centered);
             s.ShowMRec("unit");
         },
         "HouseAdMRec", false,
         [] {
             // Centred by halves of the free space: (540 - 300) / 2 = 120 across and (960 - 250) /
             // 2 = 355 up.
             return Rect{120, 355, 300, 250};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case, so a card left by one format cannot satisfy the check of
        // the next.
        DrawnAds ads;
        c.show(*ads.sdk);
        ads.game.RunFrames(2);
        const HouseAdLook& look = ads.look();
        const Rect card = ScreenRectOf(c.card);
        // The full-screen cases leave this null, since their format does not fix the card's place
        // here.
        if (c.expected) {
            EXPECT_TRUE(SameRect(card, c.expected()));
        }
        // Full-screen cards and views are painted in different colours of the look.
        EXPECT_TRUE(HasCard(c.fullScreen ? look.card : look.view, card)) << "the card in the draw list";
        if (c.fullScreen) {
            EXPECT_TRUE(HasCard(look.veil, ads.screen())) << "the backdrop covers the screen";
            // "Test advertisement" has 17 letters, so more than ten glyphs shows that the text is
            // really drawn while leaving some slack.
            EXPECT_GT(GlyphsIn(look.tagText, ScreenRectOf("Tag")), 10) << "\"Test advertisement\"";
            const Text* tag = TextUnder("HouseAdFullScreen", "Tag/Label");
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->text, "Test advertisement");
        } else {
            EXPECT_GT(GlyphsIn(look.viewText, card), 10) << "the label on the card";
            const Text* label = TextUnder(c.card, "Label");
            ASSERT_NE(label, nullptr);
            // Only the start is compared, so a view's label may go on after these words.
            EXPECT_EQ(label->text.rfind("Test advertisement", 0), 0u) << label->text;
        }
    }
}

TEST(HouseAdDrawing, AHiddenOrUnfilledViewDrawsNothing) {
    DrawnAds ads;
    // A second overlay on top of the one from the constructor: with a fill rate of 0 each banner
    // load comes back empty.
    ASSERT_TRUE(Settings::LoadOverlayText(
        R"({"ads": {"testAds": {"banner": {"fillRate": 0, "latencySeconds": 0}, "mrec": {"latencySeconds": 0}}}})",
        "no banner fill"));
    ads.sdk->CreateBanner("unit", AdViewPosition::BottomCenter);
    ads.sdk->ShowBanner("unit");
    ads.game.RunFrames(2);
    EXPECT_FALSE(GameObject::Find("HouseAdBanner")) << "nothing loaded, nothing shown";
    ads.sdk->CreateMRec("unit", AdViewPosition::Centered);
    ads.sdk->ShowMRec("unit");
    ads.game.RunFrames(2);
    // The rectangle has to be seen first; otherwise its absence after the hide would prove
    // nothing.
    ASSERT_TRUE(GameObject::Find("HouseAdMRec"));
    ads.sdk->HideMRec("unit");
    ads.game.RunFrames(2);
    EXPECT_FALSE(GameObject::Find("HouseAdMRec"));
    // Beyond the missing object, no quad in the view colour may remain in the current frame's
    // list.
    for (const OverlayQuad& q : FrameDrawLists::overlay.quads)
        EXPECT_FALSE(Near(q.color, ads.look().view));
}

TEST(HouseAdDrawing, AnInterstitialCountsDownThenOffersItsCloseAndEndsWhenClosed) {
    DrawnAds ads(/*interstitialSeconds=*/2);
    CallCounter hidden;
    // Declared after `ads`, so it is destroyed first, while the SDK whose events it holds still
    // exists.
    ConnectionList c;
    c += ads.sdk->interstitial.onAdHidden.Connect([&](const MediationAdInfo&) { hidden.fn()(); });
    ads.sdk->ShowInterstitial("unit", "PanelLose_Retry");
    ads.game.RunFrames(2);
    // The pointer is kept across the countdown, so the same text object has to be updated in
    // place.
    const Text* countdown = TextUnder("HouseAdFullScreen", "Countdown");
    ASSERT_NE(countdown, nullptr);
    // Remaining time is rounded up: two frames into a 2 s show a little under 2 s is left, and it
    // still reads 2.
    EXPECT_EQ(countdown->text, "Close in 2");
    // A press reports false when there is no such button to press.
    EXPECT_FALSE(InputInjector::Get().PressButton("HouseAdClose")) << "no close button yet";
    ads.game.RunFor(1.0);
    EXPECT_EQ(countdown->text, "Close in 1");
    // Together with the earlier wait this passes the 2 s countdown, after which the close button
    // appears.
    ads.game.RunFor(1.1);
    EXPECT_TRUE(ads.layer()->closable());
    // The end of the countdown does not itself end the show; the hidden event comes from the press
    // below.
    EXPECT_EQ(hidden(), 0) << "it waits for the player";
    ASSERT_TRUE(InputInjector::Get().PressButton("HouseAdClose"));
    ads.game.RunFrames(3);
    EXPECT_EQ(hidden(), 1);
    EXPECT_FALSE(ads.layer()->fullScreenShowing());
    EXPECT_FALSE(GameObject::Find("HouseAdFullScreen"));
}

TEST(HouseAdDrawing, ARewardedOneClosedEarlyPaysNothingAndOneWatchedOutPaysThenClosesUnattended) {
    for (bool early : {true, false}) {
        SCOPED_TRACE(early ? "closed early" : "watched out");
        DrawnAds ads(2, /*rewardedSeconds=*/3);
        // Both events go into one list, so their order is checked along with their number.
        std::vector<std::string> seen;
        ConnectionList c;
        c += ads.sdk->rewarded.onAdReceivedReward.Connect(
            [&](const MediationReward&, const MediationAdInfo&) { seen.push_back("reward"); });
        c += ads.sdk->rewarded.onAdHidden.Connect([&](const MediationAdInfo&) { seen.push_back("hidden"); });
        ads.sdk->ShowRewarded("unit", "PanelRevive_Accept");
        ads.game.RunFrames(2);
        EXPECT_EQ(TextUnder("HouseAdFullScreen", "Countdown")->text, "Reward in 3");
        ASSERT_TRUE(GameObject::Find("Forfeit")) << "the player is told what closing now costs";
        if (early) {
            // One of the three seconds has passed. Unlike an interstitial, a rewarded show can
            // already be closed here, at the price of the reward.
            ads.game.RunFor(1.0);
            ASSERT_TRUE(InputInjector::Get().PressButton("HouseAdClose"));
            ads.game.RunFrames(3);
            EXPECT_EQ(seen, std::vector<std::string>{"hidden"});
            // This runs well beyond the moment the reward would have been due, to catch a timer
            // left running by the closed show.
            ads.game.RunFor(5);
            EXPECT_EQ(seen, std::vector<std::string>{"hidden"}) << "and nothing later";
        } else {
            // Just past the 3 s countdown: the reward is paid at that point, while the show is
            // still open.
            ads.game.RunFor(3.1);
            EXPECT_EQ(seen, std::vector<std::string>{"reward"});
            EXPECT_EQ(TextUnder("HouseAdFullScreen", "Countdown")->text, "Reward earned");
            // Nobody presses the button, so the show closes itself after the unattended time, and
            // only then is it reported hidden.
            ads.game.RunFor(ads.look().unattendedCloseSeconds + 0.1);
            EXPECT_EQ(seen, (std::vector<std::string>{"reward", "hidden"}));
        }
    }
}

TEST(HouseAdDrawing, TheCardShowsInThePixelsAboveTheScreens) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver and D-Bus (opened by the window) keep allocations until the process ends.
    __lsan::ScopedDisabler driverAllocations;
#endif
    HeadlessEngine game;
    Screen::width = 540;
    Screen::height = 960;
    WindowConfig config;
    // The window is opened hidden; the test reads the rendered frame back and never needs it on
    // screen.
    config.visible = false;
    config.vsync = false;
    auto window = Window::Open(config);
    // Without a display no window can be opened, so the test is skipped and not failed.
    if (!window) GTEST_SKIP() << "No display for a window: run the drawing tests under xvfb-run";
    auto created = Renderer::Create(std::move(window));
    ASSERT_TRUE(created);
    // This has to be set before the next lines move `created` into the engine, after which it is
    // null.
    created->present = false;
    Renderer* renderer = game.engine().AddModule(std::move(created));
    EventSystem::Get();
    auto* presenter = AdServices::InstallPresenter(std::make_unique<DesktopHouseAdPresenter>());
    bool closed = false;
    // The presenter is called directly, without a mediation SDK: the format, the placement and a 2
    // s countdown, with a callback for the close.
    presenter->ShowInterstitial({AdFormat::Interstitial, "PanelWin_ClaimDefault", 2}, [&] { closed = true; });
    // A medium rectangle is shown together with the interstitial, so the card is drawn with
    // another advertisement on screen.
    HouseAdView mrec;
    mrec.format = AdFormat::Mrec;
    mrec.visible = true;
    mrec.position = AdViewPosition::BottomCenter;
    presenter->UpdateView(mrec);
    // Requested before the frames run, so one of them can be captured. Without the variable no
    // file is written.
    if (const char* dir = std::getenv("RECESS_ADS_PNG"))
        renderer->RequestScreenshot(std::string(dir) + "/house_ad_interstitial.png");
    game.RunFrames(2);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(renderer->ReadPixels(pixels));
    // Four bytes per pixel, row after row, with y taken as the row and no flip. In a frame 540
    // wide, the point (10, 2) starts at byte (2 * 540 + 10) * 4 = 4360. Alpha is ignored and set
    // to 1.
    auto at = [&](Vector2 p) {
        const uint8_t* px = &pixels[(static_cast<size_t>(p.y) * static_cast<size_t>(renderer->frameWidth()) +
                                     static_cast<size_t>(p.x)) *
                                    4];
        return Color{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
    };
    const Color card = presenter->look().card;
    const Rect r = ScreenRectOf("Card");
    // Sampled 6 pixels inside the left edge at mid-height, a spot meant to show bare card without
    // text.
    const Color seen = at({r.x + 6, r.center().y});
    // The largest difference of the three channels must stay under 0.05, about 13 steps of 255.
    EXPECT_LT(std::max({std::abs(seen.r - card.r), std::abs(seen.g - card.g), std::abs(seen.b - card.b)}),
              0.05f)
        << "card colour at its left edge: " << seen.r << ", " << seen.g << ", " << seen.b;
    // Only two frames have run, so the show must still be open.
    EXPECT_FALSE(closed);

    // With RECESS_ADS_PNG, the other formats too, to look at: the banner strip alone, then a rewarded show.
    if (const char* dir = std::getenv("RECESS_ADS_PNG")) {
        // The countdown, the unattended wait and a small margin, so the interstitial has gone
        // before the banner is captured.
        game.RunFor(2 + presenter->look().unattendedCloseSeconds + 0.1);
        EXPECT_TRUE(closed) << "an unattended interstitial closes itself";
        // Views are passed as whole states: changing the flag and sending the same view again
        // takes the rectangle down.
        mrec.visible = false;
        presenter->UpdateView(mrec);
        HouseAdView banner;
        banner.visible = true;
        presenter->UpdateView(banner);
        renderer->RequestScreenshot(std::string(dir) + "/house_ad_banner.png");
        game.RunFrames(1);
        // Both callbacks may be null. This show is only for the picture and is not run to its end.
        presenter->ShowRewarded({AdFormat::Rewarded, "Shop_GetMoreMoney", 5}, nullptr, nullptr);
        renderer->RequestScreenshot(std::string(dir) + "/house_ad_rewarded.png");
        game.RunFrames(2);
    }
}

// The shipped look must load without a warning. Then each bad value falls back on its own, without
// discarding the good ones beside it.
TEST(HouseAdLook, TheShippedLookReadsCleanlyAndBadValuesKeepTheirDefaultsWithAWarning) {
    HeadlessEngine game;
    const HouseAdLook shipped = HouseAdLook::Load();
    EXPECT_EQ(shipped.label, "Test advertisement");
    EXPECT_FALSE(game.log().Contains(LogLevel::Warning, "house_ads.json")) << "the shipped file is clean";

    // One bad value of each kind: a number for a text, a size below the minimum, a negative time,
    // a colour given as a word, and an 80-character text.
    const HouseAdLook bad =
        HouseAdLook::FromJson(Json::parse(R"({"label": 7, "closeSize": 40, "unattendedCloseSeconds": -1,
                        "colors": {"card": "blue"}, "titles": {"rewarded": "Watch me"},
                        "rewardIn": ")" + std::string(80, 'x') +
                                          R"("})"),
                              "bad.json");
    // Built without any file, so the comparison is with the built-in defaults and not with the
    // shipped look.
    const HouseAdLook defaults;
    EXPECT_EQ(bad.label, defaults.label);
    EXPECT_FLOAT_EQ(bad.closeSize, defaults.closeSize) << "a close button is never under 60 dp";
    EXPECT_FLOAT_EQ(bad.unattendedCloseSeconds, defaults.unattendedCloseSeconds);
    EXPECT_TRUE(Near(bad.card, defaults.card));
    EXPECT_EQ(bad.rewardIn, defaults.rewardIn) << "texts are bounded";
    EXPECT_EQ(bad.Title(AdFormat::Rewarded), "Watch me") << "a good value next to bad ones is taken";
    // Each rejected value has to be named by its key in a warning, so whoever edits the file can
    // find it.
    for (const char* key : {"'label'", "'closeSize'", "'unattendedCloseSeconds'", "'card'", "'rewardIn'"})
        EXPECT_TRUE(game.log().Contains(LogLevel::Warning, key)) << key;
    // A list in place of an object at the top still gives a usable look with the default label.
    EXPECT_EQ(HouseAdLook::FromJson(Json::array(), "list.json").label, defaults.label);
}
