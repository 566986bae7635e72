// engine::FitToContent: sizes its rectangle to what the layout group or the text on the same
// object needs.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/ui/LayoutController.h"

namespace engine {

enum class FitMode {
    /// The size on that axis is left alone.
    Unconstrained,
    /// The layout group's (or the text's) preferred size.
    Preferred,
};

/// Follows the enabled layout group on the same object, else its enabled Text
/// (Text::PreferredSize); with neither it changes nothing.
class FitToContent final : public Copyable<FitToContent, LayoutController> {
public:
    static constexpr const char* kComponentName = "FitToContent";

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    Stage LayoutStage() const override { return Stage::Size; }
    void ApplyLayout() override;
};

}  // namespace engine
