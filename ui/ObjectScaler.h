// Scales an object to fill an orthographic camera's view.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Camera.h"

namespace plumvale {

/// With V = 2 x the orthographic size and H = V x the camera's aspect (world units), and the
/// parent's world scale p: Full scales x to H / p.x x size.x and y to V / p.y x size.y;
/// WidthFix scales both to H / p.x x size.x; HeightFix both to V / p.y x size.y; any other mode
/// to 0. Each is then enlarged by 5 %, so no edge shows; z is 1.
class ObjectScaler : public engine::Component {
public:
    enum class ScaleMode : std::int32_t { Full = 0, WidthFix = 1, HeightFix = 2 };

    ScaleMode mode = ScaleMode::Full;
    engine::Ref<engine::Camera> cam;
    /// The object whose world scale the view is divided by.
    engine::Ref<engine::GameObject> parent;
    engine::Vector2 size{1.0f, 1.0f};

    /// Sets the object's local scale; nothing without a camera. Without a parent its world
    /// scale counts as (1, 1).
    void ControlSize();
};

}  // namespace plumvale
