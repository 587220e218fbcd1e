// Grid cell placement: cell counts from the constraint, start corner and axis, alignment of the block.
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// Places active children in equal cells and can size the container to them. CountCells turns the
// constraint, the room and the child count into columns, rows and a line length; CeilDiv rounds up
// so that a partly filled last line counts. ArrangeChildren walks the children in order and
// derives each cell from a running index, while FitContainer uses the same counts to set one side
// of the container, which changes the rect the cells are later aligned in.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

}  // namespace

// Has to skip the same children as the loop in ArrangeChildren, or the running index there would
// leave the counted grid.
int GridLayoutGroup::ActiveChildren() const {
    int n = 0;
    for (Transform* t : transform()->children())
        if (t->gameObject()->activeSelf() && t->gameObject()->GetComponent<RectTransform>()) ++n;
    return n;
}

GridLayoutGroup::Cells GridLayoutGroup::CountCells(int n, const Rect& r) const {
    const int fixed = std::max(1, constraintCount);
    // A row of n cells has n - 1 gaps, so one gap is added to the space before dividing. Space
    // 320, cell 100 and gap 10 give 330 / 110 = 3; the small epsilon keeps such an exact fit from
    // rounding down to 2. Too little room still yields one cell.
    const auto fit = [](float space, float cell, float gap) {
        return std::max(1, static_cast<int>(std::floor((space + gap + 1e-3f) / std::max(1e-3f, cell + gap))));
    };
    int across = 1, down = 1;
    if (constraint == Constraint::FixedColumnCount) {
        across = fixed;
        down = CeilDiv(n, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        down = fixed;
        across = CeilDiv(n, fixed);
    } else {
        across = fit(r.width - padding.left - padding.right, cellSize.x, spacing.x);
        down = fit(r.height - padding.top - padding.bottom, cellSize.y, spacing.y);
    }
    // The block has as many lines across the main axis as the items need, however much room there is.
    Cells c;
    const int items = std::max(1, n);
    if (startAxis == Axis::Horizontal) {
        c.perMainAxis = std::max(1, across);
        // Only used columns count towards the block size, while perMainAxis keeps the full line
        // length: 2 items in 5 fixed columns give 2 columns, so alignment centres just those two.
        c.columns = std::clamp(across, 1, items);
        c.rows = std::max(1, CeilDiv(n, c.perMainAxis));
    } else {
        c.perMainAxis = std::max(1, down);
        c.rows = std::clamp(down, 1, items);
        c.columns = std::max(1, CeilDiv(n, c.perMainAxis));
    }
    return c;
}

void GridLayoutGroup::ArrangeChildren(const Rect& r) {
    const int n = ActiveChildren();
    if (n == 0) return;
    const Cells c = CountCells(n, r);
    const Vector2 required{
        static_cast<float>(c.columns) * cellSize.x + static_cast<float>(c.columns - 1) * spacing.x,
        static_cast<float>(c.rows) * cellSize.y + static_cast<float>(c.rows - 1) * spacing.y};
    // The value is read as three columns by three rows: 5 gives alignX 1 and alignY 0.5. These are
    // shares of the free space, which is negative when the block is too large, so a centred block
    // then overhangs both sides equally.
    const int a = static_cast<int>(childAlignment);
    const float alignX = static_cast<float>(a % 3) * 0.5f, alignY = static_cast<float>(a / 3) * 0.5f;
    // Insets from the left and top edges of the rect.
    const float startX = padding.left + (r.width - padding.left - padding.right - required.x) * alignX;
    const float startY = padding.top + (r.height - padding.top - padding.bottom - required.y) * alignY;
    const int corner = static_cast<int>(startCorner);
    int i = 0;
    for (Transform* t : transform()->children()) {
        if (!t->gameObject()->activeSelf()) continue;
        RectTransform* rt = t->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        // With three cells per line, item 5 goes to column 2, row 1 when rows fill first, and to
        // column 1, row 2 when columns do.
        int x = startAxis == Axis::Horizontal ? i % c.perMainAxis : i / c.perMainAxis;
        int y = startAxis == Axis::Horizontal ? i / c.perMainAxis : i % c.perMainAxis;
        // An odd corner value mirrors the columns and the upper two values mirror the rows, so a
        // partly filled line gathers at the starting corner.
        if (corner % 2 == 1) x = c.columns - 1 - x;
        if (corner / 2 == 1) y = c.rows - 1 - y;
        const float left = startX + (cellSize.x + spacing.x) * static_cast<float>(x);
        const float top = startY + (cellSize.y + spacing.y) * static_cast<float>(y);
        // Anchored at the parent's top-left corner, sized to the cell.
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = cellSize;
        const float z = rt->anchoredPosition3D().z;
        // Offsets go from the top-left anchor to the pivot, with y up. A 100 unit cell at left
        // 110, top 0 with a centred pivot lands at (160, -50); z is kept.
        rt->SetAnchoredPosition3DIn(
            {left + cellSize.x * rt->pivot.x, -top - cellSize.y * (1.0f - rt->pivot.y), z}, r);
        ++i;
    }
}

void GridLayoutGroup::FitContainer(RectTransform& self, const Rect& parentRect) {
    if (!fitContent) return;
    const int n = ActiveChildren();
    const Rect own = self.RectIn(parentRect);
    // With no children this still reports one row and one column, so the container keeps room for
    // one cell.
    const Cells c = CountCells(n, own);
    if (constraint == Constraint::FixedRowCount) {
        const float width = padding.left + padding.right + static_cast<float>(c.columns) * cellSize.x +
                            static_cast<float>(std::max(0, c.columns - 1)) * spacing.x;
        // sizeDelta is what the size adds to the anchor span: 320 wanted in a 400 wide parent with
        // anchors 0 and 1 gives -80.
        self.sizeDelta.x = width - parentRect.width * (self.anchorMax.x - self.anchorMin.x);
    } else {
        const float height = padding.top + padding.bottom + static_cast<float>(c.rows) * cellSize.y +
                             static_cast<float>(std::max(0, c.rows - 1)) * spacing.y;
        self.sizeDelta.y = height - parentRect.height * (self.anchorMax.y - self.anchorMin.y);
    }
}
