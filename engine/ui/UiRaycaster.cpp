// UiRaycaster: one walk over the canvas's subtree in drawing order, carrying the canvas-group
// state down, then the hits reversed so that the last drawn comes first.
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiState.h"

namespace engine {
namespace {

struct Cast {
    Vector3 world;
    Vector2 screen;
    Canvas* canvas;
    UiRaycaster* raycaster;
    int depth = 0;
    std::vector<UiHit>* out;
};

void Visit(GameObject& object, CanvasGroup::State state, bool canvasRoot, Cast& cast) {
    if (!object.ActiveSelf()) return;
    if (!canvasRoot && object.GetComponent<Canvas>() != nullptr) return;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
        state = group->Apply(state);
    }
    if (auto* graphic = object.GetComponent<Graphic>(); graphic != nullptr && graphic->Enabled()) {
        int depth = cast.depth++;
        if (graphic->raycastTarget && state.blocksRaycasts && state.alpha > 0.0f) {
            if (const auto* rect = object.GetComponent<RectTransform>()) {
                Vector2 local = rect->WorldToLocal(cast.world);
                if (rect->GetRect().Contains(local) && graphic->IsHitAt(local)) {
                    cast.out->push_back(
                        {&object, graphic, cast.canvas, cast.raycaster, depth, cast.canvas->sortingOrder, cast.screen});
                }
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(object.GetChild(i), state, false, cast);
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
    CanvasGroup::State above;
    if (GameObject* parent = root.Parent()) above = CanvasGroup::Combined(*parent);
    Cast cast{world, screenPoint, canvas, const_cast<UiRaycaster*>(this), 0, &out};
    Visit(root, above, true, cast);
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
