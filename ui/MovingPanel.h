// MovingPanel: a panel that slides in from a screen side to where it was laid out, and out again.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace plumvale {

/// Moves its anchored position on the scaled clock. Main thread only.
class MovingPanel : public engine::Copyable<MovingPanel> {
public:
    enum class Side { RIGHT = 0, LEFT = 1, UP = 2, DOWN = 3 };
    enum class Standard { TIME = 0, SPEED = 1 };

    Side direction = Side::RIGHT;
    /// Whether the slide takes `time` seconds or goes at `speed` units per second.
    Standard standard = Standard::TIME;
    engine::Ease ease = engine::Ease::Linear;
    float speed = 0.0f;
    float time = 0.0f;
    /// The anchored position taken at creation.
    engine::Vector2 originpos;
    engine::Ref<engine::RectTransform> rt;
    /// The rectangle of the nearest canvas above.
    engine::Ref<engine::RectTransform> rt_canvas;

    /// Back to `originpos` at once.
    void Set();
    /// Jumps to the off-screen point of `direction`, then slides to `originpos`.
    engine::Tween PlayInAnimation();
    /// Slides from where it is to the off-screen point of `direction`.
    engine::Tween PlayOutAnimation();
    /// The world point of a screen point through the main camera.
    engine::Vector2 ConvertRectToWorld(float x, float y) const;

    /// The off-screen point of `side`.
    engine::Vector2 OffScreenPoint(Side side) const;
    /// Seconds of a slide: `time`, or the width (sideways) or height divided by `speed`.
    float Duration() const;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};

}  // namespace plumvale
