// The shop's widget tree: a card over a dimmed screen with a header, the preview, the two buttons, the tabs
// and the scrolling grid. Positions are canvas units measured from the card's top edge.
#include "ui/shop/ShopKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/UIElementAnim.h"
#include "ui/home/HomeSprites.h"
#include "ui/shop/PanelShop.h"
#include "ui/shop/RawPreviewChar.h"
#include "ui/shop/ShopSprites.h"
#include "ui/shop/UIItemPlayerSkin.h"
#include "ui/shop/UIShopTab.h"

#include <string>

namespace {

// Mostly opaque dark outline that AddText gives a label unless the caller turns the outline off.
const Color kOutline{0.08f, 0.1f, 0.2f, 0.85f};

RectTransform* Node(const std::string& name, Transform* parent) {
    return RectTransform::Create(name, parent);
}

/// Fills the parent, `inset` canvas units in from every edge (negative reaches out).
RectTransform* Fill(const std::string& name, Transform* parent, float inset = 0) {
    RectTransform* rt = Node(name, parent);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // With the anchors on opposite corners, sizeDelta is added to the parent's size, so the inset
    // counts twice, once per edge. In a parent 200 wide, an inset of 10 gives 180 and an inset of
    // -7 gives 214.
    rt->sizeDelta = {-2 * inset, -2 * inset};
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

/// A band across the parent: its top edge `top` below the parent's top, `height` tall, inset at the sides.
RectTransform* Band(const std::string& name, Transform* parent, float top, float height, float side) {
    RectTransform* rt = Node(name, parent);
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    // The anchors stretch across x but meet in y, so the x value is a correction to the parent's
    // width while the y value is the height itself.
    rt->sizeDelta = {-2 * side, height};
    // Canvas y points up and the pivot is on the top edge, so a distance down from the parent's
    // top has to be negated.
    rt->SetAnchoredPosition({0, -top});
    return rt;
}

/// A rect of `size` whose pivot sits at `offset` from the anchor point (both anchors at `anchor`).
RectTransform* At(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 offset,
                  Vector2 size) {
    RectTransform* rt = Node(name, parent);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(offset);
    return rt;
}

// Pass false for `catchesTouches` on decoration lying over a button, so that its image does not
// take the touch meant for the button beneath.
Image* AddImage(RectTransform* rt, std::shared_ptr<Sprite> sprite, const Color& color, bool sliced,
                bool catchesTouches = true) {
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->type = sliced ? ImageType::Sliced : ImageType::Simple;
    img->raycastTarget = catchesTouches;
    return img;
}

Text* AddText(RectTransform* rt, const std::string& text, float size, const Color& color,
              TextAnchor alignment = TextAnchor::MiddleCenter, bool outline = true) {
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->font = Font::DefaultBold();
    t->fontSize = size;
    t->color = color;
    t->alignment = alignment;
    t->wrap = false;
    if (outline) {
        t->outlineColor = kOutline;
        // The outline grows with the text: a size of 50 gives a width of 3.
        t->outlineWidth = size * 0.06f;
    }
    return t;
}

// The handlers passed in here hold raw pointers. That works because each button sits on or below
// the object whose component it calls, so keep that nesting when moving a button.
template <class F>
Button* AddButton(RectTransform* rt, F onClick) {
    Button* b = rt->gameObject()->AddComponent<Button>();
    b->onClick += std::move(onClick);
    return b;
}

PrefabBuilder ItemTemplate(const ShopLayout& l) {
    // The layout is captured by copy. The builder is stored in the tabs, and the layout it came
    // from may be a temporary that is gone once BuildShop returns.
    return [l](Transform* parent) {
        // Children draw in the order they are made, later ones on top: the unavailable cover, the
        // icon, the lock, the selection frame, then the check mark. Reordering these blocks
        // changes what covers what.
        RectTransform* rt = Node("Item", parent);
        rt->sizeDelta = l.cellSize;
        AddImage(rt, ShopSprites::Panel(), l.tile, true);
        UIItemPlayerSkin* item = rt->gameObject()->AddComponent<UIItemPlayerSkin>();
        // The item is a component of the same object as the button, so the captured pointer lasts
        // as long as the click handler does.
        AddButton(rt, [item] { item->OnClick(); });

        RectTransform* empty = Fill("Unavailable", rt->transform(), 10);
        AddImage(empty, ShopSprites::Panel(), l.tileEmpty, true, false);
        AddText(Fill("Mark", empty->transform()), "?", l.cellSize.y * 0.42f, Color{1, 1, 1, 0.9f},
                TextAnchor::MiddleCenter, false);

        RectTransform* icon = Fill("Icon", rt->transform(), 6);
        // The sprite starts null; the image is handed to the item below as `_icon`.
        Image* iconImage = AddImage(icon, nullptr, l.colorUnlock, false, false);
        iconImage->preserveAspect = true;

        const float lockSize = l.cellSize.x * 0.3f;
        // Anchor and pivot are both the bottom right corner, so the offset leaves 8 units between
        // the lock and each of the two edges.
        RectTransform* lock = At("Lock", rt->transform(), {1, 0}, {1, 0}, {-8, 8}, {lockSize, lockSize});
        Image* lockImage = AddImage(lock, ShopSprites::Lock(), Color::White(), false, false);
        lockImage->preserveAspect = true;

        // The negative inset makes the frame reach 7 units past the tile on each side, so it
        // surrounds the tile instead of covering its border.
        RectTransform* selected = Fill("Selected", rt->transform(), -7);
        AddImage(selected, ShopSprites::Frame(), l.selectedFrame, true, false);

        const float checkSize = l.cellSize.x * 0.3f;
        // The pivot is the mark's centre, placed 22 units in and 22 down from the top right
        // corner. In a cell 200 wide the mark is 60, so it reaches 52 units inward and sticks out
        // 8 past the corner.
        RectTransform* equipped =
            At("Equipped", rt->transform(), {1, 1}, {0.5f, 0.5f}, {-22, -22}, {checkSize, checkSize});
        AddImage(equipped, ShopSprites::Check(), Color::White(), false, false);

        item->_unavailable = empty->gameObject();
        item->_icon = iconImage;
        item->_icLock = lockImage;
        item->_selected = selected->gameObject();
        item->_equipped = equipped->gameObject();
        item->_colorUnlock = l.colorUnlock;
        item->_colorLock = l.colorLock;
        // A fresh tile is neither selected nor equipped, so both markers start hidden. The cover
        // and the lock are left on here.
        selected->gameObject()->SetActive(false);
        equipped->gameObject()->SetActive(false);
        return rt->gameObject();
    };
}

void BuildHeader(PanelShop* shop, Transform* card, const ShopLayout& l) {
    RectTransform* header = Band("Header", card, 0, l.headerHeight, 0);
    // The title fills the whole header, not the gap between the coins and the close button, so it
    // stays centred on the card. A long title can therefore run under either of them.
    AddText(Fill("Title", header->transform()), l.title, l.titleSize, l.titleColor, TextAnchor::MiddleCenter,
            false);

    RectTransform* pill = At("Coins", header->transform(), {0, 0.5f}, {0, 0.5f}, {28, 0}, l.coinPill);
    AddImage(pill, ShopSprites::Panel(), l.coinPillColor, true, false);
    const float coin = l.coinPill.y * 0.8f;
    AddImage(At("CoinIcon", pill->transform(), {0, 0.5f}, {0, 0.5f}, {10, 0}, {coin, coin}),
             HomeSprites::Coin(), Color::White(), false, false);
    Text* coins = AddText(Fill("CoinText", pill->transform()), "0", l.coinPill.y * 0.52f, Color::White(),
                          TextAnchor::MiddleCenter, false);
    // The icon starts at 10 and is `coin` wide, so this leaves 6 units before the text area. With
    // a pill 60 high the coin is 48, ends at 58, and the text area starts at 64.
    coins->margin.left = coin + 16;
    coins->margin.right = 10;
    shop->_tmpCoins = coins;

    RectTransform* close =
        At("BtnClose", header->transform(), {1, 0.5f}, {1, 0.5f}, {-22, 0}, {l.closeSize, l.closeSize});
    AddImage(close, ShopSprites::Close(), Color::White(), false);
    AddButton(close, [shop] { shop->Close_OnClick(); });
}

void BuildPreview(PanelShop* shop, Transform* card, const ShopLayout& l) {
    RectTransform* area = Band("Preview", card, l.previewTop, l.previewHeight, l.previewInset);
    // Each pair holds the bottom colour first and the top colour second, the order in which they
    // go to Backdrop.
    const std::pair<CategorySkin, std::pair<Color, Color>> backs[] = {
        {CategorySkin::Good, {l.goodBottom, l.goodTop}},
        {CategorySkin::Epic, {l.epicBottom, l.epicTop}},
    };
    for (const auto& [category, colours] : backs) {
        RectTransform* bg = Fill(category == CategorySkin::Good ? "BG_Good" : "BG_Epic", area->transform());
        AddImage(bg, ShopSprites::Backdrop(colours.first, colours.second), Color::White(), true, false);
        // Both backdrops fill the same area and are left on here, the later one on top. The map
        // lets the panel reach each by its category.
        shop->_dictBG[category] = bg->gameObject();
    }
    // The figure stands above the name band at the bottom of the backdrop.
    const float side = l.previewHeight - 60;
    RectTransform* raw =
        At("PreviewImage", area->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 26}, {side, side});
    RawImage* image = raw->gameObject()->AddComponent<RawImage>();
    image->raycastTarget = false;
    // No texture is set here, since the rig that draws it is not made until the first opening.
    shop->_imgPreview = image;

    // The band starts 80 units above the area's bottom and ends 8 above it, so it overlaps the
    // lowest 24 units of the picture. It is made after the picture so that the name draws over it.
    RectTransform* name = Band("SkinName", area->transform(), l.previewHeight - 80, 72, 20);
    shop->_tmpSkinName = AddText(name, "", l.nameSize, Color::White());
}

void BuildButtons(PanelShop* shop, Transform* card, const ShopLayout& l) {
    RectTransform* row = Band("Buttons", card, l.buttonsTop, l.buttonHeight, l.previewInset);

    // The buy button hangs on the row's left edge and the advertisement button on its right, each
    // with its own fixed width. Nothing here stops them overlapping if the two widths add up to
    // more than the row.
    RectTransform* buy =
        At("BtnBuyEquip", row->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {l.buyWidth, l.buttonHeight});
    AddImage(buy, shop->_sprEquipBlue, Color::White(), true);
    shop->_btnEquip = AddButton(buy, [shop] { shop->Buy_Equip_OnClick(); });
    const float coin = l.buttonHeight * 0.5f;
    // The pivot is the icon's right edge, so the coin ends 64 units left of the button's centre
    // whatever its size, leaving room for the price.
    RectTransform* icon = At("CoinIcon", buy->transform(), {0.5f, 0.5f}, {1, 0.5f}, {-64, 5}, {coin, coin});
    AddImage(icon, HomeSprites::Coin(), Color::White(), false, false);
    shop->_iconCoinBuyEquip = icon->gameObject();
    Text* label = AddText(Fill("Label", buy->transform()), "", l.buttonTextSize, Color::White());
    label->margin.bottom = 8;  // above the button's lip
    shop->_tmpBtnBuyEquip = label;
    shop->_priceMargin = l.priceMargin;

    RectTransform* ad =
        At("BtnWatchAds", row->transform(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {l.adWidth, l.buttonHeight});
    AddImage(ad, ShopSprites::Button(l.adBottom, l.adTop), Color::White(), true);
    AddButton(ad, [shop] { shop->WatchAds_OnClick(); });
    const float adIcon = l.buttonHeight * 0.52f;
    AddImage(At("AdIcon", ad->transform(), {0, 0.5f}, {0, 0.5f}, {26, 5}, {adIcon, adIcon}),
             ShopSprites::AdScreen(), Color::White(), false, false);
    AddImage(At("CoinIcon", ad->transform(), {0, 0.5f}, {0, 0.5f}, {30 + adIcon, 5}, {coin, coin}),
             HomeSprites::Coin(), Color::White(), false, false);
    Text* reward = AddText(Fill("Reward", ad->transform()), "", l.buttonTextSize, Color::White());
    // The margin clears both icons. With a button 100 high, the screen icon spans 26 to 78, the
    // coin 82 to 132, and the text area starts at 138.
    reward->margin.left = 36 + adIcon + coin;
    reward->margin.bottom = 8;
    shop->_tmpCoinReward = reward;
}

// Makes, for each category, a button in the tab row and a page of tiles in the viewport. The
// scroll view and its viewport must exist first.
void BuildTabs(PanelShop* shop, Transform* card, const ShopLayout& l, ScrollRect* scroll,
               Transform* viewport) {
    RectTransform* row = Band("Tabs", card, l.tabsTop, l.tabHeight, l.previewInset);
    const struct {
        CategorySkin category;
        const char* button;
        const char* page;
        // A reference into the layout, which is fine because this table is gone before the
        // function returns.
        const std::string& label;
        Color colour;
        Vector2 min, max;
    } tabs[] = {
        {CategorySkin::Good, "TabGood", "Tab_Good", l.goodLabel, l.goodTab, {0, 0}, {0.5f, 1}},
        {CategorySkin::Epic, "TabEpic", "Tab_Epic", l.epicLabel, l.epicTab, {0.5f, 0}, {1, 1}},
    };
    for (const auto& t : tabs) {
        RectTransform* button = Node(t.button, row->transform());
        button->anchorMin = t.min;
        button->anchorMax = t.max;
        // Each button is 16 narrower than its half of the row, which leaves 8 units at the row's
        // ends and 16 between the two.
        button->sizeDelta = {-16, 0};
        button->SetAnchoredPosition({0, 0});
        Color lighter = Color::Lerp(t.colour, Color::White(), 0.3f);
        AddImage(button, ShopSprites::Button(t.colour, lighter), Color::White(), true);
        // The number passed on is the enum's value, not the position in this table, so rows can be
        // reordered freely.
        const int index = static_cast<int>(t.category);
        AddButton(button, [shop, index] { shop->OnClick_Tab(index); });
        Text* label = AddText(Fill("Label", button->transform()), t.label, l.tabTextSize, Color::White());
        label->margin.bottom = 8;
        // Made after the label so that it dims the whole button, text included. Its image lets
        // touches through, so a dimmed tab can still be clicked.
        RectTransform* mask = Fill("Mask", button->transform());
        shop->_dictMaskButtonTab[t.category] = AddImage(mask, ShopSprites::Panel(), l.tabMask, true, false);

        RectTransform* page = Node(t.page, viewport);
        page->anchorMin = {0, 1};
        page->anchorMax = {1, 1};
        // Hanging from the viewport's top edge, the page keeps its first row in place when its
        // height changes and grows downward.
        page->pivot = {0.5f, 1};
        page->sizeDelta = {0, l.cellSize.y};
        page->SetAnchoredPosition({0, 0});
        GridLayoutGroup* grid = page->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = l.cellSize;
        grid->spacing = l.spacing;
        grid->padding = {l.gridPadding, l.gridPadding, 18, 30};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = l.columns;
        grid->childAlignment = TextAnchor::UpperCenter;
        grid->fitContent = true;
        UIShopTab* tab = page->gameObject()->AddComponent<UIShopTab>();
        tab->category = t.category;
        tab->itemTemplate = ItemTemplate(l);
        tab->panelShop = shop;
        // The category, template and panel are set before the items are spawned; keep this call
        // after them.
        tab->SpawnItems(l.minSlots);
        shop->_uiTab.emplace_back(tab);
        // The scroll view holds one content rect at a time and starts with the Good page. Both
        // pages are left on here.
        if (t.category == CategorySkin::Good) scroll->content = page;
    }
}

}  // namespace

namespace ShopKit {

PanelShop* BuildShop(Transform* canvas) {
    // The loaded layout lives just until this call returns, so whatever is kept in the shop must
    // copy what it needs from it.
    return BuildShop(canvas, ShopLayout::Load());
}

PanelShop* BuildShop(Transform* canvas, const ShopLayout& l) {
    RectTransform* root = Node("PanelShop", canvas);
    // Off before anything is added, so that building does not count as an opening.
    root->gameObject()->SetActive(false);
    root->Stretch();
    // The dimmed backdrop keeps catching touches, so a tap beside the card does not fall through
    // to the screen behind.
    AddImage(root, nullptr, l.backdrop, false);
    PanelShop* shop = root->gameObject()->AddComponent<PanelShop>();
    // These sprites must be set before BuildButtons, which reads the blue one for the buy button.
    shop->_sprEquipBlue = ShopSprites::Button(l.blueBottom, l.blueTop);
    shop->_sprEquipGray = ShopSprites::Button(l.grayBottom, l.grayTop);
    shop->_previewTemplate = RawPreviewChar::Prefab(l);
    shop->_previewPosition = l.rigPosition;

    RectTransform* card = Node("Card", root->transform());
    card->anchorMin = {0, 0};
    card->anchorMax = {1, 1};
    card->sizeDelta = {-2 * l.cardSide, -(l.cardTop + l.cardBottom)};
    // The card's centre moves by half the difference of the two margins. With 200 above and 100
    // below, the card is 300 shorter than the screen and sits 50 lower, which gives exactly those
    // gaps.
    card->SetAnchoredPosition({0, (l.cardBottom - l.cardTop) * 0.5f});
    AddImage(card, ShopSprites::Panel(), l.card, true);
    // The card pops in a little on every opening.
    UIScale* pop = card->gameObject()->AddComponent<UIScale>();
    pop->_hidePos = {0.9f, 0.9f, 1};
    shop->m_elementAnims = {pop};

    BuildHeader(shop, card->transform(), l);
    BuildPreview(shop, card->transform(), l);
    BuildButtons(shop, card->transform(), l);

    RectTransform* view = Node("ScrollView", card->transform());
    view->anchorMin = {0, 0};
    view->anchorMax = {1, 1};
    constexpr float kBottom = 18;
    view->sizeDelta = {-2 * l.previewInset, -(l.gridTop + kBottom)};
    // The same sum as for the card. With the grid at 800, the view is 818 shorter than the card
    // and shifted down by 391, so it starts 800 below the top and ends 18 above the bottom.
    view->SetAnchoredPosition({0, (kBottom - l.gridTop) * 0.5f});
    AddImage(view, ShopSprites::Panel(), Color{0.16f, 0.18f, 0.3f, 0.06f}, true);
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* viewport = Fill("Viewport", view->transform());
    // The mask's own graphic is hidden, so the white image added next marks the clipping area
    // without being seen.
    viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    AddImage(viewport, nullptr, Color::White(), false);
    scroll->viewport = viewport;
    shop->_scrollView = scroll;

    // Comes last because the pages need the scroll view and viewport. It also puts the tab row
    // after the grid among the card's children, so the tabs draw on top.
    BuildTabs(shop, card->transform(), l, scroll, viewport->transform());
    return shop;
}

}  // namespace ShopKit
