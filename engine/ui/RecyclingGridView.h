// engine::RecyclingGridView: a recycling view of equal cells, a fixed number per line (columns
// of a vertical grid, rows of a horizontal one).
#pragma once

#include <functional>

#include "engine/core/Copyable.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RecyclingView.h"

namespace engine {

/// Index i sits in line i / perLine at position i % perLine: for a vertical grid row i / perLine
/// and column i % perLine, for a horizontal grid the other way round. Cells are `cellSize`
/// (the first template's size when zero) apart by `spacing`, inside `padding`.
class RecyclingGridView final : public Copyable<RecyclingGridView, RecyclingView> {
public:
    static constexpr const char* kComponentName = "RecyclingGridView";

    using ItemProvider = std::function<GameObject*(RecyclingGridView& view, int index, int row, int column)>;

    ScrollAxis orientation = ScrollAxis::Vertical;
    /// Cells per line; below 1 counts as 1.
    int perLine = 1;
    Vector2 cellSize;
    Vector2 spacing;
    Padding padding;

    void Initialize(int count, ItemProvider provider);
    int RowOf(int index) const;
    int ColumnOf(int index) const;
    Vector2 CellSize() const;

protected:
    ScrollAxis Axis() const override { return orientation; }
    int LineCount() const override;
    float LineStart(int line) const override;
    float LineLength(int line) const override;
    float TotalLength() const override;
    std::pair<int, int> LineItems(int line) const override;
    int LineOfItem(int index) const override;
    float CrossOffset(int index) const override;
    GameObject* ProvideItem(int index) override;
    /// A copy starts without a provider, like a fresh view.
    void OnCloned(const CloneMap& map) override;

private:
    int PerLine() const { return perLine < 1 ? 1 : perLine; }
    float CellAlong() const;
    float GapAlong() const;

    ItemProvider provider_;
};

}  // namespace engine
