// The UI tween shortcuts, each one line over Tweens::To.
#include "engine/ui/UiTweens.h"

#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float seconds) {
    return Tweens::To(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds);
}

Tween UiTweens::Fade(Graphic& graphic, float alpha, float seconds) {
    return Tweens::To(graphic, &Graphic::Alpha, &Graphic::SetAlpha, alpha, seconds);
}

// Writes alpha along with rgb at each step, so a Fade running on the same graphic competes with it
// for the alpha.
Tween UiTweens::ColorTo(Graphic& graphic, engine::Color color, float seconds) {
    return Tweens::To(graphic, &Graphic::GetColor, &Graphic::SetColor, color, seconds);
}

// Writes both coordinates at each step; beside a MoveAnchoredX or MoveAnchoredY on the same
// rectangle, the later write of a frame wins the shared coordinate.
Tween UiTweens::MoveAnchored(RectTransform& rect, Vector2 position, float seconds) {
    return Tweens::To(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, position, seconds);
}

Tween UiTweens::MoveAnchoredX(RectTransform& rect, float x, float seconds) {
    // The lambdas capture nothing and reach the rectangle only through their parameter, so they
    // hold no reference of their own to it.
    return Tweens::To(
        rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float value) {
            // Reads y at the moment of writing: if a Y move has brought it to 30 when x reaches
            // 100, this stores (100, 30) and not the y from the start.
            r.SetAnchoredPosition({value, r.AnchoredPosition().y});
        },
        x, seconds);
}

Tween UiTweens::MoveAnchoredY(RectTransform& rect, float y, float seconds) {
    return Tweens::To(
        rect, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float value) {
            r.SetAnchoredPosition({r.AnchoredPosition().x, value});
        },
        y, seconds);
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vector2 sizeDelta, float seconds) {
    return Tweens::To(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, sizeDelta, seconds);
}

// Starts from the resulting width, the quantity SetWidth takes, and not from the size delta.
Tween UiTweens::Width(RectTransform& rect, float width, float seconds) {
    return Tweens::To(
        rect, [](RectTransform& r) { return r.Size().x; }, &RectTransform::SetWidth, width, seconds);
}

Tween UiTweens::Height(RectTransform& rect, float height, float seconds) {
    return Tweens::To(
        rect, [](RectTransform& r) { return r.Size().y; }, &RectTransform::SetHeight, height, seconds);
}

// The size is a plain field, so two lambdas stand in for getter and setter. As half the view
// height, a target of 5 ends with 10 world units visible vertically.
Tween UiTweens::OrthographicSize(Camera& camera, float size, float seconds) {
    return Tweens::To(
        camera, [](Camera& c) { return c.orthographicSize; },
        [](Camera& c, float value) { c.orthographicSize = value; }, size, seconds);
}

}  // namespace engine
