// Registers the camera on its object with the scene's letterbox, which keeps it at the fixed
// aspect ratio.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"

namespace plumvale {

/// When created: with a letterbox in the scene and a camera on its object, the camera joins the
/// letterbox anchored at the centre and is fitted at once. When destroyed: every entry of that
/// camera leaves the letterbox, if there is one then.
class AddForceCameraRatio : public engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace plumvale
