// engine::RecyclingView: the shared base of the recycling list and grid views: only the items in
// a window around the viewport exist, each asked for by index from an item provider and taken
// from per-template pools.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Which way the content of a view runs and scrolls.
enum class ScrollAxis {
    /// Items from the top down.
    Vertical,
    /// Items from the left to the right.
    Horizontal,
};

/// One kind of item: an object (usually inactive in the scene) whose copies the view shows; its
/// object's name is the template name.
struct ItemTemplate {
    Ref<GameObject> object;
    /// Gap after each item of this template, along the view's axis.
    float padding = 0.0f;
};

/// Works on the content of a ScrollRect (`scroll`, or the one on this object). The view sets the
/// content's length along its axis and places the items in it; the scroll offset is the distance
/// from the content's start edge to the viewport's.
///
/// The window: an item exists while its extent along the axis overlaps the viewport widened by
/// `windowMargin` on both sides. Whenever the window, the count or an item changes, the view
/// gives the items that left it back to their pools (deactivated) and asks the provider for each
/// index that entered it, in ascending order, at once. A provider takes its item with
/// TakeItem(template name), fills it and returns it, or returns nullptr for no item; an item it
/// took and did not return goes back to the pool. A returned object that did not come from
/// TakeItem is shown, deactivated when it leaves, and never pooled.
class RecyclingView : public Component {
public:
    std::vector<ItemTemplate> templates;
    /// Extra length on each side of the viewport whose items are made too.
    float windowMargin = 0.0f;
    Ref<ScrollRect> scroll;
    /// Called after the content's length changed.
    UiEvent<> onContentSizeChanged;

    int ItemCount() const { return count_; }
    /// A new count: with `keepPosition` the scroll offset stays (within the new range), so the
    /// first visible index stays unless it no longer exists; otherwise the view goes back to its
    /// start. Items past the new count leave; shown items that remain are not asked for again.
    void SetItemCount(int count, bool keepPosition = true);
    /// Asks the provider again for every shown item.
    void RefreshAll();
    /// Asks the provider again for one index when it is shown.
    void RefreshItem(int index);

    void ScrollToStart();
    void ScrollToEnd();
    /// Brings the line of `index` to the viewport's start edge, moved back by `offset` (both
    /// within the scroll range).
    void ScrollToIndex(int index, float offset = 0.0f);
    /// Along the axis: 0 at the start.
    float ScrollOffset() const;
    /// Clamped to [0, MaxScrollOffset()].
    void SetScrollOffset(float offset);
    float MaxScrollOffset() const;

    /// A pooled or new copy of the template named `templateName` (named like it), active, under
    /// the content; nullptr (and an error line) for an unknown name.
    GameObject* TakeItem(std::string_view templateName);
    /// Destroys the pooled (not shown) items of one template.
    void EmptyPool(std::string_view templateName);
    /// Destroys every item, shown or pooled; the view asks for the shown indices again when it
    /// next updates.
    void DestroyAllItems();
    int PoolSize(std::string_view templateName) const;
    const ItemTemplate* FindTemplate(std::string_view templateName) const;

    /// The item shown for `index`, or nullptr.
    GameObject* ShownItem(int index) const;
    /// Ascending.
    std::vector<int> ShownIndices() const;
    /// The first index whose line reaches into the viewport (margin not counted); -1 when none.
    int FirstVisibleIndex() const;

protected:
    RecyclingView() = default;
    RecyclingView(const RecyclingView& other);

    // Geometry of the derived view, along its axis, measured from the content's start edge.
    virtual ScrollAxis Axis() const = 0;
    virtual int LineCount() const = 0;
    virtual float LineStart(int line) const = 0;
    virtual float LineLength(int line) const = 0;
    virtual float TotalLength() const = 0;
    /// [first, end) item indices of a line.
    virtual std::pair<int, int> LineItems(int line) const = 0;
    virtual int LineOfItem(int index) const = 0;
    /// Distance of an item from the content's cross-axis start (left or top).
    virtual float CrossOffset(int index) const = 0;
    /// Calls the provider.
    virtual GameObject* ProvideItem(int index) = 0;
    /// After the provider gave an item: true when the derived view's geometry changed.
    virtual bool Measure(int /*index*/, const RectTransform& /*item*/, const std::string& /*templateName*/) {
        return false;
    }
    virtual void CountChanged() {}

    /// The update of shown items; safe to call from a provider (it then runs once more).
    void UpdateShown();
    RectTransform* ContentRect() const;
    ScrollRect* Scroll() const;
    float ViewportLength() const;
    float TemplateLength(const ItemTemplate& t) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Shown {
        Ref<GameObject> object;
        std::string templateName;
    };
    GameObject* Ask(int index, std::string& templateName);
    void Release(Shown& shown);
    void ReleaseAll();
    void ApplyContentLength();
    void PlaceShown();
    void ShiftBy(float delta);
    void Listen();

    int count_ = 0;
    std::map<int, Shown> shown_;
    std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> pools_;
    std::vector<std::pair<Ref<GameObject>, std::string>> handedOut_;
    bool updating_ = false;
    bool again_ = false;
    bool shifting_ = false;
    float lastOffset_ = -1.0f;
    float lastViewLength_ = -1.0f;
    float lastTotal_ = -1.0f;
    Ref<ScrollRect> listening_;
    ListenerId listener_ = 0;
};

}  // namespace engine
