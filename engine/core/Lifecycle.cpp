// Object creation, copying, the Awake/OnEnable/OnDisable bookkeeping, lifecycle batches and the
// start, update and late-update passes (over the phase lists of FrameOrder.cpp).
#include <unordered_set>

#include "engine/core/LifecycleBatch.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/detail/CopiedRefs.h"
#include "engine/core/detail/EngineState.h"

namespace engine {
namespace detail {

// ---- Objects and lifecycle -------------------------------------------------------------------

GameObject& EngineState::CreateObject(std::string name, GameObject* parent) {
    // The unique_ptr owns the object until the parent's child list or a scene's root list takes it
    // over. Moving the pointer does not move the object, so `ref` stays valid for the caller.
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& ref = *object;
    if (parent != nullptr) {
        ref.parent_ = parent;
        // A child created under a parent already marked for destruction takes the same marks, so
        // the new object does not stand unmarked in a marked tree.
        if (parent->pendingDestroy_) ref.pendingDestroy_ = true;
        if (parent->destroying_) ref.destroying_ = true;
        parent->children_.push_back(std::move(object));
    } else {
        // Without a parent the object becomes a root, of the scene being built if there is one and
        // else of the active scene.
        Scene& scene = buildTarget != nullptr ? *buildTarget : *active;
        ref.scene_ = &scene;
        scene.roots_.push_back(std::move(object));
    }
    return ref;
}

GameObject& EngineState::CloneTree(const GameObject& source, GameObject* parent, CloneMap& map) {
    // Copies one object before its components and its children last, so siblings keep their order.
    // Each copied pair goes into `map`, which Instantiate needs to repoint Refs afterwards.
    GameObject& copy = CreateObject(source.name_, parent);
    copy.tag_ = source.tag_;
    copy.layer_ = source.layer_;
    copy.activeSelf_ = source.activeSelf_;
    copy.transform_.SetLocalPosition(source.transform_.LocalPosition());
    copy.transform_.SetLocalEulerAngles(source.transform_.LocalEulerAngles());
    copy.transform_.SetLocalScale(source.transform_.LocalScale());
    map.Add(source, copy);
    for (const auto& component : source.components_) {
        std::unique_ptr<Component> clone;
        Guard("Clone", component.get(), [&] {
            // The recording spans just the Clone call, so only Refs made while the component is
            // copied fall within it. Without a collector the component is cloned plainly.
            if (CopiedRefs* refs = copiedRefs) {
                CopiedRefs::Recording recording(*refs);
                clone = component->Clone();
            } else {
                clone = component->Clone();
            }
        });
        // A component without a clone is logged and left out of both the copy and the map; the
        // remaining components and children are still copied.
        if (!clone) {
            const Component& uncopied = *component;
            Log::Error("Instantiate: component " + TypeName(typeid(uncopied)) + " of '" + source.name_ +
                       "' cannot be copied (its type has no Clone)");
            continue;
        }
        map.Add(*component, *clone);
        copy.Attach(std::move(clone));
    }
    for (const auto& child : source.children_) CloneTree(*child, &copy, map);
    return copy;
}

GameObject& EngineState::Instantiate(const GameObject& original, GameObject* parent, CloneMap& map) {
    // Declared first and so destroyed last: when this is the outermost batch, Awake and OnEnable
    // of the copies run only after the Refs are repointed, the root is renamed and OnCloned has
    // been called.
    LifecycleBatch batch;
    CopiedRefs refs;
    GameObject& root = CloneTree(original, parent, map);
    // This must wait for the whole tree, since a Ref in the first component may name an object
    // that was copied last.
    refs.Repoint(map);
    root.name_ += "(Clone)";
    // The components are listed before any OnCloned runs, so a callback that adds components does
    // not disturb the traversal.
    std::vector<Component*> copies;
    root.VisitSubtree([&](const GameObject& o) {
        for (const auto& c : o.components_) copies.push_back(c.get());
        return true;
    });
    for (Component* c : copies) Guard("OnCloned", c, [&] { c->OnCloned(map); });
    return root;
}

void EngineState::OnComponentAttached(Component& component) { Reconcile(component); }

// Compares the state a component should have with the callbacks it has already had, and sends the
// missing ones. Calling it again without a change does nothing.
void EngineState::Reconcile(Component& c) {
    if (c.destroying_ || !c.IsAlive() || c.owner_ == nullptr) return;
    GameObject& object = *c.owner_;
    bool activeNow = object.ActiveInHierarchy();
    if (!c.awoken_) {
        // Awake depends on the object being active, not on `enabled_`: a disabled component on an
        // active object gets Awake but no OnEnable.
        if (!activeNow) return;
        if (batchDepth > 0) {
            // The object may be recorded once per component; FlushBatch later reduces the records
            // to distinct roots.
            batchObjects.emplace_back(object.LivenessToken(), &object);
            return;
        }
        // Set before the call, so that a Reconcile triggered from inside Awake does not wake the
        // component twice.
        c.awoken_ = true;
        Guard("Awake", &c, [&] { c.Awake(); });
        // Awake may have destroyed the component or switched its object off, so both are looked at
        // again before OnEnable is considered.
        if (c.destroying_ || !c.IsAlive()) return;
        activeNow = object.ActiveInHierarchy();
    }
    bool want = activeNow && c.enabled_;
    if (want && !c.enableCalled_) {
        SetLive(c, true);
        Guard("OnEnable", &c, [&] { c.OnEnable(); });
    } else if (!want && c.enableCalled_) {
        SetLive(c, false);
        Guard("OnDisable", &c, [&] { c.OnDisable(); });
    }
}

void EngineState::ReconcileSubtree(GameObject& root) {
    // Callbacks may add or destroy components, so the walk is finished first and each pointer is
    // kept with its liveness token, which is tested before the pointer is used.
    ScratchPool<std::pair<std::shared_ptr<Liveness>, Component*>>::Lease components(guardedScratch);
    root.VisitSubtree([&](const GameObject& o) {
        for (const auto& c : o.components_) components->emplace_back(c->LivenessToken(), c.get());
        return true;
    });
    for (auto& [life, c] : *components) {
        if (life->alive) Reconcile(*c);
    }
}

void EngineState::OnHierarchyActiveChanged(GameObject& object, bool nowActive) {
    ScratchPool<std::pair<std::shared_ptr<Liveness>, Component*>>::Lease components(guardedScratch);
    object.VisitSubtree([&](const GameObject& o) {
        for (const auto& c : o.components_) components->emplace_back(c->LivenessToken(), c.get());
        return true;
    });
    // On deactivation, the scheduler's work is stopped for the whole subtree before the first
    // OnDisable runs, including that of components that were disabled already.
    if (!nowActive) {
        for (auto& [life, c] : *components) {
            if (life->alive && !c->owner_->ActiveInHierarchy()) scheduler.StopOwnedBy(*c);
        }
    }
    for (auto& [life, c] : *components) {
        if (life->alive) Reconcile(*c);
    }
}

void EngineState::FlushBatch() {
    // The records are moved out first, so a batch opened by a callback during the flush starts
    // with an empty list.
    auto recorded = std::move(batchObjects);
    batchObjects.clear();
    std::vector<std::pair<std::shared_ptr<Liveness>, GameObject*>> roots;
    std::unordered_set<GameObject*> seen;
    for (auto& [life, object] : recorded) {
        if (!life->alive) continue;
        // Working from roots brings up each tree in one pass: three recorded objects under one
        // root give a single entry. Roots keep the order in which they were first met.
        GameObject& root = object->Root();
        if (seen.insert(&root).second) roots.emplace_back(root.LivenessToken(), &root);
    }
    for (auto& [life, root] : roots) {
        // Bringing up an earlier tree may have destroyed this one.
        if (life->alive) ReconcileSubtree(*root);
    }
}

// ---- Passes ----------------------------------------------------------------------------------

void EngineState::CollectLive(std::vector<Component*>& out) const {
    auto visitScene = [&](const Scene& scene) {
        for (const auto& root : scene.roots_) {
            root->VisitSubtree(
                [&](const GameObject& o) {
                    for (const auto& c : o.components_) {
                        if (c->enableCalled_ && !c->pendingDestroy_) out.push_back(c.get());
                    }
                    return true;
                },
                false);
        }
    };
    for (const auto& scene : scenes) visitScene(*scene);
    visitScene(*dontDestroyOnLoad);
}

void EngineState::UpdatePass() {
    // Both snapshots are taken before any Start runs: what goes live during the pass runs from
    // the next frame, while a component started in this pass updates in it too.
    ScratchPool<Component*>::Lease run(componentScratch);
    updating.Snapshot(*run);
    if (!starting.Empty()) {
        ScratchPool<Component*>::Lease start(componentScratch);
        starting.Snapshot(*start);
        for (Component* c : *start) {
            // Tested again for each component, because an earlier Start in this pass may have
            // disabled it or marked it for destruction.
            if (!c->started_ && c->enableCalled_ && !c->pendingDestroy_) {
                c->started_ = true;
                Guard("Start", c, [&] { c->Start(); });
                if (c->keepsBaseStart_ && c->dynamicType_ != nullptr) c->dynamicType_->keepsBaseStart = true;
            }
        }
        // Only started components leave the list; one that was skipped above is not removed here.
        starting.RemoveIf([](const Component& c) { return c.started_; });
    }
    bool baseSeen = false;
    for (Component* c : *run) {
        // A component that went live too late for the start snapshot still has `started_` false
        // and is passed over.
        if (c->started_ && c->enableCalled_ && !c->pendingDestroy_) {
            Guard("Update", c, [&] { c->Update(); });
            baseSeen |= c->keepsBaseUpdate_;
        }
    }
    // The list is scanned only when a component that ran has the flag set. The predicate also
    // passes the flag on to the component's type record.
    if (baseSeen) {
        updating.RemoveIf([](const Component& c) {
            if (c.keepsBaseUpdate_ && c.dynamicType_ != nullptr) c.dynamicType_->keepsBaseUpdate = true;
            return c.keepsBaseUpdate_;
        });
    }
}

void EngineState::LateUpdatePass() {
    ScratchPool<Component*>::Lease run(componentScratch);
    lateUpdating.Snapshot(*run);
    bool baseSeen = false;
    for (Component* c : *run) {
        // A component first enabled during this frame's updates may be in this snapshot, but
        // without its Start it is held back.
        if (c->started_ && c->enableCalled_ && !c->pendingDestroy_) {
            Guard("LateUpdate", c, [&] { c->LateUpdate(); });
            baseSeen |= c->keepsBaseLateUpdate_;
        }
    }
    if (baseSeen) {
        lateUpdating.RemoveIf([](const Component& c) {
            if (c.keepsBaseLateUpdate_ && c.dynamicType_ != nullptr) c.dynamicType_->keepsBaseLateUpdate = true;
            return c.keepsBaseLateUpdate_;
        });
    }
}

void EngineState::ForEachEnabled(const std::function<void(Component&)>& call) {
    std::vector<Component*> live;
    CollectLive(live);
    std::vector<std::pair<std::shared_ptr<Liveness>, Component*>> guarded;
    for (Component* c : live) guarded.emplace_back(c->LivenessToken(), c);
    for (auto& [life, c] : guarded) {
        // `call` may destroy or disable later components, so the token is read before the pointer
        // is touched.
        if (life->alive && c->enableCalled_) call(*c);
    }
}

}  // namespace detail

// ---- LifecycleBatch ---------------------------------------------------------------------------

LifecycleBatch::LifecycleBatch() { ++detail::EngineState::Current().batchDepth; }

LifecycleBatch::~LifecycleBatch() {
    // The engine may be gone by now, in which case there is nothing left to flush.
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return;
    auto& s = detail::EngineState::Of(*engine);
    // With two nested batches the inner end takes the depth from 2 to 1 and does nothing; the
    // outer one reaches 0 and flushes. The depth must be 0 by then, or Reconcile would record the
    // objects again instead of waking them.
    if (--s.batchDepth == 0) s.FlushBatch();
}

}  // namespace engine
