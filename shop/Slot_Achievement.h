// Slot_Achievement: one row of the achievement list: tag, description, progress bar, rewards and
// the claim button; and the claim request the rows and the receive all button share.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/AchievementData.h"
#include "ui/FadeGroup.h"
#include "ui/ItemIcon.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale {

/// Sends `Req_Achievement` with `ids` (overlay and standard alert); on code 0, in order: the
/// rewards summed and credited, `popup` showing the sum, the ids claimed in the player state,
/// then `onReceive`. A refusal changes nothing. `popup` and `onReceive` may be empty.
void ClaimAchievements(std::vector<std::string> ids, engine::Ref<UIPopup_Reward> popup,
                       std::function<void()> onReceive);

/// A row of the recycling list, set anew for each index it shows. Main thread only.
class Slot_Achievement : public engine::Copyable<Slot_Achievement> {
public:
    static constexpr const char* kComponentName = "Slot_Achievement";

    engine::Ref<engine::GameObject> obj_receive;
    engine::Ref<engine::GameObject> obj_processing;
    std::vector<engine::Ref<ItemIcon>> images_rewards;
    engine::Ref<engine::Text> txt_tag;
    engine::Ref<engine::Text> txt_desc;
    engine::Ref<engine::Text> txt_progress;
    engine::Ref<engine::Image> img_progress;
    engine::Ref<engine::Image> img_typecolor;
    /// The six tag colours.
    std::vector<engine::Color> colors;
    std::function<void()> onReceive;
    /// Added to the row on first use.
    engine::Ref<FadeGroup> fadegroup;
    std::optional<AchievementData> data;
    /// The reward popup; the scene's first one when left empty.
    engine::Ref<UIPopup_Reward> uiPopup_AchievementReward;

    /// The colour index of a tag term: the adventure, character, gacha, player level, profile and
    /// stamina tags 0 to 5; any other 4.
    static int ColorIndex(std::string_view tagTerm);

    /// Shows `entry`: rewards in the goods order over the icons, tag, description, "<progress>/<goal>",
    /// the bar's fill, the tag colour, and the claim button when it is reached (else the
    /// in-progress mark); visible at once or transparent, as asked.
    void Set(const AchievementData& entry, std::function<void()> callback, bool visible);
    void SetColor(std::string_view tagTerm);
    /// The claim button's interactable state.
    void SetInteractable(bool on);
    /// Fades the row in over `time` seconds after `delay` (scaled clock).
    void PlayFadeIn(float time, float delay);
    /// Claims this row's achievement alone.
    void OnButtonReceive();

    FadeGroup* Fade();
    UIPopup_Reward* RewardPopup();
};

}  // namespace plumvale
