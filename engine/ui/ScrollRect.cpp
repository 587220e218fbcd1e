// Scroll view movement: drags, elastic or clamped bounds, inertia and the normalised position.
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

#include <cmath>

namespace {

/// Distance an elastic content shows when pulled `over` past its bound in a view `viewSize` long:
/// it gives less and less, never reaching one view length.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a view 100 long, a pull of 100 shows about 35.5 and a pull of 1000 about 84.6. The sign
    // of `over` is kept.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}

}  // namespace

RectTransform* ScrollRect::View() const {
    return viewport ? viewport.get() : rectTransform();
}

// Content corners go through screen space into the viewport's space and are boxed there, so scale
// and rotation of the content are accounted for. False means a missing rect or a corner that could
// not be mapped; `bounds` is then not usable.
bool ScrollRect::ComputeBounds(Bounds& view, Bounds& bounds) const {
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    const Rect vr = v->rect();
    view = {vr.min(), vr.max()};
    const Matrix4x4 vm = v->localToScreenMatrix();
    const Matrix4x4 cm = c->localToScreenMatrix();
    const Rect cr = c->rect();
    const Vector2 corners[4] = {cr.min(), {cr.xMin(), cr.yMax()}, cr.max(), {cr.xMax(), cr.yMin()}};
    for (int i = 0; i < 4; ++i) {
        Vector2 p;
        if (!UiMath::ToLocal(vm, UiMath::ToScreen(cm, corners[i]), p)) return false;
        // The first corner seeds both ends; otherwise the default zero point would be counted into
        // the box.
        if (i == 0) bounds.min = bounds.max = p;
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    // Content smaller than the view is treated as view-sized, pinned on its pivot's side.
    const Vector2 excess = view.size() - bounds.size();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] <= 0) continue;
        // View 300, content 100 and pivot 1 leave an excess of 200, all added below: the content's
        // top edge is then what gets aligned with the view.
        bounds.min[a] -= excess[a] * c->pivot[a];
        bounds.max[a] += excess[a] * (1.0f - c->pivot[a]);
    }
    return true;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds v, c;
    if (!ComputeBounds(v, c)) return offset;
    if (horizontal) {
        c.min.x += delta.x, c.max.x += delta.x;
        // Content is at least view-sized here, so only one end can show a gap. With view 0..300
        // and content 0..900, a delta of 50 leaves the left edge at 50 and yields -50.
        if (c.min.x > v.min.x) {
            offset.x = v.min.x - c.min.x;
        } else if (c.max.x < v.max.x) {
            offset.x = v.max.x - c.max.x;
        }
    }
    if (vertical) {
        c.min.y += delta.y, c.max.y += delta.y;
        if (c.max.y < v.max.y) {
            offset.y = v.max.y - c.max.y;
        } else if (c.min.y > v.min.y) {
            offset.y = v.min.y - c.min.y;
        }
    }
    return offset;
}

Vector2 ScrollRect::ContentPositionInView() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return {0, 0};
    const Vector3 p = c->position();
    Vector2 local{0, 0};
    UiMath::ToLocal(v->localToScreenMatrix(), {p.x, p.y}, local);
    return local;
}

void ScrollRect::MoveContent(Vector2 d) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v || d == Vector2(0, 0)) return;
    // View-space step to screen pixels, then into the content parent's space.
    const Matrix4x4 vm = v->localToScreenMatrix();
    // Only the rotation and scale columns are used, since a step has no position and must not pick
    // up the translation.
    const Vector2 screen{vm[0][0] * d.x + vm[1][0] * d.y, vm[0][1] * d.x + vm[1][1] * d.y};
    Vector2 step = screen;
    if (Transform* parent = c->transform()->parent()) {
        const Matrix4x4 pm = parent->localToWorldMatrix();
        // ToLocal converts points, so the step is added to the parent's origin, which maps to
        // local zero; what comes back is the step alone. If the parent cannot be inverted, the
        // content stays put.
        if (!UiMath::ToLocal(pm, {pm[3][0] + screen.x, pm[3][1] + screen.y}, step)) return;
    }
    c->SetAnchoredPosition(c->anchoredPosition() + step);
}

