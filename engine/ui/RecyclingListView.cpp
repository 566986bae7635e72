// RecyclingListView: item lengths, their running starts and the provider.
#include "engine/ui/RecyclingListView.h"

#include <cmath>

namespace engine {

// Keeps a length for each index and derives the line starts from their running sum. A length
// begins as the first template's; once the base has an item, Measure stores its real length and
// marks the sums stale, and Prefix rebuilds them at the next read. A changed length makes the base
// run another pass, as later items move. The provider is stored before the count is set, because
// SetItemCount already asks for items.
void RecyclingListView::Initialize(int count, ItemProvider provider) {
    provider_ = std::move(provider);
    SetItemCount(count, false);
}

float RecyclingListView::DefaultLength() const {
    if (templates.empty()) return 100.0f;
    return TemplateLength(templates.front());
}

void RecyclingListView::CountChanged() {
    // Indices that remain keep their measured lengths; only added ones get the default.
    lengths_.resize(static_cast<std::size_t>(ItemCount()), DefaultLength());
    startsDirty_ = true;
}

// Holds one entry more than there are items, the last being where they end: start padding 10 and
// lengths 50 and 30 give 10, 60, 90.
void RecyclingListView::Prefix() const {
    if (!startsDirty_ && starts_.size() == lengths_.size() + 1) return;
    starts_.assign(lengths_.size() + 1, 0.0f);
    float at = startPadding;
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        starts_[i] = at;
        at += lengths_[i];
    }
    starts_[lengths_.size()] = at;
    startsDirty_ = false;
}

float RecyclingListView::ItemLength(int index) const {
    if (index < 0 || index >= static_cast<int>(lengths_.size())) return 0.0f;
    return lengths_[static_cast<std::size_t>(index)];
}

float RecyclingListView::LineStart(int line) const {
    Prefix();
    if (line < 0) return startPadding;
    std::size_t i = std::min(static_cast<std::size_t>(line), lengths_.size());
    return starts_[i];
}

float RecyclingListView::TotalLength() const {
    Prefix();
    return starts_.back() + endPadding;
}

void RecyclingListView::OnCloned(const CloneMap& /*map*/) {
    provider_ = nullptr;
    lengths_.clear();
    startsDirty_ = true;
}

GameObject* RecyclingListView::ProvideItem(int index) { return provider_ ? provider_(*this, index) : nullptr; }

bool RecyclingListView::Measure(int index, const RectTransform& item, const std::string& templateName) {
    if (index < 0 || index >= static_cast<int>(lengths_.size())) return false;
    const ItemTemplate* t = FindTemplate(templateName);
    Vector2 size = item.Size();
    Vector3 scale = item.GetTransform().LocalScale();
    float length = orientation == ScrollAxis::Vertical ? size.y * std::fabs(scale.y) : size.x * std::fabs(scale.x);
    // Padding is added just as TemplateLength does, so an item of its template's size matches the
    // assumed length and causes no further pass.
    length += t != nullptr ? t->padding : 0.0f;
    float& known = lengths_[static_cast<std::size_t>(index)];
    if (known == length) return false;
    known = length;
    startsDirty_ = true;
    return true;
}

}  // namespace engine
