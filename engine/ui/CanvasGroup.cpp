// CanvasGroup: alpha clamping and the combined state of nested groups.
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/detail/UiState.h"

namespace engine {

// Holds a group's alpha in range, turning NaN into 0 because a clamp would let it through, and
// combines nested groups in two directions. Combined walks up from an object, while Apply lays one
// group over a state already worked out for those above.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

void CanvasGroup::Awake() { detail::UiState::SetSlot(GetGameObject(), &detail::UiNode::group, this); }

void CanvasGroup::OnDestroy() {
    detail::UiState::SetSlot<CanvasGroup>(GetGameObject(), &detail::UiNode::group, nullptr);
}

// Does not look at Enabled(), unlike Combined, so the caller has to leave disabled groups out.
CanvasGroup::State CanvasGroup::Apply(const State& above) const {
    if (ignoreParentGroups) return {alpha_, interactable, blocksRaycasts};
    return {above.alpha * alpha_, above.interactable && interactable, above.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Combined(const GameObject& object) {
    State state;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
        // walk either.
        if (group == nullptr || !group->Enabled()) continue;
        state.alpha *= group->alpha_;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        if (group->ignoreParentGroups) break;
    }
    return state;
}

}  // namespace engine
