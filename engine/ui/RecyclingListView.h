// engine::RecyclingListView: a recycling view of one item per line (a vertical list or a
// horizontal strip); items may differ in length.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/ui/RecyclingView.h"

namespace engine {

/// An item's length along the axis is its rectangle's plus its template's padding, measured each
/// time the provider gives it; until then an index counts as long as the first template (100
/// without one). Items sit at the content's start across the axis (left, or top).
class RecyclingListView final : public Copyable<RecyclingListView, RecyclingView> {
public:
    static constexpr const char* kComponentName = "RecyclingListView";

    /// Gives the item for an index (see RecyclingView), or nullptr.
    using ItemProvider = std::function<GameObject*(RecyclingListView& view, int index)>;

    ScrollAxis orientation = ScrollAxis::Vertical;
    /// Free length before the first item and after the last.
    float startPadding = 0.0f;
    float endPadding = 0.0f;

    /// Sets the provider and the count, from the start.
    void Initialize(int count, ItemProvider provider);
    /// The length an index takes along the axis (measured or assumed).
    float ItemLength(int index) const;

protected:
    ScrollAxis Axis() const override { return orientation; }
    int LineCount() const override { return ItemCount(); }
    float LineStart(int line) const override;
    float LineLength(int line) const override { return ItemLength(line); }
    float TotalLength() const override;
    std::pair<int, int> LineItems(int line) const override { return {line, line + 1}; }
    int LineOfItem(int index) const override { return index; }
    float CrossOffset(int /*index*/) const override { return 0.0f; }
    GameObject* ProvideItem(int index) override;
    /// A copy starts without a provider, like a fresh view.
    void OnCloned(const CloneMap& map) override;
    bool Measure(int index, const RectTransform& item, const std::string& templateName) override;
    void CountChanged() override;

private:
    float DefaultLength() const;
    void Prefix() const;

    ItemProvider provider_;
    std::vector<float> lengths_;
    mutable std::vector<float> starts_;
    mutable bool startsDirty_ = true;
};

}  // namespace engine
