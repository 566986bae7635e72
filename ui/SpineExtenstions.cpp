// Skin and animation look-ups on skeletons.
#include "ui/SpineExtenstions.h"

namespace plumvale {

// Answers whether a skeleton has a given skin or animation, treating a null skeleton or null data
// as no.
bool SpineExtenstions::CheckIfSkinExistsd(const engine::SkeletonData* data, std::string_view skinName) {
    return data != nullptr && data->HasSkin(skinName);
}

bool SpineExtenstions::CheckIfSkinExists(const engine::SkeletonAnimation* state, std::string_view skinName) {
    // Null data needs no check here because CheckIfSkinExistsd returns false for it.
    return state != nullptr && CheckIfSkinExistsd(state->Data().get(), skinName);
}

bool SpineExtenstions::CheckIfAnimationExists(const engine::SkeletonAnimation* state, std::string_view animationName) {
    return state != nullptr && state->Data() != nullptr && state->Data()->FindAnimation(animationName) != nullptr;
}

}  // namespace plumvale
