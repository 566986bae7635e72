// GridLayout: cells, their count per line and the placing of children.
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Places children in cells of one size. ShapeFor turns a child count into columns and rows,
// PreferredSize turns that shape into a padded size, and ApplyLayout aligns the block and puts
// each child in its cell. Measuring and placing both go through ShapeFor, so they agree on the
// shape.
int Ceil(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

// n cells take n * cell + (n - 1) * gap, so n whole steps fit in inner + gap: inner 320, cell 100
// and gap 10 give 330 / 110 = 3. The small addend keeps rounding from losing a cell on an exact
// fit.
int Fitting(float inner, float cell, float gap) {
    float step = cell + gap;
    if (step <= 0.0f) return 1;
    return std::max(1, static_cast<int>(std::floor((inner + gap + 1e-3f) / step)));
}

}  // namespace

GridLayout::Shape GridLayout::ShapeFor(int count) const {
    if (count <= 0) return {};
    int fixed = std::max(1, constraintCount);
    // Cells per line: a line is a row when filling rows first, else a column.
    int perLine = 1;
    bool linesAreRows = startAxis == GridAxis::Horizontal;
    switch (constraint) {
        case GridConstraint::FixedColumns:
            // When lines are columns, the fixed number bounds the lines, so their length is
            // derived: 10 children in 4 columns give 3 per column.
            perLine = linesAreRows ? fixed : Ceil(count, fixed);
            break;
        case GridConstraint::FixedRows:
            perLine = linesAreRows ? Ceil(count, fixed) : fixed;
            break;
        case GridConstraint::Flexible: {
            // The cast is needed because OwnRect is not const; the rectangle is only measured
            // here.
            Rect area = const_cast<GridLayout*>(this)->OwnRect().GetRect();
            perLine = linesAreRows ? Fitting(area.width - padding.left - padding.right, cellSize.x, spacing.x)
                                   : Fitting(area.height - padding.top - padding.bottom, cellSize.y, spacing.y);
            break;
        }
    }
    perLine = std::max(1, perLine);
    // A line that is not full shrinks the shape: 2 children with room for 5 use 2 cells, so
    // alignment works on the occupied block.
    int used = std::min(perLine, count);
    int lines = Ceil(count, perLine);
    return linesAreRows ? Shape{used, lines} : Shape{lines, used};
}

Vector2 GridLayout::PreferredSize() const {
    Shape shape = ShapeFor(static_cast<int>(LaidOutChildren().size()));
    auto span = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.0f; };
    return {padding.left + span(shape.columns, cellSize.x, spacing.x) + padding.right,
            padding.top + span(shape.rows, cellSize.y, spacing.y) + padding.bottom};
}

void GridLayout::ApplyLayout() {
    auto children = LaidOutChildren();
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    Shape shape = ShapeFor(count);
    Rect area = OwnRect().GetRect();
    Vector2 block = PreferredSize() - Vector2{padding.left + padding.right, padding.top + padding.bottom};
    float innerW = area.width - padding.left - padding.right;
    float innerH = area.height - padding.top - padding.bottom;
    float originX = area.XMin() + padding.left + (innerW - block.x) * AlignX();
    float originTop = area.YMax() - padding.top - (innerH - block.y) * AlignFromTop();
    for (int i = 0; i < count; ++i) {
        // In a row-first grid of 3 columns, child 4 lands in column 1, row 1.
        int column = startAxis == GridAxis::Horizontal ? i % shape.columns : i / shape.rows;
        int row = startAxis == GridAxis::Horizontal ? i / shape.columns : i % shape.rows;
        RectTransform* child = children[static_cast<std::size_t>(i)];
        child->SetWidth(cellSize.x);
        child->SetHeight(cellSize.y);
        float x = originX + static_cast<float>(column) * (cellSize.x + spacing.x);
        // y grows upwards and the corner set is the lower-left one, hence the extra cell height.
        float y = originTop - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y;
        child->SetCornerInParent({x, y});
    }
}

}  // namespace engine
