// The result scene's screens: backgrounds, titles and emblems, the coin cards and the buttons.
#include "core/result/ResultKit.h"

#include "core/GameConfig.h"
#include "core/SceneKit.h"
#include "core/Static.h"
#include "core/result/CoinTotalText.h"
#include "core/result/ResultLayout.h"
#include "core/result/ResultPanels.h"
#include "core/result/ResultScreenControl.h"
#include "core/result/ResultWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "liveops/RateManager.h"
#include "ui/UIElementAnim.h"

#include <string>

namespace ResultKit {

namespace {
using namespace ResultWidgets;

// Glyphs of the emblems (DejaVu Sans has them all).
constexpr const char* kStar = "\u2605";
constexpr const char* kCross = "\u2716";
constexpr const char* kCrown = "\u265B";

/// The level number the player sees for the level just played (1 for the first of the first pass).
int PlayedLevelNumber() {
    // With 10 scene IDs, CurrentRound 3 and CurrentLevel 2 give 3 + 2 * 10 + 1 = 24. Without a
    // GameConfig the count is 0, so the number falls back to CurrentRound + 1.
    GameConfig* config = GameConfig::I();
    const int count = config ? static_cast<int>(config->GameSceneIDs().size()) : 0;
    return Static::CurrentRound + Static::CurrentLevel * count + 1;
}

/// A line of text across the screen, shrunk to fit its width when it must.
Text* Line(Transform* parent, const std::string& name, float y, const std::string& text, float size,
           const Color& color, const ResultLayoutDef& layout, float outline) {
    // The font may shrink to half its size: the default title of 118 gets a box 177 high and a
    // font between 59 and 118.
    RectTransform* rt = Place(name, parent, {0.5f, y}, {1000, size * 1.5f});
    Text* t = Label(rt->transform(), text, size, color, outline, layout.textOutline);
    t->bestFit = true;
    t->minSize = size * 0.5f;
    t->maxSize = size;
    return t;
}

void Glow(Transform* parent, float y, float diameter, const Color& color) {
    RectTransform* rt = Place("Glow", parent, {0.5f, y}, {diameter, diameter});
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = UiSprites::Circle();
    img->color = color;
    // The disc is decoration and can be wide, so it must not catch taps meant for the buttons.
    img->raycastTarget = false;
}

Text* Emblem(Transform* parent, const char* glyph, Vector2 anchor, float size, const Color& color,
             float tiltDeg, const ResultLayoutDef& layout) {
    // The box is a fifth larger than the font size, which leaves the glyph and its outline some
    // room.
    RectTransform* rt = Place("Emblem", parent, anchor, {size * 1.2f, size * 1.2f});
    rt->transform()->SetLocalRotation(Quat::Euler(0, 0, tiltDeg));
    return Label(rt->transform(), glyph, size, color, layout.titleOutline, layout.textOutline);
}

/// A screen's decoration: full background, emblem, title and level line.
GameObject* Backdrop(Transform* canvas, const std::string& name, const Color& background,
                     const std::string& title, const std::string& subtitle, const ResultLayoutDef& layout) {
    RectTransform* root = Fill(name, canvas);
    Flat(Fill("Background", root->transform()), background);
    // Two discs on one centre, 693 and 478.5 units wide at the default emblem size of 330. Each is
    // 10% white, so where they overlap the glow is stronger, about 19%.
    Glow(root->transform(), layout.emblemY, layout.emblemFontSize * 2.1f, Color{1, 1, 1, 0.10f});
    Glow(root->transform(), layout.emblemY, layout.emblemFontSize * 1.45f, Color{1, 1, 1, 0.10f});
    Bold(Line(root->transform(), "Title", layout.titleY, title, layout.titleFontSize, layout.text, layout,
              layout.titleOutline));
    Line(root->transform(), "Subtitle", layout.subtitleY, subtitle, layout.subtitleFontSize,
         layout.text.WithAlpha(0.85f), layout, 0);
    // Stays hidden until ResultScreenControl picks this screen in Start or, for the final one, in
    // ShowReward.
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

void Stars(Transform* parent, const ResultLayoutDef& layout) {
    const float big = layout.emblemFontSize, small = layout.emblemFontSize * 0.62f;
    // Half a small star's height as a fraction of the 1920-unit screen. By default small is 204.6
    // and side about 0.053, so the outer stars sit near 0.487 and the big one near 0.561, around
    // emblemY 0.54.
    const float side = small / 1920.0f * 0.5f;
    Emblem(parent, kStar, {0.24f, layout.emblemY - side}, small, layout.gold, 14, layout);
    Emblem(parent, kStar, {0.76f, layout.emblemY - side}, small, layout.gold, -14, layout);
    Emblem(parent, kStar, {0.5f, layout.emblemY + side * 0.4f}, big, layout.gold, 0, layout);
}

/// The card with the coin mark and the amount a plain claim pays.
RectTransform* RewardCard(Transform* parent, int64_t coins, const ResultLayoutDef& layout) {
    RectTransform* card = Place("Reward", parent, {0.5f, layout.rewardY}, layout.rewardSize);
    Rounded(card, layout.card, layout.rewardSize.y * 0.5f)->raycastTarget = false;
    const float coin = layout.rewardSize.y * 0.74f;
    // By default the coin is 125.8 wide and centred at 132 on the 660-wide card, so it ends near
    // 195. The amount starts at 0.33, about 218, and clears it; change the two fractions together.
    CoinMark(card->transform(), {0.2f, 0.5f}, coin, layout);
    RectTransform* amount = RectTransform::Create("Amount", card->transform());
    amount->anchorMin = {0.33f, 0};
    amount->anchorMax = {0.97f, 1};
    amount->sizeDelta = {0, 0};
    Bold(Label(amount->transform(), "+" + std::to_string(coins), layout.rewardFontSize, layout.gold,
               layout.titleOutline, layout.textOutline));
    return card;
}

/// A panel object filling the canvas (hidden), with its component.
template <class T>
T* MakePanel(Transform* canvas, const std::string& name) {
    // Stretched over the whole canvas, so places given as fractions inside the panel are fractions
    // of the screen.
    RectTransform* rt = Fill(name, canvas);
    T* panel = rt->gameObject()->AddComponent<T>();
    rt->gameObject()->SetActive(false);
    return panel;
}

/// Pops `rt` in when its panel shows.
void PopIn(PanelBase* panel, RectTransform* rt, float seconds) {
    // The animation sits on the element itself, but the panel has to know it too, hence the entry
    // in m_elementAnims.
    UIScale* scale = rt->gameObject()->AddComponent<UIScale>();
    scale->m_duration = seconds;
    panel->m_elementAnims.push_back(scale);
}

Text* Hint(Transform* parent, const std::string& text, const ResultLayoutDef& layout) {
    return Line(parent, "Hint", layout.hintY, text, layout.hintFontSize, layout.text.WithAlpha(0.8f), layout,
                0);
}

// Registers the button in the control's lock, then connects the click. The control has a single
// lock for the buttons of all the screens, so a button connected without AddButton would stay
// tappable during another one's advertisement. The click keeps a plain pointer to the control,
// which therefore must outlive the button.
Button* Wire(ResultScreenControl* control, Button* button, void (ResultScreenControl::*handler)()) {
    control->AddButton(button);
    button->onClick.Connect([control, handler] { (control->*handler)(); });
    return button;
}

void CoinBar(Transform* canvas, const ResultLayoutDef& layout) {
    RectTransform* bar = Place("CoinBar", canvas, {0.5f, layout.coinBarY}, layout.coinBarSize);
    Rounded(bar, Color{0, 0, 0, 0.35f}, layout.coinBarSize.y * 0.5f)->raycastTarget = false;
    const float coin = layout.coinBarSize.y * 0.78f;
    RectTransform* mark = CoinMark(bar->transform(), {0, 0.5f}, coin, layout);
    // The mark is anchored to the bar's left edge, so its centre moves in by half its width plus a
    // gap. By default that is 50.7 + 15.6 = 66.3, and the mark ends at 117, just before the
    // total's area at 0.22 * 560 = 123.2.
    mark->SetAnchoredPosition({coin * 0.5f + layout.coinBarSize.y * 0.12f, 0});
    RectTransform* amount = RectTransform::Create("Total", bar->transform());
    amount->anchorMin = {0.22f, 0};
    amount->anchorMax = {0.96f, 1};
    amount->sizeDelta = {0, 0};
    Text* text =
        Bold(Label(amount->transform(), "0", layout.coinFontSize, layout.text, 3, layout.textOutline));
    // The "0" is only a placeholder until the first refresh. The component shares the Text's
    // object, so its own lookup in OnEnable finds this same label if it runs before the
    // assignment.
    text->gameObject()->AddComponent<CoinTotalText>()->label = text;
}

}  // namespace

// The control comes first because Wire needs it for every button. Each screen is then a Backdrop
// plus a panel, and both are stored in the control, which shows and hides them as a pair.
ResultScreenControl* BuildResultScreens(Transform* canvas, const ResultLayoutDef& layout) {
    ResultScreenControl* control =
        GameObject::Create("ResultScreenControl")->AddComponent<ResultScreenControl>();
    // The answer tells Start whether the rating prompt is up, in which case it does not ask for
    // the medium rectangle. Without a RateManager the answer is false and the advertisement is
    // requested.
    control->_rateManager.CheckShowRate = [] {
        RateManager* rate = RateManager::Instance();
        if (!rate) return false;
        rate->CheckShowRate();
        return rate->IsShow;
    };
    // Worked out once while building, so the win and lose screens keep naming the level just
    // played even after a button has moved the player on.
    const std::string level = "LEVEL " + std::to_string(PlayedLevelNumber());
    const ResultButtonDef& big = layout.primaryButton;
    const ResultButtonDef& small = layout.secondaryButton;
    // The captions use the same constants the claim handlers pay, so text and payout cannot drift
    // apart.
    const std::string claimMore = "CLAIM " + std::to_string(ResultScreenControl::kCoinsClaimMore);
    const std::string claim = "Claim " + std::to_string(ResultScreenControl::kCoinsClaim);

    // Win.
    control->_objectWin =
        Backdrop(canvas, "ObjectWin", layout.backgroundWin, "LEVEL COMPLETE!", level, layout);
    Stars(control->_objectWin->transform(), layout);
    PanelWin* win = MakePanel<PanelWin>(canvas, "PanelWin");
    Transform* w = win->transform();
    PopIn(win, RewardCard(w, ResultScreenControl::kCoinsClaim, layout), 0.3f);
    // The flag before layout must agree with the handler: true here goes with handlers that wait
    // for a rewarded advertisement, false with those that go through an interstitial.
    Button* winMore =
        Wire(control, MakeButton(w, "PanelWin_ClaimMore", claimMore, big, ButtonLook::Primary, true, layout),
             &ResultScreenControl::ClaimX3Win_OnClick);
    // The animation goes on the button's parent, so whatever shares that parent scales together
    // with the button.
    PopIn(win, winMore->transform()->parent()->GetComponent<RectTransform>(), 0.35f);
    Wire(control, MakeButton(w, "PanelWin_ClaimDefault", claim, small, ButtonLook::Secondary, false, layout),
         &ResultScreenControl::ClaimRewardWin_OnClick);
    control->_panelWin = win;

    // Lose, in its two variants.
    control->_objectLose =
        Backdrop(canvas, "ObjectLose", layout.backgroundLose, "LEVEL FAILED", level, layout);
    Emblem(control->_objectLose->transform(), kCross, {0.5f, layout.emblemY}, layout.emblemFontSize * 0.9f,
           Color{1.0f, 0.55f, 0.6f, 1}, 0, layout);
    PanelLose* lose = MakePanel<PanelLose>(canvas, "PanelLose");
    // One lose panel holds two button sets with opposite offers. Here retrying is the plain choice
    // and skipping costs a rewarded advertisement; in LoseLevelPass moving on is plain and
    // retrying costs one.
    RectTransform* notPass = Fill("LoseLevelNotPass", lose->transform());
    Hint(notPass->transform(), "Try again, or watch an ad to skip it", layout);
    Wire(
        control,
        MakeButton(notPass->transform(), "PanelLose_Retry", "RETRY", big, ButtonLook::Primary, false, layout),
        &ResultScreenControl::Retry_OnClick);
    Wire(control,
         MakeButton(notPass->transform(), "PanelLose_Next", "Skip level", small, ButtonLook::Secondary, true,
                    layout),
         &ResultScreenControl::Next_OnClick);
    RectTransform* pass = Fill("LoseLevelPass", lose->transform());
    Hint(pass->transform(), "Move on, or watch an ad to try again", layout);
    Wire(control,
         MakeButton(pass->transform(), "PanelLose_LoseIt", "NEXT LEVEL", big, ButtonLook::Primary, false,
                    layout),
         &ResultScreenControl::LoseIt_OnClick);
    Wire(control,
         MakeButton(pass->transform(), "PanelLose_RetryReward", "Retry", small, ButtonLook::Secondary, true,
                    layout),
         &ResultScreenControl::RetryReward_OnClick);
    // Both sets start hidden; Start switches on exactly one of them, according to
    // IsPassLevelWhenLose.
    pass->gameObject()->SetActive(false);
    notPass->gameObject()->SetActive(false);
    control->_panelLose = lose;
    control->_loseLevelNotPass = notPass->gameObject();
    control->_loseLevelPass = pass->gameObject();

    // The final reward after the last level of the list.
    control->_objectReward = Backdrop(canvas, "ObjectReward", layout.backgroundFinal, "ROUND COMPLETE!",
                                      "Every level cleared!", layout);
    Emblem(control->_objectReward->transform(), kCrown, {0.5f, layout.emblemY}, layout.emblemFontSize,
           layout.gold, 0, layout);
    // A plain PanelBase is enough, since its buttons call the control directly. Start never opens
    // this panel; only ShowReward does, after a claim or a skipped level.
    PanelBase* reward = MakePanel<PanelBase>(canvas, "PanelFinal");
    Transform* f = reward->transform();
    PopIn(reward, RewardCard(f, ResultScreenControl::kCoinsClaim, layout), 0.3f);
    Button* finalMore = Wire(
        control, MakeButton(f, "PanelFinal_ClaimMore", claimMore, big, ButtonLook::Primary, true, layout),
        &ResultScreenControl::ClaimX3Final_OnClick);
    PopIn(reward, finalMore->transform()->parent()->GetComponent<RectTransform>(), 0.35f);
    Wire(control,
         MakeButton(f, "PanelFinal_ClaimDefault", claim, small, ButtonLook::Secondary, false, layout),
         &ResultScreenControl::ClaimRewardFinal_OnClick);
    control->_panelReward = reward;

    // A child of the canvas rather than of a screen, so the total stays visible when the final
    // reward replaces the win screen.
    CoinBar(canvas, layout);
    return control;
}

void BuildResultScene(Scene&) {
    // The screens depend on this GameMaster: without one the coin total reads 0, claims pay
    // nothing and no level loads.
    SceneKit::AddGameMaster(false);
    Canvas* canvas = Canvas::Create("ResultCanvas");
    BuildResultScreens(canvas->transform(), ResultLayoutDef::Load());
}

}  // namespace ResultKit
