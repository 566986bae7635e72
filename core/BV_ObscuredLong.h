// Observable signed 64-bit integer.
#pragma once

#include "core/ScalarBindValue.h"

#include <cstdint>

namespace plumvale {

/// Observable 64-bit integer, 0 at start. Held in plain form.
class BV_ObscuredLong : public ScalarBindValue<std::int64_t> {
public:
    BV_ObscuredLong() = default;
};

}  // namespace plumvale
