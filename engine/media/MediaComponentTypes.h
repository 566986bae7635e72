// The media stand-ins' component types as template and scene files hold them: names and fields.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/media/Animator.h"

namespace engine {

/// A "json" data asset of type "AnimatorStates": an animator's states in the form of
/// AnimatorTable (Animator.h). Animator components of templates take it as "states".
struct AnimatorStates {
    static constexpr const char* kAssetTypeName = "AnimatorStates";
    std::shared_ptr<const AnimatorTable> table;
};
void from_json(const nlohmann::json& j, AnimatorStates& states);

/// Registers the media components (engine/media) with the component registry, with the fields
/// files bind: renderers and sorting groups, the UI and scene skeletons, particle systems,
/// animators, audio sources, bone followers and video players; and the "AnimatorStates" data
/// asset. Call before files holding them are read (the game libraries' registrations call it);
/// calling it again does nothing.
///
/// Both skeletons take "skin" and "animation" before "skeleton" (the data asset), which builds
/// the state with them, and "clock" (0 game time, 1 real time, 2 skill time); the UI skeleton is a
/// graphic with "color", "raycastTarget" and "material", and its colour becomes the loaded
/// skeleton's tint.
void RegisterMediaComponentTypes();

}  // namespace engine
