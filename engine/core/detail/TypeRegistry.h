// Internal: what Engine's typed lookups need of the per-type component registries and of the
// frame order of components.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace detail {

/// One registered component and the same object as the looked-up type.
struct TypeMatch {
    Component* component;
    void* target;
};

/// The looked-up type's view of `component`, or nullptr when it is not one.
using TypeCast = void* (*)(Component& component);

template <class T>
void* CastTo(Component& component) {
    return dynamic_cast<std::remove_cv_t<T>*>(&component);
}

/// A process-wide number for each looked-up type, given on its first lookup.
std::size_t NewTypeKey();

template <class T>
std::size_t TypeKeyOf() {
    static const std::size_t key = NewTypeKey();
    return key;
}

/// True when `a` comes before `b` in the frame loop's order: loaded scenes in load order, then
/// the DontDestroyOnLoad scene; within a scene depth first in sibling order; within an object in
/// attach order.
bool FrameOrderLess(const Component& a, const Component& b);

}  // namespace detail
}  // namespace engine
