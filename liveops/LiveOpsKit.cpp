// The live-operations screens drawn with the result screen's look, and their place on "Services".
#include "liveops/LiveOpsKit.h"

#include "core/result/ResultLayout.h"
#include "core/result/ResultWidgets.h"
#include "engine/base/ProcessState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/Bootstrapper3rd.h"
#include "liveops/InAppReview.h"
#include "liveops/InAppUpdateManager.h"
#include "liveops/NotificationHelper.h"
#include "liveops/NotificationManager.h"
#include "liveops/PanelNoInternet.h"
#include "liveops/PanelRating.h"
#include "liveops/RateManager.h"

#include <string>

namespace LiveOpsKit {

namespace {
using namespace ResultWidgets;

// Builds each live-operations screen in code: a canvas with its drawing order, the widgets on it,
// and a component that receives pointers to those widgets. The rate, update and no-connection
// components sit on a host object apart from their canvas, created switched off and switched on as
// the last step, so they wake with every pointer in place. The second rating panel is instead a
// component on its own hidden panel object. `RegisterPhoneScreens` queues a builder that loads
// both layouts and puts the first three screens under the "Services" object.
constexpr const char* kStar = "\u2605";

/// A canvas of its own drawn at `order`, under `parent` when given; it stays a root canvas for drawing.
Canvas* OwnCanvas(const std::string& name, Transform* parent, int order) {
    Canvas* canvas = Canvas::Create(name, order);
    if (parent) canvas->transform()->SetParent(parent, false);
    return canvas;
}

/// An object created switched off, so that its component wakes only once the builder has wired it.
GameObject* Host(const std::string& name, Transform* parent) {
    GameObject* host = GameObject::Create(name, parent);
    host->SetActive(false);
    return host;
}

/// A wrapped paragraph across `width` canvas units.
Text* Paragraph(Transform* parent, const std::string& name, Vector2 anchor, Vector2 size, const std::string& text,
                float fontSize, const Color& color) {
    Text* t = Label(Place(name, parent, anchor, size)->transform(), text, fontSize, color);
    t->wrap = true;
    return t;
}

/// A centred card with a title, a paragraph and one primary button, over a veil that takes every touch.
Button* Card(Transform* root, const std::string& prefix, const std::string& title, const std::string& text,
             const std::string& buttonName, const std::string& buttonLabel, const ResultLayoutDef& look,
             const char* glyph) {
    // The veil is made before the card so that it lies behind it.
    Flat(Fill(prefix + "Veil", root), look.veil);
    const Vector2 cardSize{900, 1000};
    RectTransform* card = Place(prefix + "Card", root, {0.5f, 0.5f}, cardSize);
    Rounded(card, look.reviveCard, 72);
    Transform* c = card->transform();
    Label(Place("Glyph", c, {0.5f, 0.80f}, {300, 260})->transform(), glyph, 200, look.gold);
    Bold(Label(Place("Title", c, {0.5f, 0.595f}, {840, 140})->transform(), title, look.reviveTitleFontSize * 0.8f,
               look.text, look.titleOutline, look.textOutline));
    Paragraph(c, "Text", {0.5f, 0.41f}, {780, 230}, text, look.hintFontSize, look.text.WithAlpha(0.9f));
    // A copy, so the changes below stay on this card and leave the shared look as loaded.
    ResultButtonDef def = look.primaryButton;
    def.y = 0.14f;
    def.size = {720, 200};
    def.fontSize = 66;  // the longest label ("Wi-Fi SETTINGS") keeps a margin inside the face
    return MakeButton(c, buttonName, buttonLabel, def, ButtonLook::Primary, false, look);
}

}  // namespace

RateManager* BuildRatePrompt(Transform* parent, const LiveOpsLayoutDef& def, const ResultLayoutDef& look) {
    Canvas* canvas = OwnCanvas("RatePromptCanvas", parent, kRatePromptOrder);
    Transform* root = canvas->transform();
    CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();

    // Behind the card, the whole screen: a tap there closes the prompt once it has slid in.
    RectTransform* backdrop = Fill(kBackdrop, root);
    Flat(backdrop, look.veil);
    Button* backdropButton = backdrop->gameObject()->AddComponent<Button>();

    // Stretched across the bottom edge: the anchors span the full width, so a `sizeDelta` x of 0
    // adds nothing to it, and y is the card's height. With the pivot on the bottom edge, y = 0
    // stands the card on the screen's bottom and y = -852, at the default height, puts its top
    // edge exactly there, out of sight.
    RectTransform* container = RectTransform::Create("RateContainer", root);
    container->anchorMin = {0, 0};
    container->anchorMax = {1, 0};
    container->pivot = {0.5f, 0};
    container->sizeDelta = {0, def.panelHeight};
    Rounded(container, look.reviveCard, 72);
    Transform* c = container->transform();
    const float h = def.panelHeight;

    // A strip over the top 32% of the card, about 273 of the default 852 units. Title and subtitle
    // are its children, so switching this one object off hides both.
    RectTransform* title = RectTransform::Create("RateTitle", c);
    title->anchorMin = {0, 1};
    title->anchorMax = {1, 1};
    title->pivot = {0.5f, 1};
    title->sizeDelta = {0, h * 0.32f};
    Text* heading = Bold(Label(Place("Title", title->transform(), {0.5f, 0.66f}, {960, 120})->transform(),
                               def.rateTitle, 76, look.gold, look.titleOutline, look.textOutline));
    heading->bestFit = true;  // a longer authored title shrinks to the card instead of leaving it
    heading->minSize = 40;
    heading->maxSize = 76;
    Label(Place("Subtitle", title->transform(), {0.5f, 0.22f}, {1000, 80})->transform(), def.rateSubtitle, 50,
          look.text.WithAlpha(0.85f));

    // The star row and the point it moves to for the feedback view share the card's centre as anchor.
    const float rowWidth = 5 * def.starSize + 4 * def.starGap;
    // With the defaults the row is 5 * 150 + 4 * 22 = 838 units wide.
    RectTransform* row = Place("StarRow", c, {0.5f, 0.5f}, {rowWidth, def.starSize});
    row->SetAnchoredPosition({0, h * 0.06f});
    RectTransform* top = Place("StarRowTop", c, {0.5f, 0.5f}, {rowWidth, def.starSize});
    // Measured from the card's centre: 0.5h - 0.16h = 0.34h, about 290 units up at the default
    // height. That is the middle of the title strip, whose height is 0.32h. Changing the strip's
    // share means changing this too.
    top->SetAnchoredPosition({0, h * 0.5f - h * 0.16f});

    // The host stays off through all the wiring below, while `rate` can already be filled and
    // captured by the star buttons.
    GameObject* host = Host("RateManager", parent);
    RateManager* rate = host->AddComponent<RateManager>();
    for (int i = 0; i < 5; ++i) {
        // The anchor is the star's centre as a share of the row's width. With the defaults star 0
        // sits at 75 / 838 = 0.089 and star 4 at (75 + 4 * 172) / 838 = 0.911, equally far from
        // both ends.
        RectTransform* star = Place(kStarButton + std::to_string(i + 1), row->transform(),
                                    {(def.starSize * 0.5f + i * (def.starSize + def.starGap)) / rowWidth, 0.5f},
                                    {def.starSize, def.starSize});
        // A transparent face over the whole square; what the player sees is the glyph on top of
        // it.
        Flat(star, Color::Clear());
        Label(star->transform(), kStar, def.starFontSize, look.text.WithAlpha(0.25f));
        RectTransform* lit = Fill("On", star->transform());
        Label(lit->transform(), kStar, def.starFontSize, look.gold);
        // The gold copy covers the dim star exactly and starts hidden.
        lit->gameObject()->SetActive(false);
        // Pushed from left to right, so index i here is the same star that reports i to
        // `OnStarClick`.
        rate->starsOn.push_back(lit->gameObject());
        // Object names count from 1 but the handler gets 0 to 4: "RateStar_1" reports 0. `i` is
        // captured by value, as each button needs its own number, and `rate` as a plain pointer,
        // so the manager must live as long as the stars can be tapped.
        star->gameObject()->AddComponent<Button>()->onClick.Connect([rate, i] { rate->OnStarClick(i); });
    }

    // Where the choice stands: grey until a star is tapped, green after. A look, not a control.
    const Vector2 pill{640, 120};
    RectTransform* gray = Place("SubmitGray", c, {0.5f, 0.5f}, pill);
    gray->SetAnchoredPosition({0, -h * 0.2f});
    // Neither pill is a touch target, so a tap on it isn't taken by the pill.
    Rounded(gray, look.text.WithAlpha(0.18f), 60)->raycastTarget = false;
    Bold(Label(gray->transform(), def.submitIdle, 46, look.text.WithAlpha(0.7f)));
    RectTransform* green = Place("SubmitGreen", c, {0.5f, 0.5f}, pill);
    // The same place and size as the grey pill, so that one can replace the other without a jump.
    green->SetAnchoredPosition({0, -h * 0.2f});
    Rounded(green, look.primary, 60)->raycastTarget = false;
    Bold(Label(green->transform(), def.submitDone, 46, look.text, 3, look.textOutline));

    RectTransform* feedback = Place("RateFeedback", c, {0.5f, 0.5f}, {960, h * 0.3f});
    // The block spans from -0.07h to 0.23h around the card's centre, with its top near 196 units
    // by default. The star row, once moved to `StarRowTop`, reaches down to about 290 - 75 = 215,
    // so the two don't touch.
    feedback->SetAnchoredPosition({0, h * 0.08f});
    Bold(Label(Place("Title", feedback->transform(), {0.5f, 0.82f}, {960, 90})->transform(), def.feedbackTitle, 60,
               look.gold, look.titleOutline, look.textOutline));
    Paragraph(feedback->transform(), "Text", {0.5f, 0.32f}, {900, 150}, def.feedbackText, 44,
              look.text.WithAlpha(0.9f));
    // It overlaps the star row's first position at 0.06h, so it must stay hidden until the row has
    // moved up.
    feedback->gameObject()->SetActive(false);

    Label(Place("CloseHint", c, {0.5f, 0.08f}, {900, 70})->transform(), def.closeHint, 40,
          look.text.WithAlpha(0.6f));

    // A child lives as long as its parent does; only a root object can be kept through scene loads.
    rate->m_IsNeedDestroy = parent != nullptr;
    rate->starRow = row;
    rate->feedbackObj = feedback->gameObject();
    rate->titleObject = title->gameObject();
    rate->container = container;
    rate->topPoint = top;
    rate->canvas = canvas;
    rate->canvasGroup = group;
    rate->btnBackdrop = backdropButton;
    rate->objSubmitGray = gray->gameObject();
    rate->objSubmitGreen = green->gameObject();
    rate->effectTime = def.effectTime;
    rate->panelHeight = def.panelHeight;
    // Must stay last: switching the host on wakes the manager, and a pointer assigned after this
    // would come too late for its `Awake`.
    host->SetActive(true);
    return rate;
}

// The manager gets the whole canvas object as its popup and switches it off and on. It sits on a
// separate host so that hiding the popup doesn't switch off the manager as well.
InAppUpdateManager* BuildUpdatePopup(Transform* parent, const LiveOpsLayoutDef& def, const ResultLayoutDef& look) {
    Canvas* canvas = OwnCanvas("UpdatePopupCanvas", parent, kUpdatePopupOrder);
    Button* button = Card(canvas->transform(), "Update", def.updateTitle, def.updateText, kUpdateButton,
                          def.updateButton, look, "\u21BB");
    GameObject* host = Host("InAppUpdateManager", parent);
    InAppUpdateManager* update = host->AddComponent<InAppUpdateManager>();
    update->updatePopup = canvas->gameObject();
    update->updateButton = button;
    // Runs `Awake`, which hides the popup and connects the button, so both pointers have to be set
    // above this line.
    host->SetActive(true);
    return update;
}

// Built like the update popup, with the canvas as `_content` and the component on its own host,
// which keeps the component active whatever happens to the canvas. Its order of 800 puts it over
// the rating prompts and the update popup.
PanelNoInternet* BuildNoInternet(Transform* parent, const LiveOpsLayoutDef& def, const ResultLayoutDef& look) {
    Canvas* canvas = OwnCanvas("NoInternetCanvas", parent, kNoInternetOrder);
    Button* button = Card(canvas->transform(), "NoInternet", def.noInternetTitle, def.noInternetText, kWifiButton,
                          def.noInternetButton, look, "\u26A0");
    GameObject* host = Host("PanelNoInternet", parent);
    PanelNoInternet* panel = host->AddComponent<PanelNoInternet>();
    panel->_content = canvas->gameObject();
    panel->_btnOk = button;
    host->SetActive(true);
    return panel;
}

// Lays out two steps on one card, of which only the first starts switched on, and hands the
// buttons, both step objects and the two star colours to `PanelRating`. The returned panel is
// still switched off; whoever shows it must activate its object.
PanelRating* BuildPanelRating(Transform* parent, const LiveOpsLayoutDef& def, const ResultLayoutDef& look) {
    Canvas* canvas = OwnCanvas("PanelRatingCanvas", parent, kRatePromptOrder);
    // Goes on the canvas object, which stays active, and not on the hidden panel, so the review
    // component can wake before the panel is first shown.
    canvas->gameObject()->AddComponent<InAppReview>();
    RectTransform* panelRect = Fill("PanelRating", canvas->transform());
    GameObject* panelObject = panelRect->gameObject();
    panelObject->SetActive(false);  // its buttons are wired when it first shows, once the builder is done
    Transform* root = panelObject->transform();
    Flat(Fill("Veil", root), look.veil);
    RectTransform* card = Place("Card", root, {0.5f, 0.5f}, {940, 1100});
    Rounded(card, look.reviveCard, 72);
    Transform* c = card->transform();
    PanelRating* panel = panelObject->AddComponent<PanelRating>();
    panel->_goldStar = look.gold;
    panel->_silverStar = look.text.WithAlpha(0.35f);

    RectTransform* step1 = Fill("Step1", c);
    Bold(Label(Place("Title", step1->transform(), {0.5f, 0.86f}, {880, 120})->transform(), def.panelRatingTitle, 72,
               look.gold, look.titleOutline, look.textOutline));
    for (int i = 0; i < 5; ++i) {
        // Centres at 0.14, 0.32, 0.50, 0.68 and 0.86 of the card's width. On 940 units that is a
        // step of 169, leaving about 19 between stars of 150.
        RectTransform* star = Place("PanelRating_Star" + std::to_string(i + 1), step1->transform(),
                                    {0.14f + 0.18f * static_cast<float>(i), 0.66f}, {150, 150});
        Flat(star, Color::Clear());
        // One glyph per star, starting in silver, with no gold copy over it as in the other
        // prompt; this panel holds both colours instead.
        Label(star->transform(), kStar, 130, panel->_silverStar);
        // Left to right, so index 0 is "PanelRating_Star1". No handler is connected here.
        panel->_btnArray.push_back(star->gameObject()->AddComponent<Button>());
    }
    ResultButtonDef big = look.primaryButton;
    big.y = 0.42f;
    big.size = {700, 180};
    panel->_btnRate = MakeButton(step1->transform(), "PanelRating_Rate", def.panelRatingRate, big,
                                 ButtonLook::Primary, false, look);
    ResultButtonDef small = look.secondaryButton;
    small.size = {400, 130};
    small.y = 0.2f;
    // The two slots put the small buttons side by side. Their centres at 0.27 and 0.73 lie about
    // 432 units apart on the 940 card, just more than the slot width of 420, so they don't
    // overlap.
    RectTransform* later = Place("LaterSlot", step1->transform(), {0.27f, 0.2f}, {420, 140});
    panel->_btnLater = MakeButton(later->transform(), "PanelRating_Later", def.panelRatingLater, small,
                                  ButtonLook::Secondary, false, look);
    RectTransform* never = Place("NeverSlot", step1->transform(), {0.73f, 0.2f}, {420, 140});
    panel->_btnNever =
        MakeButton(never->transform(), "PanelRating_Never", def.panelRatingNever, small, ButtonLook::Plain, false, look);

    RectTransform* step2 = Fill("Step2", c);
    Bold(Label(Place("Title", step2->transform(), {0.5f, 0.8f}, {880, 120})->transform(), def.feedbackTitle, 64,
               look.gold, look.titleOutline, look.textOutline));
    Paragraph(step2->transform(), "Text", {0.5f, 0.6f}, {840, 220}, def.feedbackText, 46, look.text);
    // Starts from step 1's big button, so it keeps the 700 by 180 size and differs only in its
    // height on the card.
    ResultButtonDef give = big;
    give.y = 0.34f;
    panel->_btnGiveFeedback = MakeButton(step2->transform(), "PanelRating_GiveFeedback", def.panelRatingGiveFeedback,
                                         give, ButtonLook::Primary, false, look);
    ResultButtonDef noThanks = small;
    noThanks.y = 0.15f;
    panel->_btnNoThanks = MakeButton(step2->transform(), "PanelRating_NoThanks", def.panelRatingNoThanks, noThanks,
                                     ButtonLook::Plain, false, look);
    // Both steps fill the same card, so they would draw over each other if both were on.
    step2->gameObject()->SetActive(false);
    panel->_step1 = step1->gameObject();
    panel->_step2 = step2->gameObject();
    return panel;
}

}  // namespace LiveOpsKit

