// engine::UiTweens: the tween shortcuts of the UI: fades, colours, rectangle moves and sizes, and
// the orthographic camera size.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tweens.h"

namespace engine {

class Camera;
class CanvasGroup;
class Graphic;
class RectTransform;

/// Each shortcut is a Tweens::To over the component's own getter and setter, with the component
/// as target: Tweens::Kill(component) stops it, and destroying the component drops it untouched.
/// The start is read when the tween starts; `seconds` as in Tweens::To.
class UiTweens {
public:
    /// The group's alpha to `alpha` (the group clamps it to [0, 1]).
    static Tween Fade(CanvasGroup& group, float alpha, float seconds);
    /// The graphic's colour alpha to `alpha` (Image, Text, any Graphic); the rgb is left to others.
    static Tween Fade(Graphic& graphic, float alpha, float seconds);
    /// The graphic's whole colour, alpha included, to `color`.
    static Tween ColorTo(Graphic& graphic, engine::Color color, float seconds);

    /// The anchored position to `position`.
    static Tween MoveAnchored(RectTransform& rect, Vector2 position, float seconds);
    /// One coordinate of the anchored position; the other is read back at every write, so an X
    /// and a Y move of the same rectangle run side by side.
    static Tween MoveAnchoredX(RectTransform& rect, float x, float seconds);
    static Tween MoveAnchoredY(RectTransform& rect, float y, float seconds);

    /// The size delta to `sizeDelta`.
    static Tween SizeDelta(RectTransform& rect, Vector2 sizeDelta, float seconds);
    /// The width (height) to `width` (`height`) keeping the anchors (RectTransform::SetWidth).
    static Tween Width(RectTransform& rect, float width, float seconds);
    static Tween Height(RectTransform& rect, float height, float seconds);

    /// The camera's orthographic size (half the view height, world units) to `size`.
    static Tween OrthographicSize(Camera& camera, float size, float seconds);
};

}  // namespace engine
