// engine::LinearLayout: the shared base of RowLayout and ColumnLayout: children one after
// another in sibling order, at their own sizes.
#pragma once

#include "engine/ui/LayoutController.h"

namespace engine {

/// Children keep their sizes (times their local scale); the block of them is aligned in the
/// padded area by `childAlignment`, and each child across the line likewise.
class LinearLayout : public LayoutGroup {
public:
    /// Gap between neighbours.
    float spacing = 0.0f;

    void ApplyLayout() override;
    Vector2 PreferredSize() const override;

protected:
    explicit LinearLayout(bool horizontal) : horizontal_(horizontal) {}
    LinearLayout(const LinearLayout&) = default;

private:
    bool horizontal_;
};

}  // namespace engine
