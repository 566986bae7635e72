// engine::UiHit: one UI element under a screen point, as a UI ray cast reports it.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"

namespace engine {

class Canvas;
class Graphic;
class UiRaycaster;

/// A value of the frame it was made in: the pointers stay valid until the end of that frame
/// (objects are destroyed only then).
struct UiHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    UiRaycaster* raycaster = nullptr;
    /// Drawing position within its canvas (hierarchy order); higher is on top.
    int depth = 0;
    /// The canvas's sorting order.
    int sortingOrder = 0;
    Vector2 screenPosition;

    /// The hit object's tag.
    const std::string& Tag() const { return object->Tag(); }
};

}  // namespace engine
