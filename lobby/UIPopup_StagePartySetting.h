// UIPopup_StagePartySetting: the popup in which the player forms the party of one stage or maze
// battle and starts it: the party is kept as preset 0, the server gives the stage token and the
// battle loader takes the party, the stage, the token and the party cost.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "characters/PartySettingManager.h"
#include "characters/UIPopup_PartyPresetOption.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "gamedata/tables/StageInfo.h"
#include "gamedata/tables/VillageDifficulty.h"
#include "protocol/Messages.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// A fading popup of the lobby scene; a battle start changes the scene, which removes it. Without
/// a maze panel in the scene (`IMazePanel`), closing it after a maze day change is only logged.
/// Main thread only.
class UIPopup_StagePartySetting final : public engine::Copyable<UIPopup_StagePartySetting, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "UIPopup_StagePartySetting";
    using Callback = std::function<void()>;

    engine::Ref<PartySettingManager> partySettingMng;
    engine::Ref<UIPopup_PartyPresetOption> popup_preset;
    StageDatas::StageInfo data;
    /// `Adv` or `Theme` for a village stage; not used for the maze.
    pt::PtStageType type = pt::StageNone;
    /// `Normal` or `Hard` for a village stage; not used for the maze.
    VillageDifficulty diff = VillageDifficulty::None;
    /// Run when a village stage's popup closes without a battle; never for the maze.
    Callback onClose;
    bool maze = false;

    /// Opens for a village stage on the party of preset 0.
    void Set(const StageDatas::StageInfo& info, pt::PtStageType stageType, VillageDifficulty difficulty,
             Callback closed);
    /// Opens for a maze floor on the party of preset 0; `onClose` is kept and not used.
    void Set(const StageDatas::StageInfo& info);
    /// The back or close button: a village stage's `onClose`, the grid emptied, fade out.
    void Close() override;
    /// The preset button: the chosen preset's line-up replaces the selection.
    void OnButtonPreset();
    /// The start button.
    void BattleStart();

    void MessageNoParty();
    /// Sends the party as preset 0 (an empty label); a successful reply keeps it in the player
    /// state. The battle start does not wait for it.
    void SavePartySetting(const std::vector<std::string>& ids);
    /// Stops the music and starts the stage (or checks the maze day and starts the floor); a
    /// successful reply hands everything to the battle loader.
    void LoadInGame(const std::vector<std::string>& ids);

    void OnCloned(const engine::CloneMap& map) override;

private:
    void HandOver(const std::vector<std::string>& ids, const std::string& token);
};

}  // namespace plumvale
