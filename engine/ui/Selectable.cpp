// Selectable: interactability through canvas groups.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Decides whether a control may react to input: its own switch, its enabled and active state and
// the combined canvas groups must all allow it.
bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::Combined(GetGameObject()).interactable;
}

RectTransform& Selectable::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

void Selectable::Awake() { RectTransform::Of(GetGameObject()); }

}  // namespace engine
