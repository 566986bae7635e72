// engine::ColumnLayout: children top to bottom in sibling order.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/ui/LinearLayout.h"

namespace engine {

class ColumnLayout final : public Copyable<ColumnLayout, LinearLayout> {
public:
    static constexpr const char* kComponentName = "ColumnLayout";
    ColumnLayout() : Copyable<ColumnLayout, LinearLayout>(false) {}
};

}  // namespace engine
