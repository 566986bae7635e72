// RectTransform: anchors, pivot, size and the placement they give.
#include "engine/ui/RectTransform.h"

#include "engine/ui/detail/UiState.h"

namespace engine {

// Computes a rectangle's size and placement on demand from the anchors, pivot, size delta and the
// Transform's local position; no derived value is stored. Reads walk up: GetRect needs the
// parent's rectangle, which needs its own parent's, until an object has no parent rectangle.
// Geometry setters work downwards: ChangeGeometry records the anchored positions of the subtree,
// changes the fields and writes the positions back, which moves the Transforms. Awake and
// OnDestroy enter and clear the component in the UI state's node for its object.
RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Create(std::string name, GameObject* parent) {
    return GameObject::Create(std::move(name), parent).AddComponent<RectTransform>();
}

void RectTransform::Awake() { detail::UiState::SetSlot(GetGameObject(), &detail::UiNode::rect, this); }

void RectTransform::OnDestroy() {
    detail::UiState::SetSlot<RectTransform>(GetGameObject(), &detail::UiNode::rect, nullptr);
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectValue() const {
    const RectTransform* parent = ParentRect();
    return parent != nullptr ? parent->GetRect() : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    Vector2 boxMin = parent.Min() + Vector2::Scale(anchorMin_, parent.Size());
    Vector2 boxMax = parent.Min() + Vector2::Scale(anchorMax_, parent.Size());
    // The pivot picks the point inside the anchor box: anchors 0 and 1 in a parent from -100 to
    // 100 with pivot 0.25 give -100 + 200 x 0.25 = -50.
    return boxMin + Vector2::Scale(boxMax - boxMin, pivot_);
}

Vector2 RectTransform::AnchoredPosition() const {
    Vector3 local = GetTransform().LocalPosition();
    return local.XY() - AnchorReference(ParentRectValue());
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Transform& t = GetTransform();
    Vector3 local = t.LocalPosition();
    Vector2 at = AnchorReference(ParentRectValue()) + position;
    t.SetLocalPosition({at.x, at.y, local.z});
}

Vector2 RectTransform::Size() const {
    Rect parent = ParentRectValue();
    return Vector2::Scale(anchorMax_ - anchorMin_, parent.Size()) + sizeDelta_;
}

Rect RectTransform::GetRect() const { return RectWithin(ParentRectValue()); }

Rect RectTransform::RectWithin(const Rect& parent) const {
    // Anchors 0 and 1 in a 200-wide parent with a size delta of -20 give 200 - 20 = 180; a pivot
    // of 0.5 then puts the left edge at -90.
    Vector2 size = Vector2::Scale(anchorMax_ - anchorMin_, parent.Size()) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::CaptureAnchored(std::vector<std::pair<RectTransform*, Vector2>>& out) {
    out.emplace_back(this, AnchoredPosition());
    GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        // A child without a RectTransform ends the descent: rectangles below it see an empty
        // parent rectangle, so this change cannot move their reference points.
        if (auto* child = object.GetChild(i).GetComponent<RectTransform>()) child->CaptureAnchored(out);
    }
}

// The positions must be captured before `change` runs, because AnchorReference uses the new values
// afterwards and the old offsets could no longer be worked out.
template <class F>
void RectTransform::ChangeGeometry(F&& change) {
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    CaptureAnchored(kept);
    change();
    // Each reference point is computed anew here. When a centred parent grows from 100 to 200
    // wide, a child anchored at its right edge with offset -10 moves from 50 - 10 = 40 to 100 - 10
    // = 90.
    for (auto& [rect, anchored] : kept) rect->SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    if (anchor == anchorMin_) return;
    ChangeGeometry([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    if (anchor == anchorMax_) return;
    ChangeGeometry([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    ChangeGeometry([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (pivot == pivot_) return;
    ChangeGeometry([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (sizeDelta == sizeDelta_) return;
    ChangeGeometry([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::SetWidth(float width) {
    Rect parent = ParentRectValue();
    // Solves the size formula for the delta: a width of 150 with anchors 0 and 1 in a 200-wide
    // parent needs 150 - 200 = -50.
    SetSizeDelta({width - (anchorMax_.x - anchorMin_.x) * parent.width, sizeDelta_.y});
}

void RectTransform::SetHeight(float height) {
    Rect parent = ParentRectValue();
    SetSizeDelta({sizeDelta_.x, height - (anchorMax_.y - anchorMin_.y) * parent.height});
}

RectTransform::Corners RectTransform::LocalCorners() const {
    Rect r = GetRect();
    return {Vector3{r.XMin(), r.YMin(), 0.0f}, Vector3{r.XMin(), r.YMax(), 0.0f}, Vector3{r.XMax(), r.YMax(), 0.0f},
            Vector3{r.XMax(), r.YMin(), 0.0f}};
}

RectTransform::Corners RectTransform::WorldCorners() const {
    Corners corners = LocalCorners();
    const Transform& t = GetTransform();
    for (auto& c : corners) c = t.TransformPoint(c);
    return corners;
}

Vector3 RectTransform::LocalToWorld(Vector2 local) const { return GetTransform().TransformPoint(Vector3{local}); }

Vector2 RectTransform::WorldToLocal(Vector3 world) const { return GetTransform().InverseTransformPoint(world).XY(); }

void RectTransform::SetCornerInParent(Vector2 corner) {
    Transform& t = GetTransform();
    Vector3 scale = t.LocalScale();
    Rect r = GetRect();
    Vector3 local = t.LocalPosition();
    // The rectangle's corner is relative to the pivot and scaled with the object, so its offset is
    // taken off: corner 10, scale 2 and r.x -50 put the pivot at 10 + 100 = 110.
    t.SetLocalPosition({corner.x - scale.x * r.x, corner.y - scale.y * r.y, local.z});
}

Vector2 RectTransform::CornerInParent() const {
    const Transform& t = GetTransform();
    Vector3 scale = t.LocalScale();
    Rect r = GetRect();
    Vector3 local = t.LocalPosition();
    return {local.x + scale.x * r.x, local.y + scale.y * r.y};
}

}  // namespace engine
