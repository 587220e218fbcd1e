// Building the height labels and keeping them on their points of the wall.
#include "games/game11/TextCounter.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/UiKit.h"

#include <string>

namespace Game11 {

// From 300 metres and a step of 3 units this makes four labels: "300-", "200-", "100-" and "0-" at
// heights 0, 3, 6 and 9.
void TextCounter::Create() {
    Transform* t = transform();
    // Goes backwards so that a removal can't shift the children still to be visited; index 0, the
    // sample, stays.
    for (int i = t->childCount() - 1; i >= 1; --i)
        Object::Destroy(t->GetChild(i)->gameObject());
    _labels.clear();
    if (!_sample || _startDis < -99) return;
    // The division drops the remainder: 250 gives 250 / 100 + 1 = 3 labels, "250-", "150-" and
    // "50-".
    const int count = _startDis / 100 + 1;
    _labels.reserve(static_cast<size_t>(count));
    const auto* sampleRect = _sample->gameObject()->GetComponent<RectTransform>();
    int value = _startDis;
    float height = 0;
    for (int i = 0; i < count; ++i) {
        // A label like the sample: its size, type size, colours and alignment.
        Label l;
        l.rect = UiKit::MakeAt("Label", t, {0, 0}, sampleRect ? sampleRect->sizeDelta : Vector2{240, 80});
        l.rect->pivot = sampleRect ? sampleRect->pivot : Vector2{0.5f, 0.5f};
        l.text = UiKit::MakeText(l.rect, std::to_string(value) + "-", _sample->fontSize, _sample->color,
                                 _sample->alignment);
        l.text->outlineColor = _sample->outlineColor;
        l.text->outlineWidth = _sample->outlineWidth;
        l.height = height;
        _labels.push_back(l);
        value -= 100;
        height += _disPer100m;
    }
}

const Text* TextCounter::label(int i) const {
    return i >= 0 && i < labelCount() ? _labels[static_cast<size_t>(i)].text : nullptr;
}

void TextCounter::LateUpdate() {
    Camera* cam = Camera::main();
    // Looked up on first need and then kept; until a canvas is found the labels stay where they
    // are.
    if (!_canvas) _canvas = GetComponentInParent<Canvas>();
    Canvas* canvas = _canvas;
    if (!cam || !canvas) return;
    for (const Label& l : _labels) {
        if (!l.rect) continue;
        // Projected anew each frame, because the labels live on the canvas while their points stay
        // fixed in the world.
        const Vector3 s = cam->WorldToScreenPoint(_origin + Vector3{0, l.height, 0});
        // Behind the camera a point has no place on the screen.
        const bool shown = s.z > 0;
        if (l.rect->gameObject()->activeSelf() != shown) l.rect->gameObject()->SetActive(shown);
        if (!shown) continue;
        // The projection gives pixels, so it is converted to canvas units before it is used as an
        // anchored position.
        const Vector2 c = canvas->ScreenToCanvas({s.x, s.y});
        l.rect->SetAnchoredPosition(c);
    }
}

}  // namespace Game11
