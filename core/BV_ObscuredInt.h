// Observable signed 32-bit integer.
#pragma once

#include "core/ScalarBindValue.h"

#include <cstdint>

namespace plumvale {

/// Observable 32-bit integer, 0 at start. Held in plain form.
class BV_ObscuredInt : public ScalarBindValue<std::int32_t> {
public:
    BV_ObscuredInt() = default;
};

}  // namespace plumvale
