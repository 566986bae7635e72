// Village: one village of a stage map: its background, the path of stage nodes with their states
// and the avatar standing on the last stage chosen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "gamedata/tables/SD_VillageInfo.h"
#include "gamedata/tables/VillageDifficulty.h"
#include "lobby/StageNode.h"
#include "protocol/Messages.h"
#include "ui/LineDrawer.h"
#include "ui/SpineUI.h"

namespace plumvale {

class UIPopup_StageDetail;

/// Made from the row's template by the stage map (`UIPanel_StageSelection`), which lends it the
/// avatar and destroys the village before the next one is made. Main thread only.
class Village : public engine::Copyable<Village> {
public:
    static constexpr const char* kComponentName = "Village";
    /// Seconds after a layout at which the path animation starts.
    static constexpr float kAnimationDelay = 0.1f;

    pt::PtStageType type = pt::StageNone;
    /// The row shown; none before `Set`. Rows live with the static data.
    const SD_VillageInfo::RowData* curData = nullptr;
    int villageNum = 0;
    VillageDifficulty curDifficulty = VillageDifficulty::None;
    engine::Ref<engine::Image> image_bg;
    engine::SpritePtr normalBG;
    engine::SpritePtr hardBG;
    /// The selection mark drawn under the avatar.
    engine::Ref<engine::Image> image_stageSelect;
    engine::Ref<LineDrawer> lineDrawer;
    /// Every StageNode below the village in child order, collected on first use.
    std::vector<engine::Ref<StageNode>> stageNodes;
    /// Each node's anchored position as the template places it.
    std::vector<engine::Vector2> originPoints;
    /// The scroll content: child 0 of child 0 of child 0 of the village object.
    engine::Ref<engine::RectTransform> tfContents;
    /// The avatar lent by the stage map.
    engine::Ref<SpineUI> character;
    /// Found among the children on first use.
    engine::Ref<engine::ScrollRect> scrollrect;
    /// Found in the scene on first use.
    engine::Ref<UIPopup_StageDetail> popup_StageDetail;
    /// Whether the avatar stands on a node.
    bool characteron = false;
    /// Template authoring: per node, the index of its sprite in the lists.
    std::vector<int> normalIcons;
    std::vector<engine::SpritePtr> normalSprites;
    std::vector<int> hardIcons;
    std::vector<engine::SpritePtr> hardSprites;

    /// Shows `row` in `difficulty` with the avatar on node `posIndex` (-1: no avatar); nothing
    /// when both are already shown. The avatar becomes the content's last child.
    void Set(const SD_VillageInfo::RowData& row, VillageDifficulty difficulty, SpineUI* avatar, int posIndex);
    /// Lays the nodes out in `difficulty`, places the avatar and schedules the path animation.
    void SetDifficulty(VillageDifficulty difficulty, int posIndex);
    /// Records the nodes' template positions.
    void SetStageOriginPositions();
    /// A node's click: the stage detail, the stage remembered (the theme map only in the local
    /// setting "ThemeLastStageId"), the avatar moved onto it.
    void OnClickStage(StageNode& node);
    /// The same for the node at `index`, the avatar opaque at once and scrolled to.
    void ChangeStageByIndex(int index);
    /// The path drawn node after node; then the avatar fades in when it stands on one.
    void StartStageAnimation();
    /// Template authoring: the sprite lists' icons given to the nodes in order.
    void SetIconsNormal();
    void SetIconsToHard();

    const std::vector<engine::Ref<StageNode>>& Nodes();
    /// The node at `index` of the path; none outside it.
    StageNode* Node(int index);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void SetStages(const SD_VillageInfo::RowData& row);
    void SetCharacterPosition(int posIndex);
    void MoveCharacterTo(int index);
    void ScrollToCharacter();
    void FadeInCharacter();
    UIPopup_StageDetail* StageDetail();
    engine::RectTransform* Contents();

    engine::RoutineHandle path_;
    engine::InvokeId pendingAnimation_ = 0;
    bool nodesCollected_ = false;
};

}  // namespace plumvale
