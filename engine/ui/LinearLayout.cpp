// LinearLayout: placing children in a row or a column.
#include "engine/ui/LinearLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Lines children up in a row or a column at their scaled sizes. PreferredSize sums the footprints
// along the line and takes the largest across it; ApplyLayout takes the padding off that to get
// the block, aligns it and moves a cursor from child to child. Scale counts without its sign, so a
// mirrored child still takes up room.
Vector2 Footprint(const RectTransform& rect) {
    Vector3 scale = rect.GetTransform().LocalScale();
    Vector2 size = rect.Size();
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

}  // namespace

Vector2 LinearLayout::PreferredSize() const {
    auto children = LaidOutChildren();
    float along = 0.0f;
    float across = 0.0f;
    for (const RectTransform* child : children) {
        Vector2 s = Footprint(*child);
        along += horizontal_ ? s.x : s.y;
        across = std::max(across, horizontal_ ? s.y : s.x);
    }
    // Gaps lie only between neighbours: 3 children at spacing 10 add 20. The guard also keeps the
    // unsigned size() - 1 from wrapping on an empty list.
    if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
    float padX = padding.left + padding.right;
    float padY = padding.top + padding.bottom;
    return horizontal_ ? Vector2{along + padX, across + padY} : Vector2{across + padX, along + padY};
}

void LinearLayout::ApplyLayout() {
    auto children = LaidOutChildren();
    if (children.empty()) return;
    Rect area = OwnRect().GetRect();
    float innerW = area.width - padding.left - padding.right;
    float innerH = area.height - padding.top - padding.bottom;
    Vector2 block = PreferredSize() - Vector2{padding.left + padding.right, padding.top + padding.bottom};
    float left = area.XMin() + padding.left;
    float top = area.YMax() - padding.top;
    if (horizontal_) {
        float x = left + (innerW - block.x) * AlignX();
        for (RectTransform* child : children) {
            Vector2 s = Footprint(*child);
            // Across the row each child is aligned by its own height, not the block's.
            float y = top - s.y - (innerH - s.y) * AlignFromTop();
            child->SetCornerInParent({x, y});
            x += s.x + spacing;
        }
    } else {
        float y = top - (innerH - block.y) * AlignFromTop();
        for (RectTransform* child : children) {
            Vector2 s = Footprint(*child);
            float x = left + (innerW - s.x) * AlignX();
            // The cursor marks the child's upper edge, while the corner set is the lower one.
            child->SetCornerInParent({x, y - s.y});
            y -= s.y + spacing;
        }
    }
}

}  // namespace engine
