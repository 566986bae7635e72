// The battle presentation's component types as template and scene files hold them.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/media/Animator.h"

namespace plumvale {

/// A "json" data asset of type "AnimatorStates": an animator's states in the form of
/// engine::AnimatorTable (Animator.h). Animator components of templates take it as "states".
struct AnimatorStates {
    static constexpr const char* kAssetTypeName = "AnimatorStates";
    std::shared_ptr<const engine::AnimatorTable> table;
};
void from_json(const nlohmann::json& j, AnimatorStates& states);

/// Registers, with the component registry, the fighter piece and its parts, the popups and labels,
/// the status effects and icons, the effect objects, the basic-attack and skill roots and the side
/// spots, with the fields their files bind; and the engine's scene components those templates hold
/// (sprite, skeleton and particle renderers, sorting groups, animators, world texts, bone
/// followers, audio sources) and the game UI's particle controller and sprite grid, each unless
/// its type is registered already.
/// Also registers the "AnimatorStates" data asset. Call once before battle templates are read
/// (the battle scene's loader); calling it again is harmless.
void RegisterBattleViewComponentTypes();

}  // namespace plumvale
