// Observable truth value.
#pragma once

#include "core/ScalarBindValue.h"

namespace plumvale {

/// Observable bool; notifies only when the truth value changes.
class BV_Bool : public ScalarBindValue<bool> {
public:
    explicit BV_Bool(bool initial) : ScalarBindValue<bool>(initial) {}
};

}  // namespace plumvale
