// Whether a skeleton has a skin or an animation of a given name.
#pragma once

#include <string_view>

#include "engine/assets/SkeletonData.h"
#include "engine/media/SkeletonAnimation.h"

namespace plumvale {

class SpineExtenstions {
public:
    /// False without data.
    static bool CheckIfSkinExistsd(const engine::SkeletonData* data, std::string_view skinName);
    /// False without a state (one holding no data); otherwise whether the state's data has it.
    static bool CheckIfSkinExists(const engine::SkeletonAnimation* state, std::string_view skinName);
    static bool CheckIfAnimationExists(const engine::SkeletonAnimation* state, std::string_view animationName);
};

}  // namespace plumvale