namespace liveops {

namespace {
ProcessValue<bool> phoneScreensRegistered{false};
}

// Builds nothing itself: it hands `Bootstrapper3rd` a function that does the work once it is given
// the "Services" object.
void RegisterPhoneScreens() {
    // Without this guard a second call would queue the builder again and give "Services" two of
    // every screen.
    if (phoneScreensRegistered) return;
    phoneScreensRegistered = true;
    Bootstrapper3rd::AddServicesPart([](GameObject& services) {
        services.AddComponent<NotificationHelper>();
        services.AddComponent<NotificationManager>();
        // Both layouts are read when the builder runs, not at registration, and one copy of each
        // serves all three screens.
        const LiveOpsLayoutDef def = LiveOpsLayoutDef::Load();
        const ResultLayoutDef look = ResultLayoutDef::Load();
        // A parent that isn't null also makes `BuildRatePrompt` set `m_IsNeedDestroy`. The
        // returned pointers can be dropped because the canvases and hosts hang under this
        // transform.
        Transform* parent = services.transform();
        LiveOpsKit::BuildRatePrompt(parent, def, look);
        LiveOpsKit::BuildUpdatePopup(parent, def, look);
        LiveOpsKit::BuildNoInternet(parent, def, look);
    });
}

}  // namespace liveops
