// UIPanel_Maze: the maze panel: the running floor's map with its monsters, the floor title, the
// rewards, the powers, the monster detail, Ready (the floor as a one-round battle through the
// party popup) and give up.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/SD_MazeStageInfo.h"
#include "gamedata/tables/StageInfo.h"
#include "lobby/IMazePanel.h"
#include "lobby/MazeDirecting.h"
#include "lobby/MazeLineUp.h"
#include "lobby/MazeMap.h"
#include "lobby/Panel_MazeCharacterDetail.h"
#include "ui/ItemIcon.h"
#include "ui/UIPanel.h"

namespace plumvale {

class CharacterSettingData;
class Lobby;
class UIPopup_StagePartySetting;

/// A lobby panel on the panel stack (back closes it); the maze entrance opens it (`Set`). The
/// floor shown is the maze record's running floor, or 1 without one. Main thread only.
class UIPanel_Maze final : public engine::Copyable<UIPanel_Maze, UIPanel>, public IMazePanel {
public:
    static constexpr const char* kComponentName = "UIPanel_Maze";
    static constexpr const char* kTutorialKey = "Key_Maze";
    /// The folder of the map templates; the line-up's `mapId` names the template.
    static constexpr const char* kMapFolder = "GUI/Prefabs/Maze/";

    /// The monster click areas, one per spawn point; area i's button calls OnClickMonster(i).
    std::vector<engine::Ref<engine::RectTransform>> recttransforms;
    /// The areas' buttons, collected on first use.
    std::vector<engine::Ref<engine::Button>> buttons;
    /// The rectangle the areas are placed in.
    engine::Ref<engine::RectTransform> rt;
    engine::SpritePtr sprite_hiddenReward;
    engine::Ref<engine::Text> text_usercombat;
    engine::Ref<engine::Text> text_requiredcombat;
    engine::Ref<engine::Text> text_mazelevel;
    /// Every goods icon among the panel's children, collected when the panel is created.
    std::vector<engine::Ref<ItemIcon>> rewards;
    engine::Ref<engine::GameObject> mapSpawnSpot;
    engine::Ref<Panel_MazeCharacterDetail> detail;
    engine::Ref<MazeDirecting> mazedirecting;

    /// One record per monster of the line-up, base values, in line-up order.
    std::vector<std::shared_ptr<CharacterSettingData>> datas;
    MazeLineUp lineup;
    engine::Ref<MazeMap> curMap;
    /// The floor's row; none when the floor has no row.
    const SD_MazeStageInfo::RowData* curData = nullptr;

    /// The scene's lobby and party popup, found on first use.
    Lobby* lob();
    UIPopup_StagePartySetting* popup_partySetting();

    /// Shows the floor of `lineup` on its map and opens the panel; the lobby closes and the
    /// "Key_Maze" tutorial is asked to start. A map id of another form than "MazeMap<n>", a map
    /// that does not load, or a monster without a definition leaves the floor unshown (logged).
    void Set(const MazeLineUp& lineup) override;
    /// The detail of monster `index`; nothing for an index outside the standing monsters.
    void OnClickMonster(int index);
    /// The floor's battle in the party popup.
    void OnClickReady();
    /// Asks, then gives the run up; on success the floor is cleared and the panel closes.
    void OnClickGiveUp();
    /// The lobby opens, the map goes, the panel closes.
    void Close() override;
    /// The floor's battle: its id, power and reward, the map's battle map, one round of the
    /// line-up at its cells; no stamina.
    StageDatas::StageInfo MakeStageInfo() const;

    /// The running floor, or 1 without a run.
    static int CurrentFloor();
    /// Whether `mapId` names a map template: "MazeMap" and a number of one to three digits.
    static bool IsMapId(std::string_view mapId);
    /// Shows click areas 0 to `count` - 1 over their spawn points, hides the others.
    void SetMonsterClickObect(int count);
    void SetRewards();
    void SetCombat();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void DestroyMap();
    engine::Ref<Lobby> lob_;
    engine::Ref<UIPopup_StagePartySetting> popup_;
    engine::Ref<engine::GameObject> mapObject_;
};

}  // namespace plumvale
