// NamedChild: the HUD's parts found by object name anywhere below a root (the root included).
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

namespace plumvale {

/// The first object named `name` in the root's subtree (depth first, inactive ones included), or
/// null.
inline engine::GameObject* FindNamedObject(const engine::GameObject& root, std::string_view name) {
    const engine::GameObject* found = nullptr;
    root.VisitSubtree([&](const engine::GameObject& o) {
        if (o.Name() == name) found = &o;
        return found == nullptr;
    });
    return const_cast<engine::GameObject*>(found);
}

/// The T on the first object named `name` that has one, or null.
template <class T>
T* FindNamed(const engine::GameObject& root, std::string_view name) {
    T* found = nullptr;
    root.VisitSubtree([&](const engine::GameObject& o) {
        if (o.Name() == name) found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

}  // namespace plumvale
