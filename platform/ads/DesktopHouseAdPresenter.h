// The desktop's drawn house test advertisements: full-screen shows with a countdown and a close button, the
// banner strip and the medium-rectangle card, each marked "Test advertisement".
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/ads/HouseAdPresenter.h"

#include <functional>
#include <map>
#include <string>

class GameObject;
class HouseAdLayer;
class RectTransform;
class Text;

/// The look and words of the house advertisements, from assets/ui/house_ads.json. Sizes in dp.
struct HouseAdLook {
    std::string label = "Test advertisement";
    std::map<AdFormat, std::string> titles{{AdFormat::Interstitial, "Interstitial"},
                                           {AdFormat::Rewarded, "Rewarded"},
                                           {AdFormat::Banner, "Banner"},
                                           {AdFormat::Mrec, "MREC"},
                                           {AdFormat::AppOpen, "App open"},
                                           {AdFormat::Native, "Native"}};
    /// "{}" takes the whole seconds left.
    std::string closesIn = "Close in {}";
    std::string rewardIn = "Reward in {}";
    std::string rewardEarned = "Reward earned";
    std::string rewardForfeit = "Closing now gives no reward";
    /// Put before the title of a show the direct SDK serves in place of the mediation one.
    std::string backfill = "Back-fill";
    std::string collapsibleBanner = "Collapsible banner";
    std::string consentTitle = "Your privacy";
    std::string consentBody = "Test consent form: may advertisements be personalised?";
    std::string consentAccept = "Accept";
    std::string consentDecline = "Decline";
    /// What the house native advertisement offers.
    std::string nativeHeadline = "Recess Rounds";
    std::string nativeAdvertiser = "House advertiser";
    std::string nativeCallToAction = "Play now";
    /// A collapsible banner opens this tall, then collapses to the strip after `expandedSeconds`.
    float expandedBannerHeight = 250;
    float expandedSeconds = 4;
    /// The consent form's buttons, in dp (never under 60).
    Vector2 consentButtonSize{200, 72};
    Color veil{0.04f, 0.04f, 0.08f, 0.95f};
    Color card{0.18f, 0.55f, 0.94f, 1};
    Color cardText = Color::White();
    Color tag{1.0f, 0.82f, 0.25f, 1};
    Color tagText{0.17f, 0.13f, 0, 1};
    Color close{1, 1, 1, 0.9f};
    Color closeText{0.08f, 0.09f, 0.12f, 1};
    Color view{0.18f, 0.55f, 0.94f, 1};
    Color viewText = Color::White();
    float closeSize = 64;
    Vector2 tagSize{250, 40};
    float titleSize = 44;
    float textSize = 22;
    /// An unattended full-screen advertisement closes itself this long after it may be closed, so that
    /// hands-off runs (autoplay in a window) move on.
    float unattendedCloseSeconds = 3;

    /// A missing or broken file, or a bad value, is logged and the default kept.
    static HouseAdLook Load(const std::string& relative = "ui/house_ads.json");
    /// The same from parsed JSON; `file` names the source in the log.
    static HouseAdLook FromJson(const Json& root, const std::string& file);
    const std::string& Title(AdFormat format) const;
};

/// Draws on its own canvas above every screen (sort order `kSortingOrder`), kept across scene loads and built
/// on the first show. Object names, for scripted presses and checks: "HouseAdFullScreen" with its close
/// button "HouseAdClose", "HouseAdBanner", "HouseAdMRec", the direct SDK's "HouseAdDirectBanner" and
/// "HouseAdDirectMRec", the overlay's "HouseAdNativeBanner", the consent form "HouseConsentForm".
/// A full-screen interstitial (or any other full-screen format) offers its close button after the
/// request's seconds; a rewarded one may be closed at once, paying nothing, and pays when its seconds have
/// run. Every full-screen show ends by itself `unattendedCloseSeconds` after it could have been closed.
class DesktopHouseAdPresenter : public HouseAdPresenter {
public:
    static constexpr int kSortingOrder = 2000;

    explicit DesktopHouseAdPresenter(HouseAdLook look = HouseAdLook::Load());
    ~DesktopHouseAdPresenter() override;

    void ShowInterstitial(const HouseAdRequest& request, std::function<void()> onClosed) override;
    void ShowRewarded(const HouseAdRequest& request, std::function<void()> onRewarded,
                      std::function<void()> onClosed) override;
    void UpdateView(const HouseAdView& view) override;
    void ShowConsentForm(std::function<bool(bool accepted)> onAnswer) override;

    /// The layer, once something has been shown (null before, and after its engine is gone).
    HouseAdLayer* layer() const;
    const HouseAdLook& look() const { return look_; }

private:
    HouseAdLayer* EnsureLayer();

    HouseAdLook look_;
    Ref<HouseAdLayer> layer_;
};

/// The presenter's widgets and the full-screen show in progress; counts real time.
class HouseAdLayer : public Component {
public:
    void Build(const HouseAdLook& look);
    /// Ends a show still running (closed, unpaid) and starts this one.
    void Begin(const HouseAdRequest& request, bool rewarded, std::function<void()> onRewarded,
               std::function<void()> onClosed);
    /// The player's close: honoured only once the show may be closed.
    void CloseByPlayer();
    void SetView(const HouseAdView& view);
    /// Object names "HouseConsentForm", its buttons "ConsentAccept" and "ConsentDecline".
    void BeginConsent(std::function<bool(bool accepted)> onAnswer);
    void AnswerConsent(bool accepted);
    bool consentShowing() const;

    bool fullScreenShowing() const { return show_.active; }
    bool closable() const;
    /// Real seconds left of the show's countdown (0 once it has run).
    double secondsLeft() const;

protected:
    void Update() override;

private:
    struct Show {
        bool active = false;
        bool rewarded = false;
        bool paid = false;
        double seconds = 0;
        double elapsed = 0;
        /// The whole second last written into the countdown; -1 forces a write.
        int shownSecond = -1;
        std::function<void()> onRewarded;
        std::function<void()> onClosed;
    };
    struct ViewWidgets {
        Ref<RectTransform> root;
        Ref<Text> label;
        HouseAdView view;
        /// Real seconds a collapsible banner still stays expanded.
        float expandedLeft = 0;
    };
    void End();
    void WriteCountdown();
    void Place(ViewWidgets& w);
    ViewWidgets BuildView(const char* name, AdFormat format, const std::string& title);
    void BuildConsent();
    ViewWidgets& WidgetsOf(const HouseAdView& view);

    HouseAdLook look_;
    Show show_;
    Ref<GameObject> full_;
    Ref<Text> title_;
    Ref<Text> placement_;
    Ref<Text> countdown_;
    Ref<Text> forfeit_;
    Ref<GameObject> close_;
    ViewWidgets banner_;
    ViewWidgets mrec_;
    ViewWidgets directBanner_;
    ViewWidgets directMrec_;
    ViewWidgets native_;
    Ref<GameObject> consent_;
    std::function<bool(bool)> onConsent_;
    /// Reused for the countdown's words, so a running show does not allocate.
    std::string line_;
};
