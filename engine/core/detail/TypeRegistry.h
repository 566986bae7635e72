// Internal: what Engine's typed lookups need of the per-type component registries and of the
// frame order of components.
#pragma once

#include <cstddef>
#include <cstdint>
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

/// What the engine knows of one dynamic component type (per engine): the registries it is filed
/// in, among the first `checked` made, and its casts to the types looked up on it.
struct DynamicType {
    std::size_t checked = 0;
    std::vector<std::size_t> keys;
    /// Its live components, in no order: a registry made late files these instead of walking
    /// the scenes.
    std::vector<Component*> instances;
    /// Whether the type keeps the base Start, Update or LateUpdate (learnt from its first
    /// instance that ran one): its components skip those passes from then on.
    bool keepsBaseStart = false;
    bool keepsBaseUpdate = false;
    bool keepsBaseLateUpdate = false;
    /// By type key: where that type's part of such a component sits from its Component part, or
    /// one of the two marks below.
    std::vector<std::ptrdiff_t> casts;
};

inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastNone = PTRDIFF_MIN + 1;

/// Casts `component` (whose dynamic type is `type`) with `cast` and keeps the result under `key`.
std::ptrdiff_t LearnCast(DynamicType& type, std::size_t key, TypeCast cast, Component& component);

/// True when `a` comes before `b` in the frame loop's order: loaded scenes in load order, then
/// the DontDestroyOnLoad scene; within a scene depth first in sibling order; within an object in
/// attach order.
bool FrameOrderLess(const Component& a, const Component& b);

}  // namespace detail
}  // namespace engine
