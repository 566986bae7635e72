// ScrollRect: content bounds in viewport space, normalised positions and dragging.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSpace.h"

namespace engine {
namespace {

// Moves a content rectangle behind a viewport and reports where it stands. Everything is measured
// in the viewport's own space: the content's bounds are recomputed from its world corners on each
// call, so no scroll position is stored that could go stale. Drags pass through MoveContent, which
// applies the axis switches and the clamping, while normalised positions and ShiftContent reach
// Shift more directly. Each of these paths ends in Notify once the content has been shifted. A
// drag needs BeginDrag first, since Drag works from the pointer and bounds recorded there.
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

RectTransform& ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return *v;
    return RectTransform::Of(GetGameObject());
}

// The box around the four corners along the viewport's axes, so rotated or scaled content counts
// with the space it covers there. Without content it is an empty Rect, which makes the normalised
// positions 0.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    if (c == nullptr) return {};
    const RectTransform& view = Viewport();
    Vector2 min{0.0f, 0.0f};
    Vector2 max{0.0f, 0.0f};
    bool first = true;
    for (const Vector3& corner : c->WorldCorners()) {
        Vector2 p = view.WorldToLocal(corner);
        // The first corner seeds both ends; starting from the zero vectors would wrongly stretch
        // the box to the viewport's origin.
        if (first) {
            min = max = p;
            first = false;
        } else {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
    }
    return Rect::FromMinMax(min, max);
}

Vector2 ScrollRect::ContentSize() const { return ContentBounds().Size(); }

Vector2 ScrollRect::ViewportSize() const { return Viewport().GetRect().Size(); }

float ScrollRect::Normalized(int axis) const {
    Rect c = ContentBounds();
    Rect v = Viewport().GetRect();
    float hidden = Axis(c.Size(), axis) - Axis(v.Size(), axis);
    // Nothing is hidden when the content fits; returning here also keeps the division below from a
    // zero divisor.
    if (hidden <= 0.0f) return 0.0f;
    // With the viewport from 0 to 100 and the content from -50 to 250, 200 units are hidden and
    // the result is 50 / 200 = 0.25.
    return (Axis(v.Min(), axis) - Axis(c.Min(), axis)) / hidden;
}

float ScrollRect::HorizontalNormalizedPosition() const { return Normalized(0); }

float ScrollRect::VerticalNormalizedPosition() const { return Normalized(1); }

void ScrollRect::SetNormalized(int axis, float position) {
    // NaN would pass through std::clamp unchanged and end up in the content's position.
    if (content.Get() == nullptr || std::isnan(position)) return;
    Rect c = ContentBounds();
    Rect v = Viewport().GetRect();
    float hidden = Axis(c.Size(), axis) - Axis(v.Size(), axis);
    if (hidden <= 0.0f) return;
    if (movement == ScrollMovement::Clamped) position = std::clamp(position, 0.0f, 1.0f);
    // The inverse of Normalized: with a viewport minimum of 0 and 200 hidden, position 0.25 puts
    // the content's minimum at -50.
    float wantedMin = Axis(v.Min(), axis) - position * hidden;
    Vector2 offset;
    SetAxis(offset, axis, wantedMin - Axis(c.Min(), axis));
    if (offset == Vector2{}) return;
    Shift(offset);
    Notify();
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) { SetNormalized(0, position); }

void ScrollRect::SetVerticalNormalizedPosition(float position) { SetNormalized(1, position); }

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // The axes are set one after the other, so listeners may be called twice, the first time with
    // the old vertical position.
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

void ScrollRect::Shift(Vector2 offset) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    const RectTransform& view = Viewport();
    Vector3 from = view.LocalToWorld({0.0f, 0.0f});
    // Converting two points and subtracting them turns the offset into a world-space vector: the
    // viewport's position cancels out while its rotation and scale still count.
    Vector3 to = view.LocalToWorld(offset);
    Transform& t = c->GetTransform();
    t.SetPosition(t.Position() + (to - from));
}

Vector2 ScrollRect::Clamp(Vector2 offset) const {
    if (movement != ScrollMovement::Clamped) return offset;
    Rect c = ContentBounds();
    Rect v = Viewport().GetRect();
    Vector2 out = offset;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Axis(c.Size(), axis) - Axis(v.Size(), axis);
        if (hidden <= 0.0f) {
            SetAxis(out, axis, 0.0f);
            continue;
        }
        // The content's minimum may lie between these two: at `lowest` its far edge meets the
        // viewport's, at `highest` its near edge does. For a viewport from 0 to 100 and content
        // 300 long that is -200 to 0; from -50, an offset of 80 is cut to 50.
        float lowest = Axis(v.Min(), axis) - hidden;
        float highest = Axis(v.Min(), axis);
        float wanted = std::clamp(Axis(c.Min(), axis) + Axis(offset, axis), lowest, highest);
        SetAxis(out, axis, wanted - Axis(c.Min(), axis));
    }
    return out;
}

void ScrollRect::MoveContent(Vector2 offset) {
    if (!horizontal) offset.x = 0.0f;
    if (!vertical) offset.y = 0.0f;
    Vector2 applied = Clamp(offset);
    // A drag pushing against an end leaves nothing to apply, so listeners are not called.
    if (applied == Vector2{}) return;
    Shift(applied);
    Notify();
}

void ScrollRect::ShiftContent(Vector2 offset) {
    if (offset == Vector2{} || content.Get() == nullptr) return;
    Shift(offset);
    Notify();
}

void ScrollRect::Notify() { onValueChanged.Invoke(NormalizedPosition()); }

Vector2 ScrollRect::PointerInViewport(Vector2 screen) const {
    const RectTransform& view = Viewport();
    return UiSpace::ScreenToLocal(view, screen, UiSpace::CameraFor(view.GetGameObject()));
}

void ScrollRect::BeginDrag(const PointerEvent& event) {
    if (!IsActiveAndEnabled() || content.Get() == nullptr) return;
    dragging_ = true;
    // From the press, so the content follows the finger from where it went down.
    dragStartPointer = PointerInViewport(event.pressPosition);
    // Taken together with the pointer start; Drag adds the pointer's travel to this minimum.
    dragStartBounds = ContentBounds();
}

void ScrollRect::Drag(const PointerEvent& event) {
    if (!dragging_ || !IsActiveAndEnabled()) return;
    Vector2 travelled = PointerInViewport(event.position) - dragStartPointer;
    // Relative to where the content was at the start, so clamping at an end loses nothing.
    Vector2 wanted = dragStartBounds.Min() + travelled - ContentBounds().Min();
    // Only the part not yet applied is passed on: if the content started at -50, the pointer
    // travelled 30 and the content is already at -40, this moves it by 10.
    MoveContent(wanted);
}

void ScrollRect::EndDrag(const PointerEvent& /*event*/) { dragging_ = false; }

bool ScrollRect::ReceivesPointer(PointerEventType type) const {
    return type == PointerEventType::BeginDrag || type == PointerEventType::Drag || type == PointerEventType::EndDrag;
}

void ScrollRect::OnPointerEvent(PointerEvent& event) {
    switch (event.type) {
        case PointerEventType::BeginDrag:
            BeginDrag(event);
            break;
        case PointerEventType::Drag:
            Drag(event);
            break;
        case PointerEventType::EndDrag:
            EndDrag(event);
            break;
        default:
            return;
    }
    // Reached for the three drag types even when the handler returned early; other types leave the
    // event untouched.
    event.used = true;
}

}  // namespace engine
