// engine::RectTransform: the rectangle of a UI object, placed by anchors in its parent's
// rectangle, a pivot, an anchored position and a size delta.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine {

/// A component beside the object's Transform. The parent rectangle is the RectTransform of the
/// direct parent object; an object without one (or a root) has an empty parent rectangle at its
/// parent's origin.
///
/// The maths, with P the parent rectangle (in the parent's space, relative to its pivot):
///   anchor box   = [P.min + anchorMin x P.size, P.min + anchorMax x P.size]
///   size         = (anchorMax - anchorMin) x P.size + sizeDelta
///   local position (x, y) of the pivot = anchor box min + anchor box size x pivot + anchoredPosition
///   own rectangle (GetRect) = (-pivot x size, size), in the object's own space.
///
/// The Transform's local position is the single source of the placement: AnchoredPosition is
/// read back from it, so moving the Transform (a tween, SetPosition) moves the rectangle. Changing
/// the anchors, pivot or size keeps the anchored positions of this rectangle and of every
/// rectangle below it, so children follow their anchors when a parent resizes. The z of the
/// local position is never touched.
class RectTransform final : public Copyable<RectTransform> {
public:
    static constexpr const char* kComponentName = "RectTransform";

    /// The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);
    /// A new active object with a RectTransform under `parent` (nullptr: a scene root).
    static RectTransform& Create(std::string name, GameObject* parent = nullptr);
    static RectTransform& Create(std::string name, GameObject& parent) { return Create(std::move(name), &parent); }
    static RectTransform& Create(std::string name, RectTransform& parent) {
        return Create(std::move(name), &parent.GetGameObject());
    }

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    /// Normalised point of the own rectangle that the position places; (0.5, 0.5) is the centre.
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    /// The size beyond the anchor box (the whole size when both anchors coincide).
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 sizeDelta);
    /// The pivot's offset from the anchor reference point, in the parent's units.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    /// The current size in own units.
    Vector2 Size() const;
    /// Sets the width (height) keeping the anchors: the size delta takes up the difference.
    void SetWidth(float width);
    void SetHeight(float height);
    /// The own rectangle, relative to the pivot, in own units.
    Rect GetRect() const;
    /// The own rectangle if the parent rectangle were `parent` (for walks that carry it down).
    Rect RectWithin(const Rect& parent) const;

    /// Corners in the order lower left, upper left, upper right, lower right.
    using Corners = std::array<Vector3, 4>;
    /// In own space (z 0).
    Corners LocalCorners() const;
    /// In world space, through the Transform.
    Corners WorldCorners() const;
    /// The world point of a point of the own space.
    Vector3 LocalToWorld(Vector2 local) const;
    /// The own-space point of a world point (its z is ignored).
    Vector2 WorldToLocal(Vector3 world) const;

    /// The RectTransform of the direct parent object, or nullptr.
    RectTransform* ParentRect() const;
    /// Moves this rectangle so that its lower-left corner lies at `corner` in the parent's space
    /// (allowing for the local scale, not for rotation). What layouts and views place with.
    void SetCornerInParent(Vector2 corner);
    /// Its lower-left corner in the parent's space (the inverse of SetCornerInParent).
    Vector2 CornerInParent() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Rect ParentRectValue() const;
    Vector2 AnchorReference(const Rect& parent) const;
    /// Every rectangle whose placement follows this one's geometry: itself and the RectTransform
    /// descendants reached through RectTransform parents, with their anchored positions.
    void CaptureAnchored(std::vector<std::pair<RectTransform*, Vector2>>& out);
    template <class F>
    void ChangeGeometry(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
