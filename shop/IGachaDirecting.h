// What the shop asks of the character draw presentation of the scene.
#pragma once

#include <functional>
#include <vector>

#include "gamedata/definitions/CharacterInfo.h"

namespace plumvale {

/// The full-screen presentation of drawn characters (`UIPanel_GachaDirecting`). The shop finds the
/// component implementing it in the loaded scene by this type; a scene without one has no
/// presentation, and the shop then only logs the cards. Main thread only.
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
};

}  // namespace plumvale
