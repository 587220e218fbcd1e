// The standard home: every mini-game scene gets the same start and settings panels from one builder.
#include "ui/home/HomeKit.h"

#include "ads/ButtonPrivacyOption.h"
#include "core/GameConfig.h"
#include "core/GamePlayControl.h"
#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIElementAnim.h"
#include "ui/home/HomeSprites.h"
#include "ui/home/PanelSetting.h"
#include "ui/home/PanelStart.h"
#include "ui/home/ToogleSoundSprite.h"
#include "ui/home/UICoinBoard.h"
#include "ui/home/UILoadingBar.h"
#include "ui/home/UIRoundBar.h"
#include "ui/motion/UIButtonMotion.h"
#include "ui/shop/PanelShop.h"
#include "ui/shop/ShopKit.h"

#include <algorithm>

namespace {

/// Seconds of the panels' show and hide animations.
constexpr float kPanelSeconds = 0.25f;

// Both anchors share one point, so `sizeDelta` is the element's plain size and `def.pos` its
// offset from that point of the parent. The font size in `def` is not used here; callers pass it
// to Label.
RectTransform* Place(const char* name, Transform* parent, const HomeElementDef& def) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = rt->anchorMax = def.anchor;
    rt->sizeDelta = def.size;
    rt->SetAnchoredPosition(def.pos);
    return rt;
}

// Anchors at the parent's centre, so a `pos` of {0, 0} puts the element in the middle.
RectTransform* Place(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    return Place(name, parent, HomeElementDef{{0.5f, 0.5f}, pos, size, 0});
}

RectTransform* Fill(const char* name, Transform* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    return rt;
}

/// A rounded rectangle of `size` with corners of `radius` canvas units (kept within half the shorter side).
Image* Rounded(RectTransform* rt, const Color& colour, float radius, Vector2 size) {
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = HomeSprites::RoundedRect();
    img->type = ImageType::Sliced;
    // Corners larger than half the shorter side would overlap: a radius of 56 on a size of {100,
    // 40} is cut to 20.
    const float fit = std::min({radius, size.x * 0.5f, size.y * 0.5f});
    // A higher multiplier draws smaller corners, so dividing by the wanted radius scales the
    // sprite's corner to it; a sprite corner twice as large as `fit` gives 2. The floor of 1
    // avoids a division by zero when a side is 0.
    img->pixelsPerUnitMultiplier = HomeSprites::kCornerPixels / std::max(fit, 1.0f);
    img->color = colour;
    return img;
}

Image* Picture(RectTransform* rt, std::shared_ptr<Sprite> sprite, const Color& colour) {
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->preserveAspect = true;
    img->color = colour;
    // Pictures lie on top of buttons and boards, so they must let the touch through to what is
    // beneath.
    img->raycastTarget = false;
    return img;
}

Text* Label(RectTransform* rt, const std::string& content, float size, const Color& colour, TextAnchor align,
            float outline = 0, const Color& outlineColour = Color::Black()) {
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = content;
    t->font = Font::DefaultBold();
    t->fontSize = size;
    t->alignment = align;
    t->color = colour;
    // Labels stay on one line by default; callers with long text switch `wrap` or `bestFit` on
    // through the returned pointer.
    t->wrap = false;
    t->outlineWidth = outline;
    t->outlineColor = outlineColour;
    return t;
}

/// A raised button: a darker rounded base that catches the touch and a face lifted `depth` above it.
/// Returns the button; the face is the root's first child, for icons and labels.
Button* RaisedButton(const char* name, Transform* parent, const HomeElementDef& def, const Color& face,
                     const Color& base, const HomeLayout& layout) {
    RectTransform* root = Place(name, parent, def);
    Rounded(root, base, layout.cornerRadius, def.size);
    RectTransform* faceRt = RectTransform::Create("Face", root->transform());
    faceRt->anchorMin = {0, 0};
    faceRt->anchorMax = {1, 1};
    // With stretched anchors `sizeDelta` is added to the parent's size, so the face is
    // `shadowDepth` shorter than the root. Lifting it by half of that lines up the top edges and
    // leaves the base showing below: for a root 100 high and a depth of 12, the face is 88 high
    // and raised by 6.
    faceRt->sizeDelta = {0, -layout.shadowDepth};
    faceRt->SetAnchoredPosition({0, layout.shadowDepth * 0.5f});
    // The face's `sizeDelta` is not its real size, so the size that limits the corner radius is
    // worked out from the definition.
    Image* faceImg = Rounded(faceRt, face, layout.cornerRadius, def.size - Vector2(0, layout.shadowDepth));
    Button* button = root->gameObject()->AddComponent<Button>();
    button->targetGraphic = faceImg;
    return button;
}

