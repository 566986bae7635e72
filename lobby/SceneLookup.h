// The lobby screens' lookups of the parts their files cannot name: another template's popup or
// one of the scene's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace plumvale::lobby {

/// `kept` while it lives; else the first T below `owner` (inactive ones included), else the
/// first of the loaded scenes, which is then kept. None when there is none.
template <class T>
T* FindBelowOrInScene(engine::Ref<T>& kept, const engine::Component& owner) {
    if (T* alive = kept.Get()) return alive;
    T* found = owner.GetGameObject().template GetComponentInChildren<T>(true);
    if (found == nullptr) found = engine::Engine::Current().FindObjectOfType<T>(true);
    if (found != nullptr) kept = found;
    return found;
}

/// The same without looking below an owner.
template <class T>
T* FindInScene(engine::Ref<T>& kept) {
    if (T* alive = kept.Get()) return alive;
    T* found = engine::Engine::Current().FindObjectOfType<T>(true);
    if (found != nullptr) kept = found;
    return found;
}

}  // namespace plumvale::lobby
