// The touch feedback kept across scenes: a drag effect that follows the pressed pointer and a
// touch effect where it is released.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Camera.h"

namespace plumvale {

/// Follows the primary pointer through `cam` (world points at z = 0). A press starts `ps_drag`
/// there; while held `ps_drag` follows; the release plays `ps_touch` at the release point and
/// stops `ps_drag`. A press and its release are taken in different frames.
class TouchEffect : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ps_touch;
    engine::Ref<engine::ParticleSystem> ps_drag;
    engine::Ref<engine::Camera> cam;
    bool mousedown = false;

protected:
    /// Keeps the object across scene loads and gives both effects a particle controller.
    void Awake() override;
    void Update() override;
};

}  // namespace plumvale
