// engine::ObjectPools: reuse of instances of a template (a scene object or a template asset)
// instead of making and destroying them; per engine.
#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class GameObject;
class ObjectTemplate;

/// One pool per template. An instance taken is active; returned, it is made inactive and kept
/// for the next Take of the same template. Instances destroyed elsewhere simply drop out.
class ObjectPools {
public:
    /// An inactive instance of `original` made active under `parent`, or a new copy when the
    /// pool has none.
    static GameObject& Take(const GameObject& original, GameObject* parent = nullptr);
    /// The same for a template asset; the pool keeps the template loaded while it exists.
    static GameObject& Take(const std::shared_ptr<const ObjectTemplate>& original, GameObject* parent = nullptr);
    /// Makes `instance` inactive and keeps it for reuse. False (instance untouched) when no pool
    /// gave it out or it is already returned.
    static bool Return(GameObject& instance);
    /// Destroys the inactive instances of `original`'s pool; instances in use stay in use and
    /// may still be returned.
    static void Clear(const GameObject& original);
    static void Clear(const std::shared_ptr<const ObjectTemplate>& original);
    /// Clear for every pool.
    static void ClearAll();
    /// Instances of `original` waiting in its pool.
    static std::size_t InactiveCount(const GameObject& original);
    static std::size_t InactiveCount(const std::shared_ptr<const ObjectTemplate>& original);
};

}  // namespace engine
