// Canvas walk (layout, raycast list, draw order), pointer routing to handlers, and the overlay build.
#include "engine/ui/EventSystem.h"

#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/DrawLists.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiMath.h"

#include <algorithm>
#include <array>

namespace {

// Flattens the registered canvases into one list of graphics in draw order, then draws that list
// forwards and searches it backwards for the graphic under a finger. In the input phase the list
// is rebuilt and each finger event goes through Process, which raycasts and calls handlers on the
// hit object or its ancestors; the draw phase rebuilds it again and appends the quads. Raycasts
// see what the last Walk stored, so a Walk must come first. Per-finger state lives in pointers_
// and carries a press from down to up. Scripted presses use the same list to find a point that
// would really reach a named object.
EventSystem* g_current = nullptr;

// Disabled components do not count, so an object whose handler is switched off is passed over and
// the search goes on to its parent.
template <class H>
bool HasHandler(const GameObject* g) {
    for (const auto& c : g->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

/// The object itself or the nearest ancestor with an active handler of that kind.
template <class H>
GameObject* GetEventHandler(GameObject* g) {
    for (; g; g = g->parentObject())
        if (HasHandler<H>(g)) return g;
    return nullptr;
}

/// Calls the handler on every active component of the object that has it; false when none did.
template <class H>
bool Execute(GameObject* target, PointerEventData& d, void (H::*fn)(PointerEventData&)) {
    // An object switched off (earlier this frame included) gets nothing.
    if (!target || !target->activeInHierarchy()) return false;
    bool any = false;
    const auto& comps = target->components();
    // The index and the fresh read of comps[i] survive a reallocation of the list, which would
    // break iterators.
    for (size_t i = 0; i < comps.size(); ++i) {  // handlers may add components
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) {
            (h->*fn)(d);
            any = true;
            // A handler may switch its own object off; the remaining components then get nothing,
            // but the event still counts as handled.
            if (!target->activeInHierarchy()) break;
        }
    }
    return any;
}

/// Up the parents from `start` to the first object that handles it; that object, or null.
template <class H>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& d, void (H::*fn)(PointerEventData&)) {
    for (GameObject* g = start; g; g = g->parentObject())
        if (Execute<H>(g, d, fn)) return g;
    return nullptr;
}

// The nearest object that is an ancestor of both, where each counts as its own ancestor; null when
// they share no root or one is null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parentObject())
        for (GameObject* y = b; y; y = y->parentObject())
            if (x == y) return x;
    return nullptr;
}

// Survivors rank -1, ahead of the first loaded scene at 0; a scene not in the list ranks after the
// loaded ones.
int SceneRank(const Scene* s) {
    Engine* e = Engine::Current();
    if (!e || s == e->survivorsScene()) return -1;
    const auto& scenes = e->loadedScenes();
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].get() == s) return static_cast<int>(i);
    return static_cast<int>(scenes.size());
}

/// Depth-first order of two objects in the loaded scenes (survivors first).
bool HierarchyBefore(const Transform* a, const Transform* b) {
    constexpr int kDepth = 64;
    std::array<const Transform*, kDepth> pa{}, pb{};
    int na = 0, nb = 0;
    for (const Transform* t = a; t && na < kDepth; t = t->parent())
        pa[static_cast<size_t>(na++)] = t;
    for (const Transform* t = b; t && nb < kDepth; t = t->parent())
        pb[static_cast<size_t>(nb++)] = t;
    // The paths were stored from the object upwards, so the root sits at the last filled index and
    // the comparison runs down from there.
    int i = na - 1, j = nb - 1;
    const Transform* ra = pa[static_cast<size_t>(i)];
    const Transform* rb = pb[static_cast<size_t>(j)];
    if (ra != rb) {
        const Scene* sa = ra->gameObject()->scene();
        const Scene* sb = rb->gameObject()->scene();
        if (sa != sb) return SceneRank(sa) < SceneRank(sb);
        return ra->GetSiblingIndex() < rb->GetSiblingIndex();
    }
    // The first level where the paths part decides, and deeper levels no longer matter. With
    // sibling indices 2 then 9 under a shared root against 3 then 0, the first object comes
    // earlier because 2 < 3.
    while (i > 0 && j > 0) {
        --i, --j;
        const Transform* x = pa[static_cast<size_t>(i)];
        const Transform* y = pb[static_cast<size_t>(j)];
        if (x != y) return x->GetSiblingIndex() < y->GetSiblingIndex();
    }
    // One path ran out without a difference. The same object on both sides gives false, which
    // keeps the order strict.
    return i == 0 && j > 0;  // an ancestor comes before its descendants
}

