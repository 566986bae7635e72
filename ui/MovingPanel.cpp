// The sliding panel.
#include "ui/MovingPanel.h"

#include "engine/core/ClockType.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiTweens.h"

namespace plumvale {

// Slides a panel between its laid-out spot and a point beyond one side of the canvas. Awake
// records the rest position and the canvas rectangle, and both slides depend on them:
// OffScreenPoint supplies the outer end, `originpos` the inner one, and Duration the seconds. The
// two Play methods return the tween they build, so a caller can chain on it or wait for it. Awake
// has to run before anything moves the panel, as the position it finds becomes the rest position.
void MovingPanel::Awake() {
    rt = GetComponent<engine::RectTransform>();
    if (engine::GameObject* parent = GetGameObject().Parent()) {
        // The search starts at the parent, so a canvas on the panel's own object is not the one
        // measured.
        if (auto* canvas = parent->GetComponentInParent<engine::Canvas>()) {
            rt_canvas = canvas->GetGameObject().GetComponent<engine::RectTransform>();
        }
    }
    if (engine::RectTransform* own = rt.Get()) originpos = own->AnchoredPosition();
}

// Points the copied references at the clone's own objects; without this a clone would go on using
// the original's rectangle. `originpos` is a plain value and needs no remapping.
void MovingPanel::OnCloned(const engine::CloneMap& map) {
    rt = map.Remap(rt);
    rt_canvas = map.Remap(rt_canvas);
}

void MovingPanel::Set() {
    if (engine::RectTransform* own = rt.Get()) own->SetAnchoredPosition(originpos);
}

engine::Vector2 MovingPanel::OffScreenPoint(Side side) const {
    const engine::Rect r = rt.IsAlive() ? rt->GetRect() : engine::Rect{};
    const engine::Rect c = rt_canvas.IsAlive() ? rt_canvas->GetRect() : engine::Rect{};
    switch (side) {
        case Side::RIGHT:
            return {c.width / 2 + r.x / 2, originpos.y};
        case Side::LEFT:
            return {-(c.width / 2 + r.x / 2), originpos.y};
        case Side::UP:
            return {originpos.x, c.height / 2 + r.y / 2};
        case Side::DOWN:
            return {originpos.x, -(c.height / 2 + r.y / 2)};
    }
    // Reached just for a value outside the four sides; the panel then has nowhere to go and keeps
    // its rest position.
    return originpos;
}

float MovingPanel::Duration() const {
    if (standard == Standard::TIME) return time;
    const engine::Rect r = rt.IsAlive() ? rt->GetRect() : engine::Rect{};
    // A sideways slide is timed by width, a vertical one by height: 300 units wide at speed 600
    // takes 0.5 s. `speed` is the divisor, so SPEED mode needs it set above its default of 0.
    const float length = direction == Side::RIGHT || direction == Side::LEFT ? r.width : r.height;
    return length / speed;
}

engine::Tween MovingPanel::PlayInAnimation() {
    engine::RectTransform* own = rt.Get();
    // With the rectangle gone the caller gets an empty tween.
    if (own == nullptr) return {};
    own->SetAnchoredPosition(OffScreenPoint(direction));
    return engine::UiTweens::MoveAnchored(*own, originpos, Duration())
        .SetEase(ease)
        .SetClock(engine::ClockType::Scaled);
}

engine::Tween MovingPanel::PlayOutAnimation() {
    engine::RectTransform* own = rt.Get();
    if (own == nullptr) return {};
    // No jump here, unlike the way in: the slide leaves from wherever the panel stands.
    return engine::UiTweens::MoveAnchored(*own, OffScreenPoint(direction), Duration())
        .SetEase(ease)
        .SetClock(engine::ClockType::Scaled);
}

engine::Vector2 MovingPanel::ConvertRectToWorld(float x, float y) const {
    const engine::Vector3 world = engine::UiSpace::ScreenToWorld({x, y}, engine::Camera::Main());
    return {world.x, world.y};
}

}  // namespace plumvale
