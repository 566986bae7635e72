// Graphic: the shared part of drawn UI elements.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Of(GetGameObject()); }

RectTransform& Graphic::GetRectTransform() { return RectTransform::Of(GetGameObject()); }

const RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(GetGameObject()); }

bool Graphic::IsHitAt(Vector2 /*localPoint*/) const { return true; }

}  // namespace engine