void ScrollRect::SetContentPositionInView(Vector2 p) {
    MoveContent(p - ContentPositionInView());
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds v, c;
    Vector2 out{0, 0};
    if (!ComputeBounds(v, c)) return out;
    for (int a = 0; a < 2; ++a) {
        const float hidden = c.size()[a] - v.size()[a];
        // View 300 and content 900 hide 600; content starting 150 before the view reads 0.25. The
        // threshold avoids dividing by almost nothing when the content fits.
        out[a] = hidden <= 1e-4f ? (v.min[a] > c.min[a] ? 1.0f : 0.0f) : (v.min[a] - c.min[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Bounds v, c;
    if (!ComputeBounds(v, c)) return;
    const float hidden = c.size().x - v.size().x;
    // Solves normalizedPosition for the content's lower end: 0.25 of 600 hidden puts it 150 before
    // the view's. `value` is not clamped here.
    MoveContent({v.min.x - value * hidden - c.min.x, 0});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Bounds v, c;
    if (!ComputeBounds(v, c)) return;
    const float hidden = c.size().y - v.size().y;
    MoveContent({0, v.min.y - value * hidden - c.min.y});
}

// Coasting stops as soon as a drag may follow, before one has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActive() || !content) return;
    // Pointer and content starts are taken in the same viewport space; without a valid pointer
    // start no drag begins.
    if (!View()->ScreenToLocalPoint(e.position, pointerStart_)) return;
    contentStart_ = ContentPositionInView();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !IsActive() || !content) return;
    Vector2 local;
    if (!View()->ScreenToLocalPoint(e.position, local)) return;
    const Vector2 current = ContentPositionInView();
    // Measured from the start of the drag, not from the last event, so after an overshoot the
    // content meets the finger again at the same spot.
    Vector2 pos = contentStart_ + (local - pointerStart_);
    if (!horizontal) pos.x = current.x;
    if (!vertical) pos.y = current.y;
    const Vector2 offset = CalculateOffset(pos - current);
    // This puts `pos` exactly on the bound, where a clamped view stops. Elastic then gives part of
    // the pull back: 100 too far in a view 100 long has offset -100 and ends about 35.5 past the
    // bound.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = View()->rect().size();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) pos[a] -= RubberDelta(offset[a], viewSize[a]);
    }
    SetContentPositionInView(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

// Leaves no drag or speed behind, so a view enabled again starts at rest even if OnEndDrag never
// came.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

// Runs in a fixed order: spring or coast while no finger drags, measure the speed of a drag, then
// report a changed position. The speed measured during the drag is what the coasting starts from.
void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime;
    // The drag speed below divides by `dt`.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({0, 0});
    const Vector2 before = ContentPositionInView();
    if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
        Vector2 pos = before;
        for (int a = 0; a < 2; ++a) {
            if ((a == 0 && !horizontal) || (a == 1 && !vertical)) {
                velocity_[a] = 0;
                continue;
            }
            // The spring takes precedence over coasting and works without inertia. It starts from
            // the current velocity, so a fling runs on past the bound before turning back; the
            // floor keeps the smoothing time above zero.
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                pos[a] =
                    Mathf::SmoothDamp(pos[a], pos[a] + offset[a], speed, std::max(1e-3f, elasticity), dt);
                velocity_[a] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 is about 367 after half a second and 135 after one. Below 1 it is cut to 0,
                // so coasting ends.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                pos[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        // The content has not moved yet, so the planned step is passed in and the excess taken off
        // before moving.
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - before);
        SetContentPositionInView(pos);
    }
    const Vector2 now = ContentPositionInView();
    if (dragging_ && inertia) {
        const Vector2 measured = (now - previousPosition_) / dt;
        // Blending evens out jerky finger movement: a 0.02 s frame takes in 20% of the new speed,
        // one of 0.1 s or more takes all of it.
        velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * 10.0f));
    }
    // Stored outside drags too, so a new drag's first measurement covers one frame and not the
    // time since the last drag.
    previousPosition_ = now;
    const Vector2 np = normalizedPosition();
    if (!seenPosition_) {
        seenPosition_ = true;  // the first look is where it starts, not a change
        lastNotified_ = np;
    } else if (np != lastNotified_) {
        // Compared with the last reported value, so moves made by other code are reported too. If
        // a handler moves the content, that change is picked up by the next LateUpdate.
        lastNotified_ = np;
        onValueChanged.Invoke(np);
    }
}
