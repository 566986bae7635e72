// What the shop and the character gacha ask of the character draw presentation of the scene.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gamedata/definitions/CharacterInfo.h"

namespace plumvale {

/// The full-screen presentation of drawn characters (`UIPanel_GachaDirecting`). The shop and the
/// character gacha find the component implementing it in the loaded scene by this type; a scene
/// without one has no presentation, and they then only log the cards. Main thread only.
class IGachaDirecting {
public:
    virtual ~IGachaDirecting() = default;

    /// Plays the presentation of `infos` in draw order, `own` holding one "already owned" flag per
    /// card. `onOneMore` (may be empty) is the one-more button's action; `onCompleted` runs once
    /// when the presentation closes.
    virtual void Set(std::vector<const CharacterDatas::CharacterInfo*> infos, std::vector<bool> own,
                     std::function<void()> onOneMore, std::function<void()> onCompleted) = 0;
    /// Shows or hides the one-more button.
    virtual void SetActiveOneMoreButton(bool on) = 0;
    /// The price on the one-more button, with thousands separators.
    virtual void SetOnMoreQty(std::int64_t qty) = 0;
};

}  // namespace plumvale
