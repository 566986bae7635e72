// Village_Theme: a village of the theme map; it behaves as any village.
#pragma once

#include "engine/core/Copyable.h"
#include "lobby/Village.h"

namespace plumvale {

class Village_Theme final : public engine::Copyable<Village_Theme, Village> {
public:
    static constexpr const char* kComponentName = "Village_Theme";
};

}  // namespace plumvale
