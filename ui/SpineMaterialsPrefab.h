// The shared skeleton materials, as set in the default materials asset.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace plumvale {

/// Material names for normal, tint-black, multiply and screen blending of UI skeletons.
class SpineMaterialsPrefab : public engine::Component {
public:
    std::string graphic_default;
    std::string ghrapic_tintblack;
    std::string graphic_multifly;
    std::string graphic_screen;

    /// Lets template files hold the component (as "SpineMaterialsPrefab"); before any file
    /// holding it is read. Registering again is harmless.
    static void RegisterType();

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SpineMaterialsPrefab>(*this); }
};

}  // namespace plumvale