bool DrawsBefore(const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return HierarchyBefore(a->transform(), b->transform());
}

}  // namespace

EventSystem::EventSystem() {
    nodes_.reserve(512);
    pointers_.reserve(10);
    // The newest instance becomes the current one; the destructor clears the pointer only if it
    // still refers to itself.
    g_current = this;
    // The injector keeps a pointer to this object and asks it for press targets, so the destructor
    // has to take it back.
    if (InputSystem* in = InputSystem::Get()) in->injector().SetPressTargetLocator(this);
}

EventSystem::~EventSystem() {
    if (g_current == this) g_current = nullptr;
    // The input module may already be gone when the engine shuts down; current() knows.
    if (InputSystem* in = InputSystem::current()) in->injector().SetPressTargetLocator(nullptr);
}

EventSystem* EventSystem::Get() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* s = engine->GetModule<EventSystem>()) return s;
    InputSystem::Get();  // modules of a phase run in the order they were added: input first
    return engine->AddModule(std::make_unique<EventSystem>());
}

EventSystem* EventSystem::current() {
    return g_current;
}

void EventSystem::RegisterCanvas(Canvas* canvas) {
    // A canvas listed twice would be visited twice and its graphics drawn twice, so a repeated
    // registration is ignored.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void EventSystem::UnregisterCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

float EventSystem::dragThreshold() const {
    // Density 3 gives 30 pixels; a density below 1 still gives 10.
    return 10.0f * std::max(1.0f, Screen::density());
}

// ---- layout walk ---------------------------------------------------------------------------------

void EventSystem::SortCanvases() {
    // Insertion sort: a handful of canvases, nearly always already in order, and no allocation.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        // With orders 0, 5, 1 the last canvas moves 5 one place right and stops at 0. The strict
        // comparison leaves canvases that compare equal where they are.
        while (j > 0 && DrawsBefore(c, canvases_[j - 1])) {
            canvases_[j] = canvases_[j - 1];
            --j;
        }
        canvases_[j] = c;
    }
}

void EventSystem::Walk() {
    nodes_.clear();
    SortCanvases();
    for (Canvas* c : canvases_) {
        // A nested canvas is skipped here because the walk of its outer canvas reaches it as an
        // ordinary child.
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // Must precede the matrix read below, which would otherwise carry the placement for an
        // earlier screen size.
        c->ApplyRootTransform();
        const Rect screen = c->rootRect();
        Visit(c->gameObject(), screen, c->transform()->localToWorldMatrix(), UiMath::kNoClip, 1.0f, true,
              c->scaleFactor(), true);
    }
}

// Handles one object and then its children, passing down the rect, matrix, clip, alpha and touch
// blocking that result. The parameters taken by value are changed locally, so siblings do not
// affect each other.
void EventSystem::Visit(GameObject* g, const Rect& parentRect, const Matrix4x4& parentMatrix, Vector4 clip,
                        float alpha, bool blocks, float pixelScale, bool canvasRoot) {
    RectTransform* rt = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    GridLayoutGroup* grid = nullptr;
    const auto& comps = g->components();
    for (size_t i = 1; i < comps.size(); ++i) {  // the first is the Transform
        Component* comp = comps[i].get();
        auto* ui = dynamic_cast<UIBehaviour*>(comp);
        if (!ui) {
            if (!rt) rt = dynamic_cast<RectTransform*>(comp);
            continue;
        }
        // A disabled component is treated as absent: a disabled group does not fade and a disabled
        // mask does not clip. Of each kind the first enabled one counts.
        if (!ui->isActiveAndEnabled()) continue;
        if (!graphic) graphic = dynamic_cast<Graphic*>(ui);
        if (!group) group = dynamic_cast<CanvasGroup*>(ui);
        if (!mask) mask = dynamic_cast<Mask*>(ui);
        if (!grid) grid = dynamic_cast<GridLayoutGroup*>(ui);
    }
    // The canvas root is placed by its canvas; every other object by its rect inside the parent's.
    Rect rect = parentRect;
    Matrix4x4 m = parentMatrix;
    if (!canvasRoot) {
        // Without a RectTransform the parent's rect passes through to the children unchanged,
        // though the object's own transform still applies to the matrix.
        if (rt) {
            // The order matters: the grid may change this RectTransform, the local position is
            // then synced from it, and the matrix below reads that position.
            if (grid) grid->FitContainer(*rt, parentRect);
            rt->SyncLocalPosition(parentRect);
            rect = rt->RectIn(parentRect);
        }
        const Transform* t = g->transform();
        m = parentMatrix * UiMath::Trs(t->localPosition(), t->localRotation(), t->localScale());
    }
    if (group) {
        // Alpha 0.5 inside a group of 0.5 gives 0.25; with ignoreParentGroups it gives 0.5.
        // Blocking combines by "and", so one group that lets touches through opens its subtree
        // until a group below ignores its parents.
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    }
    // Added before the children are visited, so a parent is drawn beneath them and a backward
    // search meets the children first.
    if (graphic) {
        UiNode& n = nodes_.emplace_back();
        n.graphic = graphic;
        n.alive = graphic;
        n.object = g;
        n.matrix = m;
        n.rect = rect;
        n.clip = clip;
        n.alpha = alpha;
        n.pixelScale = pixelScale;
        // Separate from draw: a mask that hides its own graphic can still catch touches with it.
        n.raycast = blocks && graphic->raycastTarget;
        n.draw = !mask || mask->showMaskGraphic;
    }
    // Narrowed after the node was stored, so a mask cuts its children but not its own graphic.
    // Nested masks intersect.
    if (mask) clip = UiMath::Intersect(clip, UiMath::ScreenBounds(m, rect));
    // Runs before the children are visited, because their own visits read the placement it sets.
    if (grid) grid->ArrangeChildren(rect);
    for (Transform* child : g->transform()->children())
        if (child->gameObject()->activeInHierarchy())
            Visit(child->gameObject(), rect, m, clip, alpha, blocks, pixelScale, false);
}

