// engine::RowLayout: children left to right in sibling order.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/ui/LinearLayout.h"

namespace engine {

class RowLayout final : public Copyable<RowLayout, LinearLayout> {
public:
    static constexpr const char* kComponentName = "RowLayout";
    RowLayout() : Copyable<RowLayout, LinearLayout>(true) {}
};

}  // namespace engine