// Relies on RaisedButton creating the face before any other child of the root. Content added to
// the root must come after it, or this returns the wrong object.
Transform* FaceOf(Button* b) {
    return b->transform()->GetChild(0);
}

// Stacks the state markers of one slot on top of each other and hands them to the node component.
// No marker is switched off here. The slot gets a size but no position, because the grid on its
// parent places it.
UINodeRound* MakeNode(Transform* parent, int index, const HomeLayout& layout) {
    const HomeColors& c = layout.colors;
    RectTransform* rt = RectTransform::Create("Node" + std::to_string(index + 1), parent);
    rt->sizeDelta = layout.nodeSize;
    UINodeRound* node = rt->gameObject()->AddComponent<UINodeRound>();
    auto marker = [&](const char* name, const Color& colour) {
        RectTransform* m = Fill(name, rt->transform());
        Picture(m, HomeSprites::Disc(), colour);
        return m->gameObject();
    };
    node->goLock = marker("Lock", c.nodeLock);
    node->goPass = marker("Pass", c.nodePass);
    node->goFailure = marker("Failure", c.nodeFailure);
    // The slot being played stands out: a white ring around a bright disc, a little larger than the rest.
    RectTransform* playing = Fill("Playing", rt->transform());
    playing->transform()->SetLocalScale({1.18f, 1.18f, 1});
    Picture(playing, HomeSprites::Disc(), c.nodeRing);
    RectTransform* inner = Fill("Inner", playing->transform());
    // Scales multiply down the hierarchy: 1.18 x 0.8 gives a disc 0.944 of the node's size, which
    // leaves a ring about 0.118 of that size wide on each side.
    inner->transform()->SetLocalScale({0.8f, 0.8f, 1});
    Picture(inner, HomeSprites::Disc(), c.nodePlaying);
    node->goPlaying = playing->gameObject();
    // Created after the markers so that the number is drawn over them. `index` counts from 0, the
    // number shown from 1.
    RectTransform* number = Fill("Number", rt->transform());
    node->tmpRound = Label(number, std::to_string(index + 1), layout.roundNodes.fontSize, c.text,
                           TextAnchor::MiddleCenter, layout.outlineWidth * 0.75f, c.textOutline);
    return node;
}

UIRoundBar* BuildRoundBar(Transform* top, const HomeLayout& layout, int levels) {
    const HomeColors& c = layout.colors;
    RectTransform* bar = Fill("RoundBar", top);
    RectTransform* label = Place("RoundLabel", bar->transform(), layout.roundLabel);
    Text* roundText = Label(label, "round 1", layout.roundLabel.fontSize, c.text, TextAnchor::MiddleCenter,
                            layout.outlineWidth, c.textOutline);
    RectTransform* nodes = Place("Nodes", bar->transform(), layout.roundNodes);
    GridLayoutGroup* grid = nodes->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = layout.nodeSize;
    grid->spacing = layout.nodeSpacing;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Keeps at least one column when the layout gives 0 or less.
    grid->constraintCount = std::max(1, layout.nodesPerRow);
    grid->childAlignment = TextAnchor::UpperCenter;
    UIRoundBar* roundBar = bar->gameObject()->AddComponent<UIRoundBar>();
    roundBar->tmpRound = roundText;
    const int count = UIRoundBar::SlotCount(levels, layout.minimumNodes, layout.nodesPerRow);
    // Nodes are added in the order they are created, so `listNodes[k]` is the slot numbered k + 1
    // and also the k-th cell of the grid.
    for (int k = 0; k < count; ++k)
        roundBar->listNodes.push_back(MakeNode(nodes->transform(), k, layout));
    return roundBar;
}

