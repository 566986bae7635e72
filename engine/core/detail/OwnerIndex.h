// Internal: items (routines, delayed calls) grouped by the component that owns them, so that
// stopping one owner's items costs what that owner has, not what the engine has.
#pragma once

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine::detail {

/// Keyed by the owner's liveness token. Every item keeps that token alive itself, so a key
/// cannot be reused by a later owner while any item is filed under it.
template <class T>
class OwnerIndex {
public:
    using List = std::vector<std::shared_ptr<T>>;

    void Add(const Liveness* owner, std::shared_ptr<T> item) { map_[owner].push_back(std::move(item)); }

    /// The items filed under `owner` (empty when none). Add and Prune invalidate it: copy it
    /// before doing anything that may file or drop items.
    const List& Of(const Liveness* owner) const {
        static const List kNone;
        auto it = map_.find(owner);
        return it != map_.end() ? it->second : kNone;
    }

    /// Drops the items of `owners` for which `drop(item)` holds (`owners` is sorted in place).
    template <class Pred>
    void Prune(std::vector<const Liveness*>& owners, Pred drop) {
        std::sort(owners.begin(), owners.end());
        owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
        for (const Liveness* owner : owners) {
            auto it = map_.find(owner);
            if (it == map_.end()) continue;
            std::erase_if(it->second, [&](const std::shared_ptr<T>& item) { return drop(*item); });
            if (it->second.empty()) map_.erase(it);
        }
    }

    void Clear() { map_.clear(); }

private:
    std::unordered_map<const Liveness*, List> map_;
};

}  // namespace engine::detail
