// The per-type registries behind FindObjectOfType and FindObjectsOfType: each looked-up type's
// live components, filed when attached (or when the type is first looked up) and taken out when
// freed.
#include <algorithm>
#include <atomic>

#include "engine/core/detail/EngineState.h"

namespace engine {
namespace detail {

std::size_t NewTypeKey() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::ptrdiff_t LearnCast(DynamicType& type, std::size_t key, TypeCast cast, Component& c) {
    if (key >= type.casts.size()) type.casts.resize(key + 1, kCastUnknown);
    void* target = cast(c);
    type.casts[key] = target == nullptr ? kCastNone : static_cast<char*>(target) - reinterpret_cast<char*>(&c);
    return type.casts[key];
}

DynamicType& EngineState::TypeOf(Component& c) {
    DynamicType* type = c.dynamicType_;
    if (type == nullptr) {
        type = &dynamicTypes[&typeid(c)];
        c.dynamicType_ = type;
    }
    // Registries made since this type was last looked at: is it one of theirs?
    for (; type->checked < registryKeys.size(); ++type->checked) {
        std::size_t key = registryKeys[type->checked];
        if (registries[key].cast(c) != nullptr) type->keys.push_back(key);
    }
    return *type;
}

void EngineState::Register(Component& c) {
    DynamicType& type = TypeOf(c);
    c.typeSlot_ = type.instances.size();
    type.instances.push_back(&c);
    for (std::size_t key : type.keys) registries[key].items.push_back({&c, registries[key].cast(c)});
}

void EngineState::Unregister(Component& c) {
    if (c.dynamicType_ == nullptr) return;
    auto& instances = c.dynamicType_->instances;
    if (c.typeSlot_ < instances.size() && instances[c.typeSlot_] == &c) {
        Component* last = instances.back();
        instances[c.typeSlot_] = last;
        last->typeSlot_ = c.typeSlot_;
        instances.pop_back();
    }
    for (std::size_t key : c.dynamicType_->keys) {
        auto& items = registries[key].items;
        auto it = std::find_if(items.begin(), items.end(), [&](const TypeMatch& m) { return m.component == &c; });
        if (it != items.end()) items.erase(it);
    }
    c.dynamicType_ = nullptr;
}

const std::vector<TypeMatch>& EngineState::Registered(std::size_t key, TypeCast cast) {
    if (key < registries.size() && registries[key].cast != nullptr) return registries[key].items;
    if (key >= registries.size()) registries.resize(key + 1);
    registries[key].cast = cast;
    registryKeys.push_back(key);
    // The first lookup of a type files what exists already, a dynamic type at a time (lookups
    // put their answers in frame order).
    for (auto& [info, type] : dynamicTypes) {
        if (type.instances.empty()) continue;
        const auto& keys = TypeOf(*type.instances.front()).keys;
        if (keys.empty() || keys.back() != key) continue;
        for (Component* c : type.instances) registries[key].items.push_back({c, cast(*c)});
    }
    return registries[key].items;
}

}  // namespace detail

const std::vector<detail::TypeMatch>& Engine::Registered(std::size_t key, detail::TypeCast cast) const {
    return state_->Registered(key, cast);
}

const detail::TypeMatch* Engine::FirstMatch(std::size_t key, detail::TypeCast cast, bool includeInactive) const {
    const detail::TypeMatch* first = nullptr;
    for (const detail::TypeMatch& match : state_->Registered(key, cast)) {
        if (!includeInactive && !match.component->GetGameObject().ActiveInHierarchy()) continue;
        if (first == nullptr || detail::EngineState::FrameOrderLess(*match.component, *first->component)) {
            first = &match;
        }
    }
    return first;
}

}  // namespace engine