UICoinBoard* BuildCoinBoard(Transform* top, const HomeLayout& layout) {
    const HomeElementDef& def = layout.coinBoard;
    RectTransform* board = Place("CoinBoard", top, def);
    // A radius of half the height makes the ends of the board fully round.
    Rounded(board, layout.colors.coinBoard, def.size.y * 0.5f, def.size);
    // The board only displays a value; its image would otherwise catch touches meant for what lies
    // behind it.
    board->gameObject()->GetComponent<Image>()->raycastTarget = false;
    // Leaves 12 units above and below the icon, and the same to its left: on a board 100 high the
    // icon is 76 wide and its centre is 50 from the left edge.
    const float iconSize = def.size.y - 24;
    RectTransform* icon = RectTransform::Create("Coin", board->transform());
    icon->anchorMin = icon->anchorMax = {0, 0.5f};
    icon->sizeDelta = {iconSize, iconSize};
    icon->SetAnchoredPosition({12 + iconSize * 0.5f, 0});
    Picture(icon, HomeSprites::Coin(), Color::White());
    RectTransform* value = RectTransform::Create("Value", board->transform());
    value->anchorMin = {0, 0};
    value->anchorMax = {1, 1};
    // The text gets what is left beside the icon's column, less 16 units at each end. On a board
    // of 300 x 100 the column is 76 + 24 = 100, so the text is 300 - 100 - 32 = 168 wide; moved 50
    // to the right it runs from 116 to 284.
    value->sizeDelta = {-(iconSize + 24) - 32, 0};
    value->SetAnchoredPosition({(iconSize + 24) * 0.5f, 0});
    Text* text = Label(value, "0", def.fontSize, layout.colors.text, TextAnchor::MiddleCenter);
    // Lets a long amount shrink to half the normal size before it runs out of room.
    text->bestFit = true;
    text->maxSize = def.fontSize;
    text->minSize = def.fontSize * 0.5f;
    UICoinBoard* coins = board->gameObject()->AddComponent<UICoinBoard>();
    coins->_tmp = text;
    coins->_coinObject = icon->transform();
    return coins;
}

