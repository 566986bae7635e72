// InGameBGM: switches the battle music to a round's track.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace plumvale {

class InGameBGM final : public engine::Component {
public:
    /// Loads the clip at `key` (blocking) and hands it to the music player, which replaces the
    /// track and fades it in. An address without a clip changes nothing (the loader logs it).
    void ChangeBGMClip(const std::string& key);
};

}  // namespace plumvale
