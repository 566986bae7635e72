// Repointing the Refs that Instantiate copied: the noted list and the lookup of a target's copy.
#include "engine/core/detail/CopiedRefs.h"

#include <typeinfo>
#include <utility>

#include "engine/core/CloneMap.h"

namespace engine::detail {

void NoteCopiedRef(void* ref, RepointRef repoint) noexcept { copiedRefs->Note(ref, repoint); }

void ForgetCopiedRef(const void* ref) noexcept { copiedRefs->Forget(ref); }

Object* CopyOf(const CloneMap& map, const Liveness* life, const void* target, void** copiedTarget) {
    const CloneMap::Pair* pair = map.FindPair(life);
    if (pair == nullptr) return nullptr;
    const Object& source = *pair->source;
    Object& copy = *pair->copy;
    // A Clone that made another type (a derived type without its own) keeps the original.
    if (typeid(source) != typeid(copy)) return nullptr;
    const auto* sourceStart = static_cast<const char*>(dynamic_cast<const void*>(&source));
    auto* copyStart = static_cast<char*>(dynamic_cast<void*>(&copy));
    *copiedTarget = copyStart + (static_cast<const char*>(target) - sourceStart);
    return &copy;
}

void CopiedRefs::Repoint(const CloneMap& map) {
    auto refs = std::exchange(refs_, {});
    Uninstall();
    for (const auto& [ref, repoint] : refs) repoint(ref, map);
}

}  // namespace engine::detail
