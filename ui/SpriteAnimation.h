// SpriteAnimation: a looping sprite sequence that plays alternately facing one way and the other.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace plumvale {

/// Main thread only.
class SpriteAnimation : public engine::Copyable<SpriteAnimation> {
public:
    engine::Ref<engine::Image> imgicon;
    std::vector<engine::SpritePtr> sprites;
    /// Seconds of game time between frames.
    float speed = 0.1f;
    int curindex = 0;

    /// Shows the next sprite; past the last one the image is mirrored and the sequence restarts.
    void LoopAnimation();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// Shows the first frame at once, then one every `speed` seconds.
    void Start() override;
};

}  // namespace plumvale
