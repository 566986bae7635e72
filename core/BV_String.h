// Observable text that may be none.
#pragma once

#include "core/ScalarBindValue.h"

#include <optional>
#include <string>

namespace plumvale {

/// Observable text, none (std::nullopt) at start. Texts compare by their characters; none
/// equals only none, so none to "" notifies.
class BV_String : public ScalarBindValue<std::optional<std::string>> {
public:
    BV_String() = default;

    /// The held text, or "" when it is none.
    std::string ValueOrEmpty() const { return v.value_or(std::string()); }
};

}  // namespace plumvale