// Builds the settings panel and writes its parts into `out`. BuildStartScreen reads
// `out.panelSetting` straight afterwards, so this must set it on every path.
void BuildSettings(Transform* canvas, const HomeLayout& layout, HomeScreen& out) {
    const HomeColors& c = layout.colors;
    RectTransform* root = Fill("PanelSetting", canvas);
    // Switched off before the components are added, and still off on return: the setting button's
    // handler turns the panel on through ActiveMe.
    root->gameObject()->SetActive(false);
    PanelSetting* panel = root->gameObject()->AddComponent<PanelSetting>();

    RectTransform* veil = Fill("Veil", root->transform());
    // This image keeps its touch handling, so presses beside the card do not reach the start panel
    // behind it.
    veil->gameObject()->AddComponent<Image>()->color = c.veil;
    UIFade* fade = veil->gameObject()->AddComponent<UIFade>();
    // Same colour with alpha 0, so only the opacity changes during the fade and no other tint
    // shows through.
    fade->_hideValue = c.veil.WithAlpha(0);
    fade->_showValue = c.veil;
    fade->m_duration = kPanelSeconds;

    RectTransform* card = Place("Card", root->transform(), {0, 0}, layout.cardSize);
    Rounded(card, c.card, 56, layout.cardSize);
    UIScale* pop = card->gameObject()->AddComponent<UIScale>();
    pop->m_duration = kPanelSeconds;

    // The height of 120 is used again by the note below, which takes half of it off `cardTitleY`
    // to find the title's lower edge. With `cardTitleY` 400, `firstRowY` 180 and a switch 80 high,
    // the gap runs from 340 down to 220 and the note is centred at 280.
    RectTransform* title =
        Place("Title", card->transform(), {0, layout.cardTitleY}, {layout.cardSize.x - 80, 120});
    Label(title, "SETTINGS", layout.cardTitleFontSize, c.cardText, TextAnchor::MiddleCenter);

    // Between the title and the first switch: said once when no sound device opened.
    RectTransform* note =
        Place("NoSoundNote", card->transform(),
              {0, (layout.cardTitleY - 60 + layout.firstRowY + layout.switchSize.y * 0.5f) * 0.5f},
              {layout.cardSize.x - 80, 70});
    Label(note, "No sound device: sound is off", layout.rowLabelFontSize * 0.65f, c.cardText,
          TextAnchor::MiddleCenter);
    // Hidden to begin with; the panel gets the reference so that it can be switched on from there.
    note->gameObject()->SetActive(false);
    panel->_noSoundNote = note->gameObject();

    struct Row {
        const char* object;
        const char* label;
        TypeToogle type;
    };
    // The order here is the order on the card and also the index in `out.toggles`: 0 vibration, 1
    // sound, 2 music. A new row also needs the loop's count and the size of `toggles` checked.
    const Row rows[] = {{"ToggleVibration", "VIBRATION", TypeToogle::ToogleHapic},
                        {"ToggleSound", "SOUND", TypeToogle::ToogleSound},
                        {"ToggleMusic", "MUSIC", TypeToogle::TooggleMusic}};
    const float inset = 70;
    // Three insets: left of the label, between label and switch, and right of the switch. A card
    // 900 wide with a 200 wide switch leaves 490 for the label, whose centre is then at -135 and
    // the switch's at 280, with 70 units between them.
    const float labelWidth = layout.cardSize.x - layout.switchSize.x - inset * 3;
    for (int i = 0; i < 3; ++i) {
        const Row& row = rows[i];
        const float y = layout.firstRowY - layout.rowSpacing * static_cast<float>(i);
        RectTransform* label =
            Place("Label", card->transform(), {-layout.cardSize.x * 0.5f + inset + labelWidth * 0.5f, y},
                  {labelWidth, layout.switchSize.y});
        Label(label, row.label, layout.rowLabelFontSize, c.cardText, TextAnchor::MiddleLeft);
        // The line lies halfway between this row and the one above, so the first row has none.
        if (i > 0) {
            RectTransform* line = Place("Separator", card->transform(), {0, y + layout.rowSpacing * 0.5f},
                                        {layout.cardSize.x - inset * 2, 4});
            Image* img = line->gameObject()->AddComponent<Image>();
            img->color = c.cardText.WithAlpha(0.12f);
            img->raycastTarget = false;
        }
        RectTransform* sw =
            Place(row.object, card->transform(),
                  {layout.cardSize.x * 0.5f - inset - layout.switchSize.x * 0.5f, y}, layout.switchSize);
        Image* img = sw->gameObject()->AddComponent<Image>();
        img->sprite = HomeSprites::Switch(true, c.switchOn);
        Button* button = sw->gameObject()->AddComponent<Button>();
        ToogleSoundSprite* toggle = sw->gameObject()->AddComponent<ToogleSoundSprite>();
        toggle->_type = row.type;
        toggle->_img = img;
        // The "on" sprite comes first, then the "off" one; swapping them would show each switch
        // reversed.
        toggle->_spriteOnOff = {HomeSprites::Switch(true, c.switchOn),
                                HomeSprites::Switch(false, c.switchOff)};
        // The toggle sits on the same object as the button, so the captured pointer shares the
        // lifetime of the button that calls it.
        button->onClick.Connect([toggle] { toggle->ClickMe(); });
        out.toggles[static_cast<size_t>(i)] = toggle;
    }

    // Reopens the consent form; the checker on the card shows it only when the consent SDK wants one.
    Button* privacy = RaisedButton("ButtonPrivacyOption", card->transform(), layout.privacyButton, c.close,
                                   c.closeShadow, layout);
    Label(Fill("Label", FaceOf(privacy)), "PRIVACY OPTIONS", layout.privacyButton.fontSize, c.text,
          TextAnchor::MiddleCenter);
    ButtonPrivacyOption* privacyOption = privacy->gameObject()->AddComponent<ButtonPrivacyOption>();
    privacyOption->_btn = privacy;
    // Placed on the card rather than on the button, so that the checker stays active while the
    // button itself is hidden.
    card->gameObject()->AddComponent<ButtonPrivacyOptionChecker>()->_buttonPrivacyOption = privacyOption;

    Button* close = RaisedButton("ButtonCloseSetting", card->transform(), layout.closeButton, c.close,
                                 c.closeShadow, layout);
    Label(Fill("Label", FaceOf(close)), "CLOSE", layout.closeButton.fontSize, c.text,
          TextAnchor::MiddleCenter);
    close->onClick.Connect([panel] {
        panel->PlayFXClick();
        panel->DeActiveMe();
    });

    // On hide only the card moves, because UIFade::Hide does nothing: the veil keeps its colour
    // until the panel is switched off.
    panel->m_elementAnims = {fade, pop};
    out.panelSetting = panel;
    out.closeSettingButton = close;
}

}  // namespace

