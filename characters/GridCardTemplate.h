// The card template a grid of the character screens makes its cards from.
#pragma once

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingView.h"

namespace plumvale {

/// When `grid` holds no template named `name`, a copy of `prefab` becomes it: inactive, under the
/// grid. Nothing without a prefab.
inline void EnsureGridTemplate(engine::RecyclingView& grid, const engine::ObjectTemplate* prefab, const char* name) {
    if (prefab == nullptr || grid.FindTemplate(name) != nullptr) return;
    engine::GameObject& card = prefab->Instantiate(&grid.GetGameObject());
    card.SetName(name);
    card.SetActive(false);
    grid.templates.push_back(engine::ItemTemplate{engine::Ref<engine::GameObject>(card), 0.0f});
}

}  // namespace plumvale
