// Where the desktop's house test advertisements go on screen: full-screen shows, and the banner and medium
// rectangle views as the SDK keeps them.
#pragma once

#include "engine/ui/Rect.h"
#include "platform/ads/AdTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

/// One full-screen house advertisement to present.
struct HouseAdRequest {
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
    /// Real seconds: an interstitial's close button appears after them; a rewarded one pays after them.
    double seconds = 0;
    /// Served by the direct SDK in place of the mediation one (drawn marked as back-fill).
    bool backfill = false;
};

/// A banner or medium rectangle as the SDK has it. Drawn while `visible` (shown and loaded).
struct HouseAdView {
    AdFormat format = AdFormat::Banner;
    bool visible = false;
    AdViewPosition position = AdViewPosition::BottomCenter;
    /// With it, `xDp`, `yDp` place the top-left corner, in dp from the screen's top-left, instead of
    /// `position`.
    bool hasDpPosition = false;
    float xDp = 0, yDp = 0;
    /// Screen pixels; negative: the format's own width.
    float widthPixels = -1;
    /// The direct SDK's own view (its collapsible banner or its MREC slot), drawn apart from the
    /// mediation one of the same format.
    bool direct = false;
    /// A direct banner that opened collapsible: drawn expanded at first, then collapsed to a strip.
    bool collapsible = false;
    /// Height in dp replacing the format's own; 0: the format's.
    float heightDp = 0;
    /// Which completed load the view shows (0: not counted by its SDK): a new one while the view stays on
    /// screen is a refresh.
    int creative = 0;

    /// Size of the format in dp: the banner 320x50, the medium rectangle 300x250, the native banner 320x100.
    static Vector2 SizeDp(AdFormat format);
    /// Where the view lies on a screen of `screenPixels` at `density` (pixels per dp): screen pixels,
    /// origin at the bottom-left as the UI draws. A banner (native too) spans the screen's width unless given
    /// one.
    Rect ScreenRect(Vector2 screenPixels, float density) const;
};

/// Presents house advertisements. Both callbacks of a full-screen show run on the main thread,
/// `onRewarded` (rewarded only) before `onClosed`, each at most once; `onClosed` always ends a
/// presentation.
class HouseAdPresenter {
public:
    virtual ~HouseAdPresenter() = default;
    virtual void ShowInterstitial(const HouseAdRequest& request, std::function<void()> onClosed) = 0;
    virtual void ShowRewarded(const HouseAdRequest& request, std::function<void()> onRewarded,
                              std::function<void()> onClosed) = 0;
    /// The SDK's view of `view.format` changed (shown, hidden, loaded, moved or resized).
    virtual void UpdateView(const HouseAdView& view) = 0;
    /// The consent form (accept, decline) over the game. `onAnswer(accepted)` returns whether the form
    /// closes; a second form replaces the first.
    virtual void ShowConsentForm(std::function<bool(bool accepted)> onAnswer) = 0;
};

/// For runs that draw nothing: logs "House ad shown: <format>", then, after the request's seconds of real
/// time (simulated in headless runs), pays a rewarded one and closes, as a player who waits it out would.
class HeadlessHouseAdPresenter : public HouseAdPresenter {
public:
    void ShowInterstitial(const HouseAdRequest& request, std::function<void()> onClosed) override;
    void ShowRewarded(const HouseAdRequest& request, std::function<void()> onRewarded,
                      std::function<void()> onClosed) override;
    /// Records a view's impression when it comes on screen.
    void UpdateView(const HouseAdView& view) override;
    /// Nobody answers a form in a run that draws nothing: it stays unanswered.
    void ShowConsentForm(std::function<bool(bool accepted)>) override;

    int shownCount() const { return shown_; }

private:
    int shown_ = 0;
    /// Timers posted by a presenter that has been replaced find it gone and do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    /// Per format and SDK (mediation, direct): the view is on screen.
    std::array<bool, 12> visible_{};
    std::array<int, 12> creative_{};
};