namespace HomeKit {

// Builds the card under any parent and returns its root, bar and hint. UIAllGame puts it on its
// cover with the bar full; here the bar starts at 0, and moving it is left to the caller.
TitleCard BuildTitleCard(Transform* parent, const HomeLayout& layout) {
    const HomeColors& c = layout.colors;
    RectTransform* root = Fill("TitleCard", parent);
    Image* back = root->gameObject()->AddComponent<Image>();
    back->color = c.loadingBackground;
    // The background covers the whole parent but is only for show, so touches pass through it.
    back->raycastTarget = false;

    RectTransform* title = Place("Title", root->transform(), layout.loadingTitle);
    Text* name = Label(title, kGameTitle, layout.loadingTitle.fontSize, c.text, TextAnchor::MiddleCenter,
                       layout.outlineWidth * 1.5f, c.textOutline);
    name->wrap = true;

    const HomeElementDef& barDef = layout.loadingBar;
    RectTransform* track = Place("LoadingBar", root->transform(), barDef);
    Rounded(track, c.loadingBarTrack, barDef.size.y * 0.5f, barDef.size)->raycastTarget = false;
    RectTransform* fill = RectTransform::Create("Fill", track->transform());
    // Both anchors are on the track's left edge and stretch over its height, so with a zero
    // `sizeDelta` the fill starts with no width.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {0, 1};
    fill->sizeDelta = {0, 0};
    fill->SetAnchoredPosition({0, 0});
    // Takes the full bar's size for the corners: the fill's own width of 0 would cut the radius
    // down to the floor of 1.
    Rounded(fill, c.loadingBarFill, barDef.size.y * 0.5f, barDef.size)->raycastTarget = false;
    UILoadingBar* bar = track->gameObject()->AddComponent<UILoadingBar>();
    // Wired before SetProgress is called, so that the first call already has a fill to work on.
    bar->_fill = fill;
    bar->SetProgress(0);

    RectTransform* hint = Place("Loading", root->transform(), layout.loadingHint);
    Label(hint, "Loading...", layout.loadingHint.fontSize, c.text.WithAlpha(0.9f), TextAnchor::MiddleCenter);
    return {root->gameObject(), bar, hint->gameObject()};
}

// Builds the start panel, the settings and, if asked for, the shop under `canvas`, and returns
// pointers to their parts. Parts that `def` leaves out keep the defaults of HomeScreen, and a null
// canvas returns nothing but those defaults. The start panel is switched on as the last step,
// after all handlers and references are set.
HomeScreen BuildStartScreen(Transform* canvas, const HomeScreenDef& def) {
    HomeScreen out;
    if (!Expect(canvas != nullptr, "HomeKit: no canvas to build the start screen on")) return out;
    // A local copy, whether given or loaded. The builders use it by reference during this call
    // only; no click handler may capture it or `c`, since both are gone on return.
    const HomeLayout layout = def.layout ? *def.layout : HomeLayout::Load();
    const HomeColors& c = layout.colors;

    // Built switched off so that every widget wakes with its wiring in place.
    RectTransform* root = Fill("PanelStart", canvas);
    root->gameObject()->SetActive(false);
    PanelStart* panel = root->gameObject()->AddComponent<PanelStart>();
    // This value stays when no shop button is wanted; otherwise it is set again below, once the
    // shop is known to exist.
    panel->_panelShop = def.panelShop;

    // Two groups that slide off the screen's edges when the panel hides.
    RectTransform* top = Fill("Top", root->transform());
    UIMove* topMove = top->gameObject()->AddComponent<UIMove>();
    // Only the hidden place is set: `_showPos` keeps its default of {0, 0, 0}, where a stretched
    // group covers its parent exactly.
    topMove->_hidePos = {0, 600, 0};
    topMove->m_duration = kPanelSeconds;
    RectTransform* bottom = Fill("Bottom", root->transform());
    UIMove* bottomMove = bottom->gameObject()->AddComponent<UIMove>();
    bottomMove->_hidePos = {0, -1400, 0};
    bottomMove->m_duration = kPanelSeconds;
    // Assigned before the title block, which appends its own animation; assigning later would drop
    // the title from the list.
    panel->m_elementAnims = {topMove, bottomMove};

    Button* setting = RaisedButton("ButtonSetting", top->transform(), layout.settingButton, c.setting,
                                   c.settingShadow, layout);
    RectTransform* gear = Place("Icon", FaceOf(setting), {0, 0}, layout.settingButton.size * 0.62f);
    Picture(gear, HomeSprites::Gear(), c.text);
    out.settingButton = setting;

    if (def.showCoinBoard) out.coinBoard = BuildCoinBoard(top->transform(), layout);
    if (def.showRoundBar) {
        // Without a config the level count is 0, and the number of slots then rests on the
        // layout's own minimum and row length.
        const int levels = GameConfig::I() ? static_cast<int>(GameConfig::I()->GameSceneIDs().size()) : 0;
        out.roundBar = BuildRoundBar(top->transform(), layout, levels);
    }

    if (!def.title.empty()) {
        RectTransform* title = Place("Title", root->transform(), layout.title);
        Text* t = Label(title, def.title, layout.title.fontSize, c.text, TextAnchor::MiddleCenter,
                        layout.outlineWidth * 1.5f, c.textOutline);
        // Wrapping and best fit together let a long title break into lines and shrink to 40% of
        // its size.
        t->wrap = true;
        t->bestFit = true;
        t->maxSize = layout.title.fontSize;
        t->minSize = layout.title.fontSize * 0.4f;
        UIScale* pop = title->gameObject()->AddComponent<UIScale>();
        pop->m_duration = kPanelSeconds;
        panel->m_elementAnims.push_back(pop);
    }

    RectTransform* boosters = Place("Boosters", bottom->transform(), layout.boosters);
    // The holder is left empty here. The panel and the caller get the same object, the caller
    // through `boosterContainer` to put its boosters in.
    panel->_boosterHolder = boosters->gameObject();
    out.boosterContainer = boosters->transform();

    if (def.showShopButton) {
        Button* shop =
            RaisedButton("ButtonShop", bottom->transform(), layout.shopButton, c.shop, c.shopShadow, layout);
        const Vector2 size = layout.shopButton.size;
        // The sizes are chosen so that icon and label meet without overlapping: for a button 200
        // high the bag runs from -30 to 70 around the face's centre and the label from -90 to -30.
        RectTransform* bag = Place("Icon", FaceOf(shop), {0, size.y * 0.1f}, size * 0.5f);
        Picture(bag, HomeSprites::Bag(), c.text);
        RectTransform* label = Place("Label", FaceOf(shop), {0, -size.y * 0.3f}, {size.x, size.y * 0.3f});
        Label(label, "SHOP", layout.shopButton.fontSize, c.text, TextAnchor::MiddleCenter);
        shop->onClick.Connect([panel] { panel->Shop_OnClick(); });
        out.shopButton = shop;
    }

    Button* start =
        RaisedButton("ButtonStart", bottom->transform(), layout.startButton, c.start, c.startShadow, layout);
    Label(Fill("Label", FaceOf(start)), def.startLabel, layout.startButton.fontSize, c.text,
          TextAnchor::MiddleCenter, layout.outlineWidth, c.startShadow);
    // Added to the button's root, so base, face and label breathe together.
    UIScaleButton* breath = start->gameObject()->AddComponent<UIScaleButton>();
    breath->_valueScale = {layout.startBreath, layout.startBreath, 1};
    breath->_time = layout.startBreathSeconds;
    breath->_ease = Ease::InOutSine;
    start->onClick.Connect([panel] { panel->StartGame_OnClick(); });
    out.startButton = start;

    // Comes after the start panel so that the settings are drawn over it, and before the lines
    // below that read `out.panelSetting`.
    BuildSettings(canvas, layout, out);
    if (def.showShopButton) {
        // Built last on the canvas, so it opens over the start panel and the settings.
        out.panelShop = def.panelShop ? def.panelShop : ShopKit::BuildShop(canvas);
        panel->_panelShop = out.panelShop;
    }
    panel->_settingBoard = out.panelSetting->gameObject();
    PanelSetting* settings = out.panelSetting;
    // Connected only now because the settings panel did not exist when the button was made. The
    // handler captures the two panels and not `out`, which is a local of this function.
    setting->onClick.Connect([panel, settings] {
        panel->Setting_OnClick();
        settings->ActiveMe();
    });

    // Set before the panel is switched on, so widgets that wake with it can already find it
    // through the controller.
    if (def.controller) def.controller->PanelStart = panel;
    root->gameObject()->SetActive(true);
    out.panelStart = panel;
    return out;
}

}  // namespace HomeKit
