// engine::LifecycleBatch: defers Awake/OnEnable while a whole tree of objects is being built.
#pragma once

namespace engine {

/// While one is alive, components added and objects activated get no Awake/OnEnable; when the
/// outermost batch ends, every affected tree is brought up depth first in sibling order, so
/// each Awake can already find its siblings. Scene loads and Instantiate use one; so may
/// loaders of object templates. Requires a running Engine for its whole life.
class LifecycleBatch {
public:
    LifecycleBatch();
    ~LifecycleBatch();
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;
};

}  // namespace engine
