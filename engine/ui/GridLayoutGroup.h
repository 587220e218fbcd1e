// Places the active children of its object in a grid of equal cells (a shop of item tiles).
#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

class RectTransform;

class GridLayoutGroup : public UIBehaviour {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    /// Canvas units.
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Padding padding;
    Corner startCorner = Corner::UpperLeft;
    /// Fills rows first (Horizontal) or columns first.
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    /// Columns (FixedColumnCount) or rows (FixedRowCount).
    int constraintCount = 2;
    /// Where the block of cells sits when it is smaller than the rect.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Resizes its own rect to the cells: the height with fixed or flexible columns, the width with fixed
    /// rows (what the content of a scroll view needs).
    bool fitContent = false;

    /// Positions and sizes the active children for this object's rect (the layout pass calls it).
    void ArrangeChildren(const Rect& ownRect);
    /// Applies `fitContent` to this object's rect inside its parent's rect.
    void FitContainer(RectTransform& self, const Rect& parentRect);

private:
    struct Cells {
        int columns = 1, rows = 1, perMainAxis = 1;
    };
    Cells CountCells(int children, const Rect& ownRect) const;
    int ActiveChildren() const;
};
