// The frame order of components and the phase lists kept in it: which components the start,
// update and late-update passes run.
#include <algorithm>

#include "engine/core/detail/EngineState.h"

namespace engine {
namespace detail {
namespace {

int Depth(const GameObject* object, GameObject* GameObject::*parent) {
    int depth = 0;
    for (; object->*parent != nullptr; object = object->*parent) ++depth;
    return depth;
}

}  // namespace

// ---- PhaseList -------------------------------------------------------------------------------

void PhaseList::Insert(Component& component) {
    if (component.*member_) return;
    component.*member_ = true;
    // Most components go live in frame order (a tree is built parents first, in sibling order).
    if (items_.empty() || !sorted_ || EngineState::FrameOrderLess(*items_.back(), component)) {
        items_.push_back(&component);
        return;
    }
    auto at = std::upper_bound(items_.begin(), items_.end(), &component, [](const Component* a, const Component* b) {
        return EngineState::FrameOrderLess(*a, *b);
    });
    items_.insert(at, &component);
}

void PhaseList::Remove(Component& component) {
    if (!(component.*member_)) return;
    component.*member_ = false;
    auto it = std::find(items_.begin(), items_.end(), &component);
    if (it != items_.end()) items_.erase(it);
}

void PhaseList::Sort() {
    if (!sorted_) {
        auto less = [](const Component* a, const Component* b) { return EngineState::FrameOrderLess(*a, *b); };
        if (!std::is_sorted(items_.begin(), items_.end(), less)) std::sort(items_.begin(), items_.end(), less);
        sorted_ = true;
    }
}

void PhaseList::Snapshot(std::vector<Component*>& out) {
    Sort();
    out.assign(items_.begin(), items_.end());
}

// ---- Frame order -----------------------------------------------------------------------------

std::size_t EngineState::SceneOrder(const Scene* scene) const {
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].get() == scene) return i;
    }
    return scene == dontDestroyOnLoad.get() ? scenes.size() : scenes.size() + 1;
}

bool EngineState::FrameOrderLess(const GameObject& a, const GameObject& b) {
    if (&a == &b) return false;
    const GameObject* x = &a;
    const GameObject* y = &b;
    int dx = Depth(x, &GameObject::parent_);
    int dy = Depth(y, &GameObject::parent_);
    for (; dx > dy; --dx) x = x->parent_;
    for (; dy > dx; --dy) y = y->parent_;
    // One is an ancestor of the other: the ancestor comes first.
    if (x == y) return x == &a;
    while (x->parent_ != y->parent_) {
        x = x->parent_;
        y = y->parent_;
    }
    const std::vector<std::unique_ptr<GameObject>>* siblings = nullptr;
    if (x->parent_ != nullptr) {
        siblings = &x->parent_->children_;
    } else if (x->scene_ == y->scene_) {
        siblings = &x->scene_->roots_;
    } else {
        const EngineState& state = Current();
        return state.SceneOrder(x->scene_) < state.SceneOrder(y->scene_);
    }
    return x->IndexIn(*siblings) < y->IndexIn(*siblings);
}

bool EngineState::FrameOrderLess(const Component& a, const Component& b) {
    if (&a == &b) return false;
    if (a.owner_ != b.owner_) return FrameOrderLess(*a.owner_, *b.owner_);
    for (const auto& c : a.owner_->components_) {
        if (c.get() == &a) return true;
        if (c.get() == &b) return false;
    }
    return false;
}

void EngineState::SetLive(Component& c, bool live) {
    c.enableCalled_ = live;
    if (live) {
        if (const DynamicType* type = c.dynamicType_) {
            // What another component of the type showed holds for this one: the hooks are the type's.
            // A no-op Start is skipped, but not between the update and late update passes: a
            // component gone live there first late-updates on the frame after its Start.
            bool midFrame = phase >= FramePhase::Update && phase < FramePhase::LateUpdate;
            if (type->keepsBaseStart && !midFrame) c.keepsBaseStart_ = c.started_ = true;
            c.keepsBaseUpdate_ = c.keepsBaseUpdate_ || type->keepsBaseUpdate;
            c.keepsBaseLateUpdate_ = c.keepsBaseLateUpdate_ || type->keepsBaseLateUpdate;
        }
        if (!c.started_) starting.Insert(c);
        if (!c.keepsBaseUpdate_) updating.Insert(c);
        if (!c.keepsBaseLateUpdate_) lateUpdating.Insert(c);
    } else {
        starting.Remove(c);
        updating.Remove(c);
        lateUpdating.Remove(c);
    }
}

void EngineState::FrameOrderChanged(const GameObject& moved) {
    ScratchPool<Component*>::Lease live(componentScratch);
    moved.VisitSubtree([&](const GameObject& o) {
        for (const auto& c : o.components_) {
            if (c->inStartList_ || c->inUpdateList_ || c->inLateUpdateList_) live->push_back(c.get());
        }
        return true;
    });
    if (live->empty()) return;
    // A small subtree is taken out and filed again at its new place; a large one is sorted
    // with the rest before the next pass.
    constexpr std::size_t kRefile = 16;
    PhaseList* lists[] = {&starting, &updating, &lateUpdating};
    if (live->size() > kRefile) {
        for (PhaseList* list : lists) list->Unsort();
        return;
    }
    // Out first, so that the rest is in order for the new tree while the subtree is filed again.
    bool in[kRefile][3];
    for (std::size_t k = 0; k < live->size(); ++k) {
        Component& c = *(*live)[k];
        in[k][0] = c.inStartList_;
        in[k][1] = c.inUpdateList_;
        in[k][2] = c.inLateUpdateList_;
        for (std::size_t i = 0; i < 3; ++i) {
            if (in[k][i]) lists[i]->Remove(c);
        }
    }
    for (std::size_t k = 0; k < live->size(); ++k) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (in[k][i]) lists[i]->Insert(*(*live)[k]);
        }
    }
}

}  // namespace detail

bool detail::FrameOrderLess(const Component& a, const Component& b) { return EngineState::FrameOrderLess(a, b); }

}  // namespace engine
