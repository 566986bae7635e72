// engine::RectMask: clips the UI below its object to its own rectangle, as a scroll view's
// viewport does with the content scrolled out of it.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class RectTransform;

/// Nothing is drawn, so clipping is what ray casts see: while the mask is enabled, a graphic
/// below its object is hit only at points inside the mask's rectangle (edges included), also
/// across nested canvases. The mask's own graphic, if any, is not clipped by it.
class RectMask final : public Copyable<RectMask> {
public:
    static constexpr const char* kComponentName = "RectMask";

    RectTransform& GetRectTransform();

    /// Whether an enabled mask strictly above `object` keeps the world point `world` out.
    static bool ClipsAbove(const GameObject& object, Vector3 world);

protected:
    /// Adds the RectTransform when missing.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
