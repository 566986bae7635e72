// UIPopup_StageDetail: a stage's detail on the village map: title, number, stamina cost,
// recommended and own power, rewards, enemies and map effects; the start through the stage party
// popup, and the sweep of a cleared stage.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/StageInfo.h"
#include "gamedata/tables/StageState.h"
#include "gamedata/tables/VillageDifficulty.h"
#include "lobby/MonsterMiniCardItem.h"
#include "lobby/PlayerSubscriptions.h"
#include "lobby/StageDetailItem.h"
#include "lobby/StageNode.h"
#include "lobby/UIPopup_QuickClear.h"
#include "lobby/UIPopup_StagePartySetting.h"
#include "lobby/UIPopup_SweepConfirm.h"
#include "protocol/Messages.h"
#include "ui/ButtonDirecting.h"
#include "ui/CanvasGroupControl.h"
#include "ui/SliderWithBtn.h"

namespace plumvale {

/// A fading popup of the lobby. It keeps a copy of the stage it shows, so a sweep's reply is
/// applied to it even when the village has changed meanwhile. Main thread only.
class UIPopup_StageDetail : public engine::Copyable<UIPopup_StageDetail, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "UIPopup_StageDetail";
    static constexpr const char* kOpenSound = "AudioFiles/UISounds/snd_button_down.wav";

    engine::Ref<ButtonDirecting> btn_quick;
    engine::Ref<ButtonDirecting> btn_start;
    engine::Ref<engine::Image> image_bg;
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::Text> text_stage;
    engine::Ref<engine::Text> text_requiredCombat;
    engine::Ref<engine::Text> text_userCombat;
    engine::Ref<engine::Text> text_requiredSP;
    engine::Ref<engine::Text> text_ticketCount;
    engine::Ref<engine::Text> text_characterInfo;
    engine::Ref<engine::Text> text_mapInfo;
    std::vector<engine::Ref<engine::Text>> text_mapEffects;
    std::vector<engine::Ref<MonsterMiniCardItem>> enemys;
    std::vector<engine::Ref<StageDetailItem>> rewards;
    /// The stage party popup; the scene's when the file leaves it out.
    engine::Ref<UIPopup_StagePartySetting> popup_partysetting;
    engine::Ref<SliderWithBtn> slider;
    /// Found below this popup, else in the scene, on first use.
    engine::Ref<UIPopup_QuickClear> uiPopup_QuickClear;
    engine::Ref<UIPopup_SweepConfirm> uiPopup_SweepConfirm;
    /// The sweep count chosen.
    int ticketQty = 0;
    engine::Ref<StageNode> stagenode;
    pt::PtStageType type = pt::StageNone;

    /// The stage shown (a copy of the node's) and the node's place and state at `Set`.
    StageDatas::StageInfo curdata;
    StageState state = StageState::None;
    VillageDifficulty diff = VillageDifficulty::None;
    int villageNumber = 0;
    int stageNumber = 0;

    /// Fills the popup with the node's stage and opens it.
    void Set(StageNode& node, pt::PtStageType stageType);
    /// The opening sound, the fade; a tutorial step playing before the tutorial is done is
    /// completed.
    void Open() override;
    /// The start button: the stage party popup, which opens this one again when it closes
    /// without a battle; this one closes.
    void OnClickPartySetting();
    /// The sweep button: the question on a cleared stage, else the notice that it is not cleared.
    void OnButtonQuickClear();
    /// The question's answer: the sweep request; its success takes the stamina and tickets and
    /// opens the result, whose closing closes this popup.
    void OnResult(bool yes);
    /// The owned sweep tickets, "N0".
    void Set_TicketCount();
    /// The slider's range 0 to min(stamina / cost, tickets) (0 for a cost of 0), at 0.
    void SetSlider();
    bool Cleared() const { return state == StageState::Clear; }

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override { subscriptions_.Clear(); }

private:
    void SetRewards();
    void SetEnemies();
    void SetMapEffects();
    UIPopup_StagePartySetting* PartySetting();
    UIPopup_QuickClear* QuickClear();
    UIPopup_SweepConfirm* SweepConfirm();

    PlayerSubscriptions subscriptions_;
};

}  // namespace plumvale
