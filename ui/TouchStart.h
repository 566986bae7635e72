// The launcher's touch-to-start overlay.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// A fading block whose `Open` is the base fade-in.
class TouchStart : public engine::Copyable<TouchStart, CanvasGroupControl> {
public:
    /// Kept for the scene; nothing reads it.
    engine::Ref<engine::Text> canvas_text;
};

}  // namespace plumvale
