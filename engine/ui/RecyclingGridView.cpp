// RecyclingGridView: lines of cells and the provider by row and column.
#include "engine/ui/RecyclingGridView.h"

#include <algorithm>

namespace engine {

// Arranges equal cells in lines and passes index, row and column to the provider. The recycling
// base asks for line starts, lengths and item ranges along the scroll axis and for an offset
// across it; these are computed from the public fields at each call, with nothing cached. The
// provider is stored before the count is set, because SetItemCount already asks for the items in
// view.
void RecyclingGridView::Initialize(int count, ItemProvider provider) {
    provider_ = std::move(provider);
    SetItemCount(count, false);
}

Vector2 RecyclingGridView::CellSize() const {
    // Both sides must be positive; with only one set, the whole size comes from the template.
    if (cellSize.x > 0.0f && cellSize.y > 0.0f) return cellSize;
    if (!templates.empty()) {
        if (const GameObject* o = templates.front().object.Get()) {
            if (const auto* rect = o->GetComponent<RectTransform>()) return rect->Size();
        }
    }
    return {100.0f, 100.0f};
}

float RecyclingGridView::CellAlong() const {
    Vector2 cell = CellSize();
    return orientation == ScrollAxis::Vertical ? cell.y : cell.x;
}

float RecyclingGridView::GapAlong() const { return orientation == ScrollAxis::Vertical ? spacing.y : spacing.x; }

// Rounds up so that a partly filled last line counts: 7 items at 3 per line give (7 + 2) / 3 = 3,
// and no items give 0.
int RecyclingGridView::LineCount() const { return (ItemCount() + PerLine() - 1) / PerLine(); }

float RecyclingGridView::LineStart(int line) const {
    float lead = orientation == ScrollAxis::Vertical ? padding.top : padding.left;
    return lead + static_cast<float>(std::max(0, line)) * (CellAlong() + GapAlong());
}

// Counts the gap after the cell as part of the line; TotalLength leaves it out after the last one.
float RecyclingGridView::LineLength(int /*line*/) const { return CellAlong() + GapAlong(); }

float RecyclingGridView::TotalLength() const {
    int lines = LineCount();
    float lead = orientation == ScrollAxis::Vertical ? padding.top : padding.left;
    float trail = orientation == ScrollAxis::Vertical ? padding.bottom : padding.right;
    // Gaps lie only between lines: 3 lines of 100 with a gap of 10 make 320. Without lines the
    // formula would subtract a gap, hence the zero.
    float body =
        lines > 0 ? static_cast<float>(lines) * CellAlong() + static_cast<float>(lines - 1) * GapAlong() : 0.0f;
    return lead + body + trail;
}

std::pair<int, int> RecyclingGridView::LineItems(int line) const {
    int first = line * PerLine();
    return {first, std::min(ItemCount(), first + PerLine())};
}

int RecyclingGridView::LineOfItem(int index) const { return index / PerLine(); }

int RecyclingGridView::RowOf(int index) const {
    return orientation == ScrollAxis::Vertical ? index / PerLine() : index % PerLine();
}

int RecyclingGridView::ColumnOf(int index) const {
    return orientation == ScrollAxis::Vertical ? index % PerLine() : index / PerLine();
}

float RecyclingGridView::CrossOffset(int index) const {
    Vector2 cell = CellSize();
    if (orientation == ScrollAxis::Vertical) {
        return padding.left + static_cast<float>(ColumnOf(index)) * (cell.x + spacing.x);
    }
    return padding.top + static_cast<float>(RowOf(index)) * (cell.y + spacing.y);
}

void RecyclingGridView::OnCloned(const CloneMap& /*map*/) { provider_ = nullptr; }

GameObject* RecyclingGridView::ProvideItem(int index) {
    return provider_ ? provider_(*this, index, RowOf(index), ColumnOf(index)) : nullptr;
}

}  // namespace engine
