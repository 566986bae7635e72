// Base of the observable values: one change notification that screens subscribe to.
#pragma once

#include "core/ChangeEvent.h"
#include "core/ScopedSubscription.h"

#include <utility>

namespace plumvale {

/// An observable value. `OnChanged` runs its handlers synchronously inside each change, after
/// the new value is stored; handlers take no argument and read the value from the observable.
/// Observables are neither copied nor moved: subscribers hold on to their identity.
class BindValue {
public:
    BindValue() = default;
    virtual ~BindValue() = default;
    BindValue(const BindValue&) = delete;
    BindValue& operator=(const BindValue&) = delete;

    /// Adds a handler that stays attached while the returned subscription lives.
    [[nodiscard]] ScopedSubscription Subscribe(ChangeEvent::Handler handler) {
        return OnChanged.AddScoped(std::move(handler));
    }

    ChangeEvent OnChanged;

protected:
    void Notify() const { OnChanged.Invoke(); }
};

}  // namespace plumvale
