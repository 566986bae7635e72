// UIPanel_Achievement: the achievement panel: one tab per category over the list of the open tab,
// refreshed from the server at each opening.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "protocol/Messages.h"
#include "shop/AchievementSlot_Manager.h"
#include "shop/AchievementToggle.h"
#include "ui/MovingPanel.h"
#include "ui/UIPanel.h"

namespace plumvale {

/// A stack panel. Its tabs are computed at once when it opens, and again once the player
/// state's game section (`PtUserSel` 64) has come back. Main thread only.
class UIPanel_Achievement : public engine::Copyable<UIPanel_Achievement, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_Achievement";
    /// The game section of the player state: counters and claimed achievements.
    static constexpr std::int32_t kGameMeta = 64;

    /// The tabs; the first one opens first.
    std::vector<engine::Ref<AchievementToggle>> toggles;
    /// The list; the scene's one (found by type on first use) when left empty.
    engine::Ref<AchievementSlot_Manager> achievementSlot_Manager;
    /// The sliding parts among the children, found once.
    std::vector<engine::Ref<MovingPanel>> movingPanel;

    /// The stack open, the sliding parts in, the state request, every tab computed, the first tab
    /// on and shown.
    void Open() override;
    /// The list's rows destroyed, then the stack close.
    void Close() override;
    /// The state reply: applied, then every tab computed again and the open one shown again.
    void Resp_UserInfo(const pt::PtUserResp& reply);

    AchievementSlot_Manager* SlotManager();

private:
    void ComputeTabs();
    bool movingFound_ = false;
};

}  // namespace plumvale