void EventSystem::RefreshLayout() {
    Walk();
}

void EventSystem::BuildDrawList(OverlayDrawList& out) {
    Walk();
    for (const UiNode& n : nodes_) {
        if (!n.draw) continue;
        UiDrawContext ctx;
        ctx.matrix = n.matrix;
        ctx.rect = n.rect;
        ctx.clip = n.clip;
        ctx.alpha = n.alpha;
        ctx.pixelScale = n.pixelScale;
        n.graphic->AppendQuads(out, ctx);
    }
}

// ---- raycasts ------------------------------------------------------------------------------------

GameObject* EventSystem::Raycast(Vector2 screen) const {
    // The last drawn node lies on top, so the search runs from the end and the first match wins.
    for (size_t i = nodes_.size(); i-- > 0;) {
        const UiNode& n = nodes_[i];
        if (!n.raycast) continue;
        // Destroyed since the walk (the list outlives the frame's destroys when asked between frames).
        Graphic* g = n.alive.get();
        if (!g || g->destroyed()) continue;
        // Switched off since the walk (by a handler earlier this frame): no longer there.
        if (!g->isActiveAndEnabled() || !g->raycastTarget) continue;
        // The clip is compared in screen pixels, before the point is taken into the graphic's own
        // space; a part cut away by a mask catches nothing.
        if (!UiMath::InClip(n.clip, screen)) continue;
        Vector2 local;
        if (!UiMath::ToLocal(n.matrix, screen, local)) continue;
        // The graphic has the last word on its shape; when it declines, the search goes on to
        // whatever lies beneath.
        if (g->RaycastLocal(local, n.rect)) return g->gameObject();
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    const InputSystem* in = InputSystem::current();
    return in && Raycast(in->mousePosition()) != nullptr;
}

// False for a finger that is unknown or already lifted; otherwise it tests the position of that
// finger's last event.
bool EventSystem::IsPointerOverUI(int fingerId) const {
    const Pointer* p = FindPointer(fingerId);
    return p && p->down && Raycast(p->data.position) != nullptr;
}

// ---- routing -------------------------------------------------------------------------------------

void EventSystem::Run(EnginePhase phase) {
    if (phase == EnginePhase::Input) {
        // Cleared on every input phase, even one without events, so both flags last a single
        // frame.
        pressedThisFrame_ = uiPressedThisFrame_ = false;
        const InputSystem* in = InputSystem::current();
        if (!in || in->frameEvents().empty()) return;
        // Lay out again: Update and scene loads since the last draw may have moved or added elements.
        Walk();
        const std::vector<PointerEvent>& events = in->frameEvents();
        for (size_t i = 0; i < events.size(); ++i)
            Process(events[i]);
    } else if (phase == EnginePhase::Draw && FrameDrawLists::wanted) {
        BuildDrawList(FrameDrawLists::overlay);
    }
}

EventSystem::Pointer* EventSystem::FindPointer(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.data.pointerId == fingerId) return &p;
    return nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int fingerId) const {
    for (const Pointer& p : pointers_)
        if (p.data.pointerId == fingerId) return &p;
    return nullptr;
}

