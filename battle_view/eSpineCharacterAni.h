// eSpineCharacterAni: the named animations of a battle piece's skeleton.
#pragma once

#include <string_view>

namespace plumvale {

enum class eSpineCharacterAni { Attack = 0, Bind, Die, Groggy, Hit, Idle, Skill, SkillEnd, Spawn, Victory, None };

/// The animation's name in the skeleton data: the value's own name ("None" for None and for a
/// value out of range).
std::string_view AnimationName(eSpineCharacterAni ani);

}  // namespace plumvale
