// The grey-scale amount of a sprite renderer's material.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"

namespace plumvale {

class Grayscale : public engine::Component {
public:
    static constexpr const char* kAmountProperty = "_GrayscaleAmount";

    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    /// The sprite renderer on this object when none is set, fetched on first use.
    engine::SpriteRenderer* sRenderer();
    /// Sets "_GrayscaleAmount" of the renderer's material (0 colour, 1 grey); nothing without one.
    void SetGrayscale(float amount);
};

}  // namespace plumvale
