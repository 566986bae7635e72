// Graphic: the shared part of drawn UI elements.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiState.h"

namespace engine {

// Keeps the object's graphic slot pointing at this component from Awake until OnDestroy. The
// rectangle and the canvas are looked up on each call rather than cached.
void Graphic::Awake() {
    RectTransform::Of(GetGameObject());
    detail::UiState::SetSlot(GetGameObject(), &detail::UiNode::graphic, this);
}

// Empties the slot so that it does not keep a pointer to a destroyed graphic.
void Graphic::OnDestroy() { detail::UiState::SetSlot<Graphic>(GetGameObject(), &detail::UiNode::graphic, nullptr); }

RectTransform& Graphic::GetRectTransform() { return RectTransform::Of(GetGameObject()); }

const RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(GetGameObject()); }

bool Graphic::IsHitAt(Vector2 /*localPoint*/) const { return true; }

}  // namespace engine
