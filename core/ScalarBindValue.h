// The common form of the scalar observables: a held value that notifies when it changes.
#pragma once

#include "core/BindValue.h"

#include <utility>

namespace plumvale {

/// Holds one value of T (compared with ==). Setting an equal value does nothing; setting a
/// different one stores it first and then notifies. A handler's error passes to the setter's
/// caller and the new value is kept.
template <typename T>
class ScalarBindValue : public BindValue {
public:
    ScalarBindValue() = default;
    explicit ScalarBindValue(T initial) : v(std::move(initial)) {}

    /// The held value.
    const T& value() const { return v; }

    /// Stores `newValue` and notifies, unless it equals the held value.
    void value(T newValue) {
        if (newValue == v) return;
        v = std::move(newValue);
        Notify();
    }

protected:
    T v{};
};

}  // namespace plumvale
