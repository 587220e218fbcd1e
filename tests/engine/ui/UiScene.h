// Test helpers: a headless engine with a 540x960 screen and one reference canvas, element builders, and a
// component that writes the pointer events it receives into a journal.
#pragma once

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessEngine.h"

#include <string>
#include <vector>

using Journal = std::vector<std::string>;

struct UiScene {
    HeadlessEngine game;
    Canvas* canvas = nullptr;

    explicit UiScene(int width = 540, int height = 960) {
        Screen::width = width;
        Screen::height = height;
        Screen::dpi = 160;
        canvas = Canvas::Create("Canvas");
    }
    Transform* root() const { return canvas->transform(); }
    InputInjector& input() { return InputInjector::Get(); }
    EventSystem& events() { return *EventSystem::Get(); }
};

/// An element anchored at one point of its parent (centre unless told), canvas units.
inline RectTransform* Element(Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                              Vector2 anchor = {0.5f, 0.5f}) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

/// An element filling its parent.
inline RectTransform* FullScreen(Transform* parent, const std::string& name) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    return rt;
}

inline Image* AddImage(RectTransform* rt, Color c = Color::White()) {
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->color = c;
    return img;
}

/// An image with a button whose clicks are noted as "<name>.click".
inline Button* MakeButton(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, Journal* j) {
    RectTransform* rt = Element(parent, name, pos, size);
    AddImage(rt);
    Button* b = rt->gameObject()->AddComponent<Button>();
    b->onClick.Connect([j, name] { j->push_back(name + ".click"); });
    return b;
}

inline Vector2 CentreOf(const RectTransform* rt) {
    return rt->screenRect().center();
}

/// Notes every pointer event it gets as "<object>.<event>".
class EventProbe : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
public:
    explicit EventProbe(Journal* j) : j_(j) {}
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData& e) override {
        lastPosition = e.position;
        Note("down");
    }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    Vector2 lastPosition{0, 0};

private:
    void Note(const char* what) { j_->push_back(gameObject()->name + "." + what); }
    Journal* j_;
};
