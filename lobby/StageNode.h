// StageNode: one stage icon on a village map: its label, its state badge and the stages it stands
// for in the two difficulties.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/StageData.h"
#include "gamedata/tables/StageState.h"
#include "gamedata/tables/VillageDifficulty.h"

namespace plumvale {

/// Its stage assets and sprites are set in its village's template. Main thread only.
class StageNode : public engine::Copyable<StageNode> {
public:
    static constexpr const char* kComponentName = "StageNode";
    using Callback = std::function<void(StageNode&)>;

    engine::Ref<engine::Image> image_icon;
    engine::Ref<engine::Image> image_state;
    engine::SpritePtr sprite_clear;
    engine::SpritePtr normalIcon;
    engine::SpritePtr hardIcon;
    engine::Ref<engine::Text> text_stage;
    int n_village = 0;
    /// Position in the village's path, from 1.
    int n_stage = 0;
    /// Material id of a locked icon.
    std::string grayscale;
    /// The stage of the difficulty shown; none while the node has no stage of it.
    const StageDatas::StageInfo* curdata = nullptr;
    Callback action;
    std::shared_ptr<StageData> normalData;
    /// None for a position past the village's hard stages.
    std::shared_ptr<StageData> hardData;
    StageState state = StageState::None;
    VillageDifficulty diff = VillageDifficulty::None;

    /// The label "{village}-{stage}", the click callback, then `SetDifficulty`.
    void Set(int village, int stage, VillageDifficulty difficulty, Callback callback);
    /// Normal takes the normal stage and icon, any other value the hard ones (the icon at its
    /// native size). False, with the node hidden and a log line, when it has no stage of that
    /// difficulty.
    bool SetDifficulty(VillageDifficulty difficulty);
    /// Lock greys the icon and clears the badge, Open clears the badge, Clear shows the cleared
    /// badge; the badge is sized to its sprite.
    void SetState(StageState value);
    /// The icon's button: the callback, unless the state is None or Lock.
    void OnClickIcon();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
