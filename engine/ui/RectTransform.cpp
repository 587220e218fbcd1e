// Anchor maths and the link between anchored positions and the Transform's local position.
#include "engine/ui/RectTransform.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiMath.h"

namespace {

// Computes rects from anchors and keeps the anchored position and the Transform's local position
// in agreement. `written_` holds the local position last agreed on, so a difference reveals an
// outside write, which is adopted as a new anchored position before anything is overwritten.
// Geometry queries go through SyncChain, which climbs to the root canvas or the topmost rect and
// updates positions from there downwards. The layout pass supplies the parent rect itself and
// skips that climb.
Canvas* RootCanvasOn(const GameObject* g) {
    Canvas* c = g->GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

}  // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* g = GameObject::Create(std::move(name), parent);
    return g->AddComponent<RectTransform>();
}

// The pivot picks the point between the anchors. For a parent spanning -400..400, anchors 0 and 1
// with pivot 0.5 give 0, with pivot 0 give -400.
Vector2 RectTransform::AnchorReference(const Rect& p) const {
    const Vector2 a = anchorMin + (anchorMax - anchorMin) * pivot;
    return p.min() + p.size() * a;
}

// With a parent 800 wide, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the width is 780 and x
// starts at -390.
Rect RectTransform::RectIn(const Rect& p) const {
    const Vector2 size = p.size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::AdoptOutsideWrite(const Rect& parentRect) const {
    const Vector3& lp = transform()->localPosition();
    // Equality means nobody else moved the object, so `anchored_` stands even if the parent rect
    // has changed; that is how a child follows a resized parent.
    if (lp == written_) return;
    const Vector2 ref = AnchorReference(parentRect);
    anchored_ = {lp.x - ref.x, lp.y - ref.y, lp.z};
    written_ = lp;
}

void RectTransform::SyncLocalPosition(const Rect& parentRect) {
    AdoptOutsideWrite(parentRect);
    const Vector2 ref = AnchorReference(parentRect);
    const Vector3 want{ref.x + anchored_.x, ref.y + anchored_.y, anchored_.z};
    if (want != transform()->localPosition()) transform()->SetLocalPosition(want);
    written_ = want;
}

// An outside write is settled before `p` is stored; left pending, SyncLocalPosition would adopt it
// and `p` would be lost.
void RectTransform::SetAnchoredPosition3DIn(Vector3 p, const Rect& parentRect) {
    AdoptOutsideWrite(parentRect);
    anchored_ = p;
    SyncLocalPosition(parentRect);
}

Rect RectTransform::ParentRectSynced() const {
    // Ancestors without a RectTransform are passed over; the nearest one that has it syncs its own
    // chain first.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) return rt->SyncChain();
    return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

Rect RectTransform::SyncChain() const {
    // The recursion ends at a root canvas, whose rect comes from the canvas and not from anchors.
    if (Canvas* c = RootCanvasOn(gameObject())) {
        c->ApplyRootTransform();
        return c->rootRect();
    }
    const Rect p = ParentRectSynced();
    const_cast<RectTransform*>(this)->SyncLocalPosition(p);
    return RectIn(p);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = anchoredPosition3D();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    SetAnchoredPosition3D({p.x, p.y, anchoredPosition3D().z});
}

Vector3 RectTransform::anchoredPosition3D() const {
    // The parents are walked only after an outside write; otherwise the stored value is already
    // right.
    if (transform()->localPosition() != written_) AdoptOutsideWrite(ParentRectSynced());
    return anchored_;
}

void RectTransform::SetAnchoredPosition3D(Vector3 p) {
    const Rect parent = ParentRectSynced();
    AdoptOutsideWrite(parent);
    anchored_ = p;
    written_ = transform()->localPosition();
    SyncLocalPosition(parent);
}

Rect RectTransform::rect() const {
    return SyncChain();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect p = ParentRectSynced();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // Inverts the size formula of RectIn: parent 800, anchors 0 and 0.5, wanted size 500 give
    // sizeDelta 100. The pivot stays where it is.
    sizeDelta[i] = size - p.size()[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    // Read before the anchors change, because adopting an outside write measures against the
    // current anchors.
    Vector3 pos = anchoredPosition3D();
    anchorMin[i] = anchorMax[i] = end ? 1.0f : 0.0f;
    sizeDelta[i] = size;
    // Offset of the pivot from the chosen edge. Inset 10, size 100 and pivot 0.5 give 60 from the
    // left edge, -60 from the right.
    pos[i] = end ? -inset - size * (1.0f - pivot[i]) : inset + size * pivot[i];
    SetAnchoredPosition3D(pos);
}

void RectTransform::Stretch() {
    const float z = anchoredPosition3D().z;
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition3D({0, 0, z});
}

Vector3 RectTransform::position() const {
    SyncChain();
    return transform()->position();
}

void RectTransform::SetPosition(Vector3 screen) {
    // Also brings the ancestors' local positions up to date, which the inverse transform below
    // depends on.
    const Rect parent = ParentRectSynced();
    AdoptOutsideWrite(parent);
    Transform* up = transform()->parent();
    const Vector3 local = up ? up->InverseTransformPoint(screen) : screen;
    const Vector2 ref = AnchorReference(parent);
    anchored_ = {local.x - ref.x, local.y - ref.y, local.z};
    written_ = transform()->localPosition();
    SyncLocalPosition(parent);
}

Matrix4x4 RectTransform::localToScreenMatrix() const {
    // The matrix is built from stored local positions, so these must be synced first.
    SyncChain();
    return transform()->localToWorldMatrix();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = SyncChain();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    const Vector2 local[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i)
        corners[i] = Vector3(m * Vector4(local[i], 0, 1));
}

Rect RectTransform::screenRect() const {
    const Rect r = SyncChain();
    const Vector4 b = UiMath::ScreenBounds(transform()->localToWorldMatrix(), r);
    return Rect::MinMax({b.x, b.y}, {b.z, b.w});
}

bool RectTransform::ScreenToLocalPoint(Vector2 screen, Vector2& local) const {
    return UiMath::ToLocal(localToScreenMatrix(), screen, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    // Tested in the rect's own space, so a rotated rect is matched exactly and not by its bounding
    // box. A collapsed rect contains no point.
    const Rect r = SyncChain();
    Vector2 local;
    return UiMath::ToLocal(transform()->localToWorldMatrix(), screen, local) && r.Contains(local);
}

// The walk does not stop at the first canvas: the topmost one wins over nested ones, and null
// means there is none.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}
