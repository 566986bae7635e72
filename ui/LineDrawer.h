// LineDrawer: an animated poly-line whose segments grow one after another (the path between
// stages on the village map).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PolyLine.h"
#include "engine/ui/RectTransform.h"

namespace plumvale {

/// Main thread only.
class LineDrawer : public engine::Copyable<LineDrawer> {
public:
    std::vector<engine::Vector2> points;
    engine::Ref<engine::PolyLine> line;
    /// Rectangle for pointer conversion.
    engine::Ref<engine::RectTransform> canvas;
    /// Seconds of game time each segment takes to grow.
    float duration = 0.1f;
    /// The last pointer point.
    engine::Vector2 pre;

    /// Appends the point and gives the line a copy of all points, in absolute size.
    void AddPoint(float x, float y);
    /// Removes every point and redraws the empty line.
    void ClearPoints();
    /// A frame routine for this component (`StartRoutine(drawer.AddPointWithAnimation(...))`)
    /// over an empty line: the first point is placed and reported (`onAdd(0)`) at once, each
    /// next one grows from the previous over `duration` and is reported when it arrives;
    /// `onEnd` after the last.
    engine::Routine AddPointWithAnimation(std::vector<engine::Vector2> point, std::function<void(int)> onAdd,
                                          std::function<void()> onEnd);
    /// Moves the line's last point to the pointer.
    void MoveWithMouse();
    /// The pointer as a local point of `canvas` through the main camera.
    engine::Vector2 GetMousePoint() const;
    void SetCanvas(engine::RectTransform* rect) { canvas = rect; }
    void OnClick() {}

    void OnCloned(const engine::CloneMap& map) override;

private:
    void Redraw();
};

}  // namespace plumvale
