// FindChildDeep: the first object of a name below a root (depth first, inactive ones included).
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

namespace plumvale {

/// The root itself is not matched; null when no descendant has the name.
inline engine::GameObject* FindChildDeep(const engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = nullptr;
    for (engine::GameObject* child : root.Children()) {
        child->VisitSubtree([&](const engine::GameObject& object) {
            if (object.Name() == name) found = const_cast<engine::GameObject*>(&object);
            return found == nullptr;
        });
        if (found != nullptr) break;
    }
    return found;
}

/// The component T on that object, or null.
template <class T>
T* FindChildComponent(const engine::GameObject& root, std::string_view name) {
    engine::GameObject* object = FindChildDeep(root, name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace plumvale
