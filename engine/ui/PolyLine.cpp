// PolyLine: resolving relative points.
#include "engine/ui/PolyLine.h"

#include "engine/ui/RectTransform.h"

namespace engine {

// Scales relative points by the rectangle as it is at the call: (0.25, 0) in a 100-wide,
// centre-pivoted one gives x = -50 + 25 = -25.
std::vector<Vector2> PolyLine::ResolvedPoints() const {
    if (!relativeSize) return points;
    engine::Rect area = GetRectTransform().GetRect();
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (Vector2 p : points) out.push_back(area.Min() + Vector2::Scale(p, area.Size()));
    return out;
}

}  // namespace engine
