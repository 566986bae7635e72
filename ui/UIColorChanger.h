// Sets a UI graphic's colour to one entry of its palette.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace plumvale {

/// `target` is the graphic to colour; when not set, the one on the same object, fetched on first
/// use (`uiTarget`).
class UIColorChanger : public engine::Component {
public:
    engine::Ref<engine::Graphic> target;
    std::vector<engine::Color> colors;

    engine::Graphic* uiTarget();
    /// The graphic's colour becomes `colors[index]`; nothing without a graphic or for an index
    /// outside the palette.
    void Change(int index);
};

}  // namespace plumvale
