// engine::GridLayout: children in cells of one size, in sibling order, row by row or column by
// column.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/ui/LayoutController.h"

namespace engine {

enum class GridAxis {
    /// Fills a row, then the next one down.
    Horizontal,
    /// Fills a column, then the next one right.
    Vertical,
};

enum class GridConstraint {
    /// As many cells per line as fit in the padded width (height for Vertical).
    Flexible,
    FixedColumns,
    FixedRows,
};

/// Starts at the upper-left corner; every child is resized to `cellSize`.
class GridLayout final : public Copyable<GridLayout, LayoutGroup> {
public:
    static constexpr const char* kComponentName = "GridLayout";

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    /// Columns (FixedColumns) or rows (FixedRows); below 1 counts as 1.
    int constraintCount = 2;

    void ApplyLayout() override;
    Vector2 PreferredSize() const override;

    struct Shape {
        int columns = 0;
        int rows = 0;
    };
    /// Columns and rows used by `count` children.
    Shape ShapeFor(int count) const;
};

}  // namespace engine
