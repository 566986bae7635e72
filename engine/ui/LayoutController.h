// engine::LayoutController: the base of the components that size a rectangle to its content or
// place its children; with the padding and alignment types they share.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform;

/// Space kept free inside a rectangle's edges, in its own units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Where a block of children sits in the space a layout has for it.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Layout controllers run in the layout pass of every frame (after LateUpdate) and in
/// Layout::RebuildNow: deepest objects first, and on one object the size fitting before the
/// placing of children, so a parent lays out children whose sizes are already final.
class LayoutController : public Component {
public:
    enum class Stage {
        /// Sizes its own rectangle.
        Size,
        /// Places its children.
        Arrange,
    };
    virtual Stage LayoutStage() const = 0;
    virtual void ApplyLayout() = 0;

protected:
    LayoutController() = default;
    LayoutController(const LayoutController&) = default;
    RectTransform& OwnRect();
    void OnEnable() override;
    void OnDisable() override;
};

/// A controller that places its children and can tell the size they need.
class LayoutGroup : public LayoutController {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    Stage LayoutStage() const override { return Stage::Arrange; }
    /// The size that holds every laid-out child with the padding.
    virtual Vector2 PreferredSize() const = 0;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    /// Horizontal share of free space left of the block: 0 left, 0.5 centre, 1 right.
    float AlignX() const;
    /// Vertical share of free space above the block: 0 upper, 0.5 middle, 1 lower.
    float AlignFromTop() const;
    /// The active children that have a RectTransform, in sibling order.
    std::vector<RectTransform*> LaidOutChildren() const;
};

}  // namespace engine
