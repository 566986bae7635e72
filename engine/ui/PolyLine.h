// engine::PolyLine: a UI line through a list of points (the path drawn between map stages).
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class PolyLine final : public Copyable<PolyLine, Graphic> {
public:
    static constexpr const char* kComponentName = "PolyLine";

    /// In the object's own units, or fractions of its rectangle with `relativeSize`.
    std::vector<Vector2> points;
    bool relativeSize = false;
    float thickness = 2.0f;

    /// Asks for the line to be drawn anew after its points changed; counted for inspection.
    void MarkForRedraw() { ++redraws_; }
    int RedrawRequests() const { return redraws_; }
    /// The points in own units (relative ones scaled by the rectangle, from its lower-left).
    std::vector<Vector2> ResolvedPoints() const;

private:
    int redraws_ = 0;
};

}  // namespace engine
