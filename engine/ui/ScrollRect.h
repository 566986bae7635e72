// engine::ScrollRect: a view of a larger content rectangle that drags move, with normalised
// positions for code.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollMovement {
    /// The content may be dragged anywhere.
    Unrestricted,
    /// The content never leaves a gap inside the viewport: it stays between its two end
    /// positions (and does not move on an axis where it is no larger than the viewport).
    Clamped,
};

/// Drags move the content directly, on the enabled axes; there is no inertia and no elastic
/// overshoot. Normalised positions: horizontal 0 shows the content's left edge, 1 its right
/// edge; vertical 0 shows its bottom, 1 its top. Other components (a press button on the
/// content) may pass their drags on through BeginDrag, Drag and EndDrag.
class ScrollRect final : public Copyable<ScrollRect>, public PointerReceiver {
public:
    static constexpr const char* kComponentName = "ScrollRect";

    Ref<RectTransform> content;
    /// The visible area; the ScrollRect's own rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Clamped;
    /// Called with the normalised position after the content moved through this component.
    UiEvent<Vector2> onValueChanged;

    RectTransform& Viewport() const;
    /// Content and viewport sizes in viewport units.
    Vector2 ContentSize() const;
    Vector2 ViewportSize() const;
    /// The content's rectangle in the viewport's own space.
    Rect ContentBounds() const;

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 position);
    /// 0 when the content is not wider than the viewport.
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    /// 0 when the content is not taller than the viewport.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    /// Moves the content by `offset` viewport units on the enabled axes, clamped as its
    /// movement says, and notifies: what a drag does.
    void MoveContent(Vector2 offset);
    /// Moves the content by `offset` viewport units as it stands (no axis switch, no clamping)
    /// and notifies: for views that position their content themselves.
    void ShiftContent(Vector2 offset);

    bool IsDragging() const { return dragging_; }
    void BeginDrag(const PointerEvent& event);
    void Drag(const PointerEvent& event);
    void EndDrag(const PointerEvent& event);

    bool ReceivesPointer(PointerEventType type) const override;
    void OnPointerEvent(PointerEvent& event) override;

private:
    Vector2 PointerInViewport(Vector2 screen) const;
    void Shift(Vector2 offset);
    /// The offset that keeps the content within its clamped range after moving by `offset`.
    Vector2 Clamp(Vector2 offset) const;
    void Notify();
    float Normalized(int axis) const;
    void SetNormalized(int axis, float position);

    bool dragging_ = false;
    Vector2 dragStartPointer;
    Rect dragStartBounds;
};

}  // namespace engine