void EventSystem::Process(const PointerEvent& e) {
    Pointer* p = FindPointer(e.fingerId);
    if (e.type == PointerEventType::Down) {
        // The record stays in the list after the finger lifts, and a later press with the same id
        // reuses it.
        if (!p) {
            p = &pointers_.emplace_back();
            p->data.pointerId = e.fingerId;
        }
    } else if (!p || !p->down) {
        return;  // a finger that went down before the UI existed
    }
    PointerEventData& d = p->data;
    // Computed before position is overwritten. A down reports zero because the stored position
    // belongs to the previous press.
    d.delta = e.type == PointerEventType::Down ? Vector2(0, 0) : e.position - d.position;
    d.position = e.position;
    d.used = false;
    // Uses the layout of the last walk, so an element moved by an earlier handler is still hit at
    // its old place until the next one.
    GameObject* hit = Raycast(e.position);
    d.pointerCurrentRaycast = hit;

    switch (e.type) {
        case PointerEventType::Down: {
            p->down = true;
            pressedThisFrame_ = true;
            if (hit) uiPressedThisFrame_ = true;
            d.pressPosition = e.position;
            d.pressTime = Time::unscaledTime;
            d.eligibleForClick = true;
            d.dragging = false;
            // Reset on each press, before OnInitializePotentialDrag below gives the drag target
            // its chance to switch it off.
            d.useDragThreshold = true;
            // For a touch, enter comes before down.
            HandleEnterExit(d, hit);
            // The nearest down handler at or above the hit takes the press, and objects further up
            // are not told.
            GameObject* press =
                ExecuteHierarchy<IPointerDownHandler>(hit, d, &IPointerDownHandler::OnPointerDown);
            // With no down handler, the click handler is remembered instead, so that the up event
            // has something to compare with.
            if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
            d.pointerPress = press;
            d.rawPointerPress = hit;
            // Looked up separately from the press, so a button can hold the press while a scroll
            // view above it waits for a drag.
            d.pointerDrag = GetEventHandler<IDragHandler>(hit);
            if (GameObject* drag = d.pointerDrag.get())
                Execute<IInitializePotentialDragHandler>(
                    drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
            break;
        }
        case PointerEventType::Move:
            HandleEnterExit(d, hit);
            ProcessDrag(d);
            break;
        case PointerEventType::Up:
        case PointerEventType::Cancel: {
            p->down = false;
            // Up goes to the object that took the press, wherever the finger is now.
            GameObject* press = d.pointerPress.get();
            Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
            // Resolved from what is under the finger now. Pressing a button's label and lifting
            // over its background both lead to the button, so it is a click. If a child took the
            // down but has no click handler, the two differ and no click follows.
            GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
            // A cancel still delivers the up above but never a click. A drag by the pressed object
            // itself leaves the press eligible.
            if (e.type == PointerEventType::Up && press && press == clickHandler && d.eligibleForClick)
                Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
            // Sent only if a drag had begun; a press that stayed under the threshold ends without
            // it.
            if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
                Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
            // The press state is cleared after the handlers above have run, so they can still read
            // it.
            d.eligibleForClick = false;
            d.dragging = false;
            d.pointerPress.reset();
            d.rawPointerPress.reset();
            d.pointerDrag.reset();
            // And exit comes after up.
            HandleEnterExit(d, nullptr);
            break;
        }
    }
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        // Measured from the press position, not from the last event, so slow movement adds up.
        // With a threshold of 10, a move by (6, 8) has length 10 and starts the drag.
        if (d.useDragThreshold && glm::length(d.position - d.pressPosition) < dragThreshold()) return;
        Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    // A drag taken by someone else (a scroll view under a button) ends the press: no click.
    if (d.pointerPress.get() != drag) {
        Execute<IPointerUpHandler>(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        // Forgetting the press stops the later up event from reaching that object a second time.
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    // The move that begins a drag also delivers its first OnDrag.
    Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
}

void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* target) {
    // With nothing entered before, or nothing under the finger now, there is no shared ancestor to
    // spare, so every object still listed gets its exit.
    if (!target || !d.pointerEnter) {
        for (size_t i = 0; i < d.hovered.size(); ++i)
            if (GameObject* h = d.hovered[i].get())
                Execute<IPointerExitHandler>(h, d, &IPointerExitHandler::OnPointerExit);
        d.hovered.clear();
        if (!target) {
            d.pointerEnter.reset();
            return;
        }
    }
    GameObject* previous = d.pointerEnter.get();
    if (previous == target) return;
    // Ancestors shared by the old and new target stay entered. Moving from one child of a panel to
    // another sends exit and enter to the children, and nothing to the panel.
    GameObject* common = CommonRoot(previous, target);
    for (GameObject* t = previous; t && t != common; t = t->parentObject()) {
        Execute<IPointerExitHandler>(t, d, &IPointerExitHandler::OnPointerExit);
        // Also drops references to objects that no longer exist.
        std::erase_if(d.hovered, [&](const Ref<GameObject>& r) { return r.get() == t || !r; });
    }
    // Set before the enter handlers run, so they already see the new target; the exit handlers
    // above still saw the old one.
    d.pointerEnter = target;
    // Enter goes from the deepest object upwards and stops below the common ancestor; with none,
    // it goes to the root.
    for (GameObject* t = target; t && t != common; t = t->parentObject()) {
        Execute<IPointerEnterHandler>(t, d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.push_back(t);
    }
}

// ---- scripted presses ----------------------------------------------------------------------------

bool EventSystem::CheckPressTarget(GameObject* g, Vector2& point, std::string* why) const {
    RectTransform* rt = g->GetComponent<RectTransform>();
    if (!rt) {
        if (why) *why = "has no RectTransform";
        return false;
    }
    if (!HasHandler<IPointerClickHandler>(g) && !HasHandler<IPointerDownHandler>(g)) {
        if (why) *why = "takes no click or press";
        return false;
    }
    if (const Selectable* s = g->GetComponent<Selectable>(); s && !s->IsInteractable()) {
        if (why) *why = "is not interactable";
        return false;
    }
    // The centre of the rect, which differs from the pivot when the pivot is not in the middle.
    const Vector2 c = UiMath::ToScreen(rt->localToScreenMatrix(), rt->rect().center());
    if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(Screen::width) ||
        c.y > static_cast<float>(Screen::height)) {
        if (why) *why = fmt::format("is off screen (centre at {:.0f}, {:.0f})", c.x, c.y);
        return false;
    }
    GameObject* hit = Raycast(c);
    if (!hit) {
        if (why) *why = "catches no touch at its centre";
        return false;
    }
    // The object that would take the press: the first with a down handler, else the first with a click.
    GameObject* taker = GetEventHandler<IPointerDownHandler>(hit);
    if (!taker) taker = GetEventHandler<IPointerClickHandler>(hit);
    // A hit on a child is fine as long as the press climbs to g, as with a label on a button.
    if (taker != g) {
        if (why) *why = fmt::format("is covered by '{}'", hit->name);
        return false;
    }
    // Written on success only; after a failure the caller's point is unchanged.
    point = c;
    return true;
}

bool EventSystem::LocatePressTarget(std::string_view objectName, Vector2& point, std::string* why) {
    // Also sorts canvases_, which the top-most-first loop below relies on.
    Walk();
    found_.clear();
    // Top-most canvas first, so that a name on a modal wins over the same name behind it.
    for (size_t i = canvases_.size(); i-- > 0;) {
        Canvas* c = canvases_[i];
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // The stack is a member so that its storage is reused between calls.
        std::vector<GameObject*>& stack = walkStack_;
        stack.assign(1, c->gameObject());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // Leaves out the whole subtree, since its children are never pushed.
            if (!g->activeInHierarchy()) continue;
            if (g->name == objectName) found_.push_back(g);
            const auto& kids = g->transform()->children();
            // Pushed in reverse so that the first sibling is popped first, which keeps matches
            // within a canvas in hierarchy order.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it)
                stack.push_back((*it)->gameObject());
        }
    }
    if (found_.empty()) {
        if (why) *why = "no active object of that name is on a canvas";
        return false;
    }
    // Without a place for the reason, the messages need not be built.
    if (!why) {
        for (GameObject* g : found_)
            if (CheckPressTarget(g, point, nullptr)) return true;
        return false;
    }
    std::string first;
    for (GameObject* g : found_) {
        std::string reason;
        if (CheckPressTarget(g, point, &reason)) return true;
        // The reason reported is that of the first match, on the top-most canvas. Three disabled
        // buttons named Play give "'Play' is not interactable (and 2 more of that name)".
        if (first.empty()) first = fmt::format("'{}' {}", g->name, reason);
    }
    *why = found_.size() > 1 ? fmt::format("{} (and {} more of that name)", first, found_.size() - 1) : first;
    return false;
}
