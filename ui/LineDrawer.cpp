// The growing poly-line.
#include "ui/LineDrawer.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiSpace.h"

namespace plumvale {

// Keeps a list of points and draws it as one line. The methods here that change `points` finish
// with `Redraw`, which copies the list into the poly-line, if there is one. The animation appends
// a point and then rewrites that same entry frame by frame, while `MoveWithMouse` overwrites the
// last entry.
void LineDrawer::Redraw() {
    engine::PolyLine* poly = line.Get();
    if (poly == nullptr) return;
    poly->points = points;
    poly->relativeSize = false;
    poly->MarkForRedraw();
}

void LineDrawer::AddPoint(float x, float y) {
    points.push_back({x, y});
    Redraw();
}

void LineDrawer::ClearPoints() {
    points.clear();
    Redraw();
}

// The arguments are taken by value because the routine's frame must still own them after the
// caller's statement has ended.
engine::Routine LineDrawer::AddPointWithAnimation(std::vector<engine::Vector2> point, std::function<void(int)> onAdd,
                                                  std::function<void()> onEnd) {
    for (std::size_t i = 0; i < point.size(); ++i) {
        const int index = static_cast<int>(i);
        if (points.empty()) {
            AddPoint(point[0].x, point[0].y);
            if (onAdd) onAdd(0);
            continue;
        }
        AddPoint(point[i].x, point[i].y);
        const engine::Vector2 from = point[i == 0 ? 0 : i - 1];
        const engine::Vector2 to = point[i];
        // `AddPoint` has just put the new end at its target; the loop pulls this entry back to the
        // start of the segment before the routine first waits.
        const std::size_t drawn = points.size() - 1;
        float p = 0.0f;
        while (true) {
            // With `duration` 0.1 and frames of 0.04 s, p runs 0.4, 0.8, 1.0; the cap stops the
            // point from overshooting `to`.
            p = std::min(p + engine::Time::DeltaTime() / duration, 1.0f);
            points[drawn] = {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p};
            Redraw();
            if (p >= 1.0f) {
                if (onAdd) onAdd(index);
                break;
            }
            // An arrived segment breaks out before this wait, so the next one starts growing in
            // the same frame.
            co_await engine::WaitForNextFrame();
        }
    }
    if (onEnd) onEnd();
}

engine::Vector2 LineDrawer::GetMousePoint() const {
    const engine::RectTransform* rect = canvas.Get();
    if (rect == nullptr) return {};
    return engine::UiSpace::ScreenToLocal(*rect, engine::PointerInput::Position(), engine::Camera::Main());
}

void LineDrawer::MoveWithMouse() {
    // `back()` on an empty vector is undefined, so there must be a point to move.
    if (points.empty()) return;
    pre = GetMousePoint();
    points.back() = pre;
    Redraw();
}

void LineDrawer::OnCloned(const engine::CloneMap& map) {
    line = map.Remap(line);
    canvas = map.Remap(canvas);
}

}  // namespace plumvale
