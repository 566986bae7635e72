// UIPanel_StageSelection: the stage map: one village at a time of the adventure map (normal and
// hard) or the theme map, the arrows between villages, the difficulty buttons, the avatar and the
// stamina bar.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/SD_VillageInfo.h"
#include "gamedata/tables/VillageDifficulty.h"
#include "lobby/StageSelectingButtonDirecting.h"
#include "lobby/StaminaProgressbar.h"
#include "lobby/Village.h"
#include "protocol/Messages.h"
#include "ui/ImageChangeButton.h"
#include "ui/SpineUI.h"
#include "ui/UIPanel.h"

namespace plumvale {

/// A panel of the lobby. Exactly one village object exists while it shows one; the avatar is the
/// panel's own and is only lent to the village, so destroying a village never destroys it.
/// Main thread only.
class UIPanel_StageSelection final : public engine::Copyable<UIPanel_StageSelection, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_StageSelection";
    /// Where the lobby's adventure button is looked up when the file leaves `btn_adventure` out.
    static constexpr const char* kAdventureButton = "Button_Adventure";

    pt::PtStageType type = pt::Adv;
    engine::Ref<Village> curVillage;
    std::string curVillageKey;
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::GameObject> villageParent;
    VillageDifficulty difficulty = VillageDifficulty::Normal;
    engine::Ref<engine::GameObject> obj_buttons;
    engine::Ref<engine::GameObject> btn_left;
    engine::Ref<engine::GameObject> btn_right;
    /// The lobby's adventure button, which opens the adventure map.
    engine::Ref<engine::Button> btn_adventure;
    engine::Ref<engine::RectTransform> rt_titlebg;
    float titlebg_size = 175.0f;
    float titlebg_sizetheme = 84.0f;
    /// The avatar.
    engine::Ref<SpineUI> character;
    engine::Ref<StaminaProgressbar> spProgress;
    engine::Ref<ImageChangeButton> hardbtn;
    engine::Ref<ImageChangeButton> normalbtn;
    /// The entry animation on the same object, found on first use.
    engine::Ref<StageSelectingButtonDirecting> btndirecting;

    /// The adventure button: `Set(Adv, false, none)`.
    void OnClickAdventure();
    /// Opens the map of `stageType` on the village of its last stage chosen (village 1 when there
    /// is none), at once or with the fade. `onLoadComplete` is not used.
    void Set(pt::PtStageType stageType, bool openImmediately, std::function<void()> onLoadComplete);
    void ImmediateltyOpen() override;
    void Open() override;
    /// Destroys the village (the avatar taken back first) and releases its template, then closes.
    void Close() override;
    void OnButtonNormalMode();
    void OnButtonHardMode();
    /// The arrows: the village `value` steps away, within the map.
    void OnButtonChangeVillage(int value);
    /// The village `nextcount` steps away when the map has it; otherwise nothing.
    void NextVillage(int nextcount, std::function<void()> onLoadComplete);
    Village* Get_CurVillage() const { return curVillage.Get(); }
    /// Where the avatar stands on `row` for the map's type and `difficulty`: a node index, or -1
    /// for none.
    int Get_CharacterIndex(const SD_VillageInfo::RowData& row) const;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InstanciateVillage(const SD_VillageInfo::RowData& row);
    void DestroyVillage();
    void TakeBackCharacter();
    void SetDifficulty(VillageDifficulty value);
    void UpdateDifficultyButtons();
    void UpdateArrows(int number);
    void LoadCharacter();
    StageSelectingButtonDirecting* Directing();
    int NormalIndex(const SD_VillageInfo::RowData& row) const;
    int HardIndex(const SD_VillageInfo::RowData& row) const;

    bool directingBuilt_ = false;
};

}  // namespace plumvale
