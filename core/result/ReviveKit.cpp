// The revive offer's widgets, wired to its component.
#include "core/result/ReviveKit.h"

#include "core/result/ResultLayout.h"
#include "core/result/ResultWidgets.h"
#include "core/result/UIButtonRevive.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"

namespace ReviveKit {

// Builds the revive offer as a tree of widgets and hands the ones that change to a
// `UIButtonRevive`, which runs the countdown and the buttons from then on. The short overload
// loads the layout and passes it to the full one. Everything visible hangs under `ReviveMain`,
// while the component sits on the holder above it, so hiding the offer leaves the component
// active. Siblings are created back to front: veil, card, ring, buttons.
UIButtonRevive* AddReviveOffer(Transform* canvas) {
    return AddReviveOffer(canvas, ResultLayoutDef::Load());
}

UIButtonRevive* AddReviveOffer(Transform* canvas, const ResultLayoutDef& layout) {
    using namespace ResultWidgets;
    if (!canvas) canvas = Canvas::Create("ReviveCanvas", kSortingOrder)->transform();
    RectTransform* holder = Fill("ReviveOffer", canvas);
    RectTransform* main = Fill("ReviveMain", holder->transform());
    Transform* root = main->transform();

    // The veil catches every touch meant for the game below while the offer is up.
    Flat(Fill("Veil", root), layout.veil);
    const float cardY = 0.53f;
    Rounded(Place("Card", root, {0.5f, cardY}, layout.reviveCardSize), layout.reviveCard, 72)->raycastTarget =
        false;
    // Half the card's height over 1920 turns canvas units into a fraction of the parent: a card
    // 960 high ends at 0.53 + 0.25 = 0.78. Title and ring are placed from this edge and follow the
    // card's height; the hint and buttons take their places from the layout.
    const float cardTop = cardY + layout.reviveCardSize.y * 0.5f / 1920.0f;
    Bold(Label(Place("Title", root, {0.5f, cardTop - 0.065f}, {layout.reviveCardSize.x, 170})->transform(),
               "REVIVE?", layout.reviveTitleFontSize, layout.gold, layout.titleOutline, layout.textOutline));

    const float ringY = cardTop - 0.215f;
    const Vector2 ringSize{layout.ringDiameter, layout.ringDiameter};
    RectTransform* ring = Place("Ring", root, {0.5f, ringY}, ringSize);
    Image* track = ring->gameObject()->AddComponent<Image>();
    track->sprite = UiSprites::Circle();
    track->color = layout.ringTrack;
    track->raycastTarget = false;
    // Lies over the track disc and under the inner disc, so the creation order of the three makes
    // the ring.
    RectTransform* fillRt = Fill("Progress", ring->transform());
    Image* progress = fillRt->gameObject()->AddComponent<Image>();
    progress->sprite = UiSprites::Circle();
    progress->type = ImageType::Filled;
    progress->fillMethod = FillMethod::Radial360;
    progress->fillOrigin = FillOrigin::RadialTop;
    progress->fillClockwise = false;
    progress->color = layout.ring;
    progress->raycastTarget = false;
    // The inner disc has the card's colour and leaves a band of `ringThickness` showing: a
    // diameter of 400 and a thickness of 30 give 340.
    const float inner = layout.ringDiameter - 2 * layout.ringThickness;
    RectTransform* hole = Place("Inner", ring->transform(), {0.5f, 0.5f}, {inner, inner});
    Image* holeImg = hole->gameObject()->AddComponent<Image>();
    holeImg->sprite = UiSprites::Circle();
    holeImg->color = layout.reviveCard;
    holeImg->raycastTarget = false;
    // A placeholder until the countdown writes the real seconds on its first step.
    Text* seconds = Bold(Label(hole->transform(), "10", layout.timerFontSize, layout.text,
                               layout.titleOutline, layout.textOutline));

    Label(Place("Hint", root, {0.5f, layout.reviveAccept.y + 0.092f}, {layout.reviveCardSize.x - 80, 80})
              ->transform(),
          "Watch an ad to keep playing", layout.hintFontSize * 0.9f, layout.text.WithAlpha(0.85f));

    // The object names are the same constants the component sends as advertisement placements and
    // analytics names, so changing one changes all of these.
    Button* accept = MakeButton(root, UIButtonRevive::kPlacementAccept, "REVIVE", layout.reviveAccept,
                                ButtonLook::Primary, true, layout);
    Button* decline = MakeButton(root, UIButtonRevive::kPlacementNothanks, "No, thanks", layout.reviveDecline,
                                 ButtonLook::Plain, false, layout);

    UIButtonRevive* offer = holder->gameObject()->AddComponent<UIButtonRevive>();
    // The fields must be filled before the component first runs: its `Wire` works only once, and
    // it locks and connects the buttons it finds then.
    offer->main = main->gameObject();
    offer->button = accept;
    offer->buttonNothanks = decline;
    offer->tmpTimer = seconds;
    offer->imgProgress = progress;
    // Connected here because `Wire` attaches a handler to the accept button only.
    decline->onClick.Connect([offer] { offer->OnClickNothanks(); });
    // Switched off directly and not through `Hide`, which would also tell `OnShowHide` listeners
    // that an offer had closed.
    main->gameObject()->SetActive(false);
    return offer;
}

}  // namespace ReviveKit
