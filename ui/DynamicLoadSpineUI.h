// A fixed skeleton figure that loads itself when its object is created.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/SkeletonComponents.h"

namespace plumvale {

/// Every field is set in the editor; screens may change the key or the skin and call Set again.
class DynamicLoadSpineUI : public engine::Component {
public:
    engine::Ref<engine::SkeletonGraphic> skeleton;
    std::string resourcekey;
    std::string skinname;
    std::string animationname;
    bool flipx = false;

    /// Nothing without `skeleton` or with an empty `resourcekey`; otherwise sets the graphic's
    /// horizontal flip to `flipx` and loads `resourcekey` into it through the asset loader with
    /// `skinname` and `animationname` looping, `defaultMix` seconds of mix, fading in with
    /// `tween`.
    void Set(float defaultMix, bool tween);

protected:
    /// Set(0, true).
    void Awake() override;
};

}  // namespace plumvale
