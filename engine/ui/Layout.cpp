// Layout: ordering and running layout controllers; the shared parts of layout groups.
#include "engine/ui/Layout.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiState.h"

namespace engine {
namespace {

// Runs layout controllers so that children are final before a parent measures them. RebuildActive
// uses the list that OnEnable and OnDisable maintain, while RebuildNow collects the controllers
// under one rectangle; both sync the canvases first and then hand over to Run. The LayoutGroup
// helpers supply the alignment factors and the child list that groups build on.
int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) ++depth;
    return depth;
}

// The list is taken by value, so a controller that registers or unregisters during the run does
// not disturb the loop. Depths are computed once per controller, not in each comparison.
void Run(std::vector<LayoutController*> controllers) {
    std::vector<std::pair<LayoutController*, int>> keyed;
    keyed.reserve(controllers.size());
    for (LayoutController* c : controllers) keyed.emplace_back(c, Depth(c->GetGameObject()));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // Deeper objects come first, then Size before Arrange by enum order; ties keep their
        // incoming order. A group at depth 3 runs before a fitter at depth 2.
        if (a.second != b.second) return a.second > b.second;
        return a.first->LayoutStage() < b.first->LayoutStage();
    });
    for (auto& [controller, depth] : keyed) {
        // Checked at its turn, so a controller switched off earlier in the same run is skipped.
        if (controller->IsActiveAndEnabled()) controller->ApplyLayout();
    }
}

}  // namespace

void Layout::RebuildNow(RectTransform& rect) {
    if (auto* state = detail::UiState::Find()) state->SyncCanvases();
    std::vector<LayoutController*> found;
    for (LayoutController* c : rect.GetGameObject().GetComponentsInChildren<LayoutController>(false)) {
        if (c->IsActiveAndEnabled()) found.push_back(c);
    }
    Run(std::move(found));
}

void Layout::RebuildActive() {
    auto* state = detail::UiState::Find();
    if (state == nullptr) return;
    state->SyncCanvases();
    if (!state->layouts.empty()) Run(state->layouts);
}

RectTransform& LayoutController::OwnRect() { return RectTransform::Of(GetGameObject()); }

void LayoutController::OnEnable() { detail::UiState::Get().layouts.push_back(this); }

void LayoutController::OnDisable() {
    if (auto* state = detail::UiState::Find()) detail::Unregister(state->layouts, this);
}

float LayoutGroup::AlignX() const {
    switch (childAlignment) {
        case ChildAlignment::UpperCenter:
        case ChildAlignment::MiddleCenter:
        case ChildAlignment::LowerCenter:
            return 0.5f;
        case ChildAlignment::UpperRight:
        case ChildAlignment::MiddleRight:
        case ChildAlignment::LowerRight:
            return 1.0f;
        // The three left alignments end here.
        default:
            return 0.0f;
    }
}

float LayoutGroup::AlignFromTop() const {
    switch (childAlignment) {
        case ChildAlignment::MiddleLeft:
        case ChildAlignment::MiddleCenter:
        case ChildAlignment::MiddleRight:
            return 0.5f;
        case ChildAlignment::LowerLeft:
        case ChildAlignment::LowerCenter:
        case ChildAlignment::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    const GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.GetChild(i);
        // An inactive child leaves no gap, because groups place by position in this list and not
        // by sibling index.
        if (!child.ActiveSelf()) continue;
        if (auto* rect = child.GetComponent<RectTransform>()) out.push_back(rect);
    }
    return out;
}

}  // namespace engine
