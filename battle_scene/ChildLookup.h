// Finding a panel's parts among its descendants by object name.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

namespace plumvale {

/// The first descendant of `root` (depth first, in sibling order; inactive ones included) named
/// `name`; none when there is none.
inline engine::GameObject* FindDescendant(const engine::GameObject& root, std::string_view name) {
    for (engine::GameObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

/// The T on the descendant named `name`; none when either is missing.
template <class T>
T* FindDescendantComponent(const engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = FindDescendant(root, name);
    return found == nullptr ? nullptr : found->GetComponent<T>();
}

}  // namespace plumvale
