// ToggleListeners: the toggle handlers a panel attaches while it is open, taken off again as one.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace plumvale {

/// Keeps each attached listener with its toggle so that `Clear` removes exactly those; a panel
/// that attaches at every open and clears at close never doubles its handlers. Main thread only.
class ToggleListeners {
public:
    /// Calls `(owner->*handler)(value)` on each change of `toggle` while `owner` lives; nothing
    /// for a missing toggle.
    template <class Owner>
    void Add(const engine::Ref<engine::Toggle>& toggle, Owner& owner, void (Owner::*handler)(bool)) {
        engine::Toggle* t = toggle.Get();
        if (t == nullptr) return;
        engine::Ref<Owner> self = &owner;
        const engine::ListenerId id = t->onValueChanged.Add([self, handler](bool value) {
            if (Owner* o = self.Get()) (o->*handler)(value);
        });
        attached_.push_back({toggle, id});
    }

    /// Removes every listener added since the last Clear (from the toggles still alive).
    void Clear() {
        for (const Attached& a : attached_) {
            if (engine::Toggle* t = a.toggle.Get()) t->onValueChanged.Remove(a.id);
        }
        attached_.clear();
    }

    /// Forgets the listeners without removing them (a copy's toggles are other objects).
    void Forget() { attached_.clear(); }

private:
    struct Attached {
        engine::Ref<engine::Toggle> toggle;
        engine::ListenerId id = 0;
    };
    std::vector<Attached> attached_;
};

}  // namespace plumvale
