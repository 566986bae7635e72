// engine::FitToContent: sizes its rectangle to what the layout group on the same object needs.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/ui/LayoutController.h"

namespace engine {

enum class FitMode {
    /// The size on that axis is left alone.
    Unconstrained,
    /// The layout group's preferred size.
    Preferred,
};

/// Without a layout group on the same object it changes nothing.
class FitToContent final : public Copyable<FitToContent, LayoutController> {
public:
    static constexpr const char* kComponentName = "FitToContent";

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    Stage LayoutStage() const override { return Stage::Size; }
    void ApplyLayout() override;
};

}  // namespace engine
