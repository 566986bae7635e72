// RectMask: the clipping test for points above a nested canvas; the ray caster's walk tests the
// masks it passes itself.
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiState.h"

namespace engine {

void RectMask::Awake() {
    RectTransform::Of(GetGameObject());
    detail::UiState::SetSlot(GetGameObject(), &detail::UiNode::mask, this);
}

void RectMask::OnDestroy() { detail::UiState::SetSlot<RectMask>(GetGameObject(), &detail::UiNode::mask, nullptr); }

RectTransform& RectMask::GetRectTransform() { return RectTransform::Of(GetGameObject()); }

bool RectMask::ClipsAbove(const GameObject& object, Vector3 world) {
    const detail::UiState* state = detail::UiState::Find();
    if (state == nullptr) return false;
    for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        const detail::UiNode* node = state->Node(*o);
        if (node == nullptr || node->mask == nullptr || !node->mask->Enabled() || node->rect == nullptr) continue;
        if (!node->rect->GetRect().Contains(node->rect->WorldToLocal(world))) return true;
    }
    return false;
}

}  // namespace engine
