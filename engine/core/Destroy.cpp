// Deferred and delayed destruction of objects and components, and engine teardown's sweep.
#include <algorithm>

#include "engine/core/DestroyHooks.h"
#include "engine/core/detail/EngineState.h"

namespace engine::detail {

// Turns destroy requests into marks and queue entries first, and tears the targets down later in
// ProcessDestroys. Immediate requests go to the pending lists, delayed ones wait with a deadline
// and then join the same lists. Entries pair a raw pointer with a liveness token, which must be
// checked before the pointer is used. Teardown runs the hooks, unregisters the component, marks it
// dead and only then frees it, so hooks still see a complete component. Engine shutdown skips the
// queues and destroys the scene roots directly.
void EngineState::MarkPending(GameObject& object) {
    object.VisitSubtree([](const GameObject& o) {
        auto& g = const_cast<GameObject&>(o);
        g.pendingDestroy_ = true;
        for (auto& c : g.components_) c->pendingDestroy_ = true;
        return true;
    });
}

void EngineState::Destroy(GameObject& object, float delaySeconds, ClockType clockType) {
    // A repeated request is ignored. A delayed request does not set pendingDestroy_, so an
    // immediate Destroy can still overtake it; the delayed entry is then dropped once its token
    // reads dead.
    if (!object.IsAlive() || object.pendingDestroy_) return;
    if (delaySeconds > 0.0f) {
        // Exactly one of the last two pointers is set, which is how ProcessDestroys tells objects
        // from components.
        delayedDestroys.push_back(
            {Deadline::After(clock, clockType, delaySeconds), object.LivenessToken(), &object, nullptr});
        return;
    }
    MarkPending(object);
    pendingObjects.emplace_back(object.LivenessToken(), &object);
}

void EngineState::Destroy(Component& component, float delaySeconds, ClockType clockType) {
    if (!component.IsAlive() || component.pendingDestroy_) return;
    if (delaySeconds > 0.0f) {
        delayedDestroys.push_back(
            {Deadline::After(clock, clockType, delaySeconds), component.LivenessToken(), nullptr, &component});
        return;
    }
    component.pendingDestroy_ = true;
    pendingComponents.emplace_back(component.LivenessToken(), &component);
}

void EngineState::ProcessDestroys() {
    // The lists trade places with buffers kept for the next frame, so a frame allocates nothing
    // here once they have grown.
    if (!delayedDestroys.empty()) {
        dueDestroys.swap(delayedDestroys);
        for (auto& d : dueDestroys) {
            if (!d.life->alive) continue;
            if (!d.due.Reached(clock)) {
                // Entries not yet due return to the now empty list in their old order.
                delayedDestroys.push_back(std::move(d));
            } else if (d.object != nullptr) {
                // A zero delay takes the immediate path, so the target is queued and destroyed by
                // the loop below in this same call.
                Destroy(*d.object, 0.0f, d.due.clock);
            } else {
                Destroy(*d.component, 0.0f, d.due.clock);
            }
        }
        dueDestroys.clear();
    }
    // Hooks may request further destroys, which land in the emptied pending lists and are handled
    // by another turn of this loop rather than next frame.
    while (!pendingComponents.empty() || !pendingObjects.empty()) {
        destroyingComponents.swap(pendingComponents);
        destroyingObjects.swap(pendingObjects);
        for (auto& [life, c] : destroyingComponents) {
            // Destroying an earlier entry may already have freed this one, so the token is read
            // before the pointer is followed.
            if (life->alive) DestroyComponentNow(*c);
        }
        for (auto& [life, o] : destroyingObjects) {
            if (life->alive) DestroyObjectNow(*o);
        }
        destroyingComponents.clear();
        destroyingObjects.clear();
    }
    scheduler.CheckCancellations();
}

void EngineState::DestroyComponentNow(Component& c) {
    c.pendingDestroy_ = true;
    // Set before any hook runs, so that StartRoutine refuses new routines from OnDisable and
    // OnDestroy.
    c.destroying_ = true;
    scheduler.StopOwnedBy(c);
    CancelInvokesOf(c);
    // OnDisable runs only to balance an earlier OnEnable.
    if (c.enableCalled_) {
        SetLive(c, false);
        Guard("OnDisable", &c, [&] { c.OnDisable(); });
    }
    if (c.awoken_) Guard("OnDestroy", &c, [&] { c.OnDestroy(); });
    DestroyHooks::Fire(c);
    // Repeated because the hooks above may have scheduled new work for this component.
    scheduler.StopOwnedBy(c);
    CancelInvokesOf(c);
    SetLive(c, false);
    Unregister(c);
    c.MarkDead();
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Taking ownership out first lets the erase finish before the destructor runs, so the
        // destructor never meets a half-changed components_ list.
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

// Destroys a whole subtree at once. Components are gathered in rounds and given their hooks, then
// everything is marked dead, and finally the root is released by its owner, which frees the tree
// with it.
void EngineState::DestroyObjectNow(GameObject& object) {
    ScratchPool<GameObject*>::Lease objects(objectScratch);
    ScratchPool<Component*>::Lease fresh(componentScratch);
    auto collect = [&] {
        objects->clear();
        object.VisitSubtree([&](const GameObject& o) {
            auto& g = const_cast<GameObject&>(o);
            g.pendingDestroy_ = true;
            g.destroying_ = true;
            objects->push_back(&g);
            return true;
        });
    };
    // Callbacks may add components or children to the dying tree; they are taken in turn.
    for (int round = 0; round < 16; ++round) {
        collect();
        fresh->clear();
        for (GameObject* g : *objects) {
            for (auto& c : g->components_) {
                // The flag gives each component its hooks once. If an OnDestroy from round 0 adds
                // a component, round 1 gathers just that one, and round 2 finds nothing and ends
                // the loop. The limit of 16 rounds stops hooks that keep adding components from
                // holding the loop forever.
                if (!c->destroyCollected_) {
                    c->destroyCollected_ = true;
                    c->pendingDestroy_ = true;
                    c->destroying_ = true;
                    fresh->push_back(c.get());
                }
            }
        }
        if (fresh->empty()) break;
        for (Component* c : *fresh) {
            scheduler.StopOwnedBy(*c);
            CancelInvokesOf(*c);
        }
        // OnDisable runs across the whole batch before the first OnDestroy, so no OnDestroy in a
        // round precedes another component's OnDisable.
        for (Component* c : *fresh) {
            if (c->enableCalled_) {
                SetLive(*c, false);
                Guard("OnDisable", c, [&] { c->OnDisable(); });
            }
        }
        for (Component* c : *fresh) {
            if (c->awoken_) Guard("OnDestroy", c, [&] { c->OnDestroy(); });
            DestroyHooks::Fire(*c);
        }
    }
    // Walks the tree afresh, since hooks may have changed it after the last gathering. Everything
    // is marked dead before any of it is freed.
    collect();
    for (GameObject* g : *objects) {
        for (auto& c : g->components_) {
            scheduler.StopOwnedBy(*c);
            CancelInvokesOf(*c);
            SetLive(*c, false);
            Unregister(*c);
            c->MarkDead();
        }
        g->MarkDead();
    }
    // A child is owned by its parent, a root by its scene.
    auto& list = object.parent_ != nullptr ? object.parent_->children_ : object.GetScene().roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != list.end()) {
        std::unique_ptr<GameObject> doomed = std::move(*it);
        list.erase(it);
    }
}

void EngineState::DestroyAllObjects() {
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        auto clearScene = [&](Scene& scene) {
            // Relies on DestroyObjectNow removing the root from roots_; taking the front each time
            // also picks up roots that hooks add meanwhile.
            while (!scene.roots_.empty()) {
                any = true;
                DestroyObjectNow(*scene.roots_.front());
            }
        };
        for (auto& scene : scenes) clearScene(*scene);
        clearScene(*dontDestroyOnLoad);
        // A hook may create objects in a scene already emptied, so the sweep repeats until a full
        // pass finds no roots, up to 16 times.
        if (!any) break;
    }
    // Whatever is still queued refers to objects that the sweep has dealt with, so it is discarded
    // without being processed.
    pendingObjects.clear();
    pendingComponents.clear();
    delayedDestroys.clear();
    invokes.clear();
    invokesByOwner.Clear();
}

}  // namespace engine::detail
