// Internal: the components one pass of the frame loop runs, kept in frame order as they go live
// and leave, so that a frame costs what runs rather than what exists.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine::detail {

class PhaseList {
public:
    /// `member` is the component's flag that says it is in this list.
    explicit PhaseList(bool Component::*member) : member_(member) {}

    /// Files `component` at its place in frame order (no-op when it is in already).
    void Insert(Component& component);
    void Remove(Component& component);
    /// Drops every component for which `drop` holds.
    template <class Pred>
    void RemoveIf(Pred drop);
    /// The tree was reordered (reparenting, sibling moves, scene moves): the next pass sorts.
    void Unsort() { sorted_ = false; }
    /// Copies the list, in frame order, into `out` (the pass iterates the copy).
    void Snapshot(std::vector<Component*>& out);
    bool Empty() const { return items_.empty(); }
    void Clear() { items_.clear(); }

private:
    void Sort();

    bool Component::*member_;
    std::vector<Component*> items_;
    bool sorted_ = true;
};

template <class Pred>
void PhaseList::RemoveIf(Pred drop) {
    std::erase_if(items_, [&](Component* component) {
        if (!drop(*component)) return false;
        component->*member_ = false;
        return true;
    });
}

}  // namespace engine::detail
