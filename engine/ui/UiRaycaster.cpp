// UiRaycaster: one walk over the canvas's subtree in drawing order, carrying the canvas-group
// state down and leaving out what a mask clips, then the hits reversed so that the last drawn
// comes first.
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiState.h"

namespace engine {
namespace {

struct Cast {
    const detail::UiState* state;
    Vector2 screen;
    Canvas* canvas;
    UiRaycaster* raycaster;
    int depth = 0;
    std::vector<UiHit>* out;
};

/// The point of the object's own space at `p` of its parent's space: the inverse of the
/// Transform's local placement (position, z rotation, scale). False when a scale of 0 collapses
/// the object, which then covers no point.
bool IntoLocal(const Transform& t, Vector2 p, Vector2& local) {
    Vector3 position = t.LocalPosition();
    Vector3 scale = t.LocalScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    double dx = static_cast<double>(p.x) - position.x;
    double dy = static_cast<double>(p.y) - position.y;
    float degrees = t.LocalEulerAngles().z;
    if (degrees != 0.0f) {
        double r = -static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        double c = std::cos(r);
        double s = std::sin(r);
        double x = c * dx - s * dy;
        dy = s * dx + c * dy;
        dx = x;
    }
    local = {static_cast<float>(dx / scale.x), static_cast<float>(dy / scale.y)};
    return true;
}

// One walk in drawing order that carries down the canvas-group state, the point in the
// parent's space and the parent's rectangle, so each object costs the same at any depth.
void Visit(GameObject& object, CanvasGroup::State state, Vector2 point, bool placed, const Rect& parentRect,
           bool canvasRoot, Cast& cast) {
    if (!object.ActiveSelf()) return;
    static const detail::UiNode kNone;
    const detail::UiNode* found = cast.state->Node(object);
    const detail::UiNode& node = found != nullptr ? *found : kNone;
    if (!canvasRoot && node.canvas != nullptr) return;
    if (const CanvasGroup* group = node.group; group != nullptr && group->Enabled()) state = group->Apply(state);
    Vector2 local;
    placed = placed && IntoLocal(object.GetTransform(), point, local);
    const RectTransform* rect = node.rect;
    Rect own = rect != nullptr ? rect->RectWithin(parentRect) : Rect{};
    if (Graphic* graphic = node.graphic; graphic != nullptr && graphic->Enabled()) {
        int depth = cast.depth++;
        if (placed && rect != nullptr && graphic->raycastTarget && state.blocksRaycasts && state.alpha > 0.0f &&
            own.Contains(local) && graphic->IsHitAt(local)) {
            cast.out->push_back(
                {&object, graphic, cast.canvas, cast.raycaster, depth, cast.canvas->sortingOrder, cast.screen});
        }
    }
    // A mask the point lies outside of hides everything below it.
    if (const RectMask* mask = node.mask;
        mask != nullptr && mask->Enabled() && !(placed && rect != nullptr && own.Contains(local))) {
        return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.GetChild(i), state, local, placed, own, false, cast);
    }
}

}  // namespace

Canvas* UiRaycaster::GetCanvas() const { return GetGameObject().GetComponent<Canvas>(); }

std::vector<UiHit> UiRaycaster::Raycast(Vector2 screenPoint) const {
    std::vector<UiHit> out;
    Raycast(screenPoint, out);
    return out;
}

void UiRaycaster::Raycast(Vector2 screenPoint, std::vector<UiHit>& out) const {
    out.clear();
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled()) return;
    canvas->RootCanvas().SyncToScreen();
    Vector3 world{screenPoint.x, screenPoint.y, 0.0f};
    if (Camera* camera = canvas->EventCamera()) {
        if (!camera->PixelRect().Contains(screenPoint)) return;
        world = camera->ScreenToWorldPoint(world);
    }
    GameObject& root = canvas->GetGameObject();
    // A nested canvas is clipped by the masks of the canvas it sits in.
    if (root.Parent() != nullptr && RectMask::ClipsAbove(root, world)) return;
    CanvasGroup::State above;
    Vector2 point = world.XY();
    Rect parentRect;
    if (GameObject* parent = root.Parent()) {
        above = CanvasGroup::Combined(*parent);
        point = parent->GetTransform().InverseTransformPoint(world).XY();
        if (const auto* parentRectTransform = parent->GetComponent<RectTransform>()) {
            parentRect = parentRectTransform->GetRect();
        }
    }
    Cast cast{&detail::UiState::Get(), screenPoint, canvas, const_cast<UiRaycaster*>(this), 0, &out};
    Visit(root, above, point, true, parentRect, true, cast);
    std::reverse(out.begin(), out.end());
}

void UiRaycaster::OnEnable() {
    auto& state = detail::UiState::Get();
    state.raycasters.push_back({this, state.nextRaycasterOrder++});
}

void UiRaycaster::OnDisable() {
    if (auto* state = detail::UiState::Find()) {
        std::erase_if(state->raycasters, [this](const auto& entry) { return entry.raycaster == this; });
    }
}

}  // namespace engine
