// Item_Reward: an older reward cell (a picture and a count) kept beside the reward popup.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace plumvale {

/// No screen of the game sets one; its parts are the first image and the first text under it.
class Item_Reward final : public engine::Component {
public:
    engine::Ref<engine::Image> image_reward;
    engine::Ref<engine::Text> text_count;

    /// On: the count text becomes `count` (`reward` is not shown). Off: the cell's object is
    /// deactivated.
    void Set(bool on, const std::string& reward, const std::string& count);
    /// The first image under the object (itself included), looked up on first use.
    engine::Image* img_reward();
    /// The first text under the object (itself included), looked up on first use.
    engine::Text* t_count();
};

}  // namespace plumvale
