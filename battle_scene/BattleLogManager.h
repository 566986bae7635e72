// BattleLogManager: the damage meter of the current round: one row per living piece of the
// player's side, ranked by the selected kind (dealt, taken, healed).
#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "battle/LogType.h"
#include "battle_scene/BattleLogNode.h"
#include "battle_scene/SidePanelTweener.h"
#include "battle_view/FighterReactions.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "ui/CanvasGroupControl.h"

namespace engine {
class LayoutGroup;
}  // namespace engine

namespace plumvale {

class BattleMode_Character;
class BattleMode_CharacterGroup;

/// A side panel of the battle scene, where the pieces' battle statistics go. The rows live for one
/// round; the selected tab is kept across rounds. Main thread only.
class BattleLogManager final : public engine::Copyable<BattleLogManager, CanvasGroupControl>, public IBattleStatistics {
public:
    // Set in the scene.
    engine::Ref<BattleLogNode> nodePrefab;

    /// The base open plus the side slide in.
    void Open() override;
    /// The base close plus the side slide out.
    void Close() override;

    /// Rebuilds the rows for the group's characters whose HP is above 0, in the group's order.
    void CreateNodes(const BattleMode_CharacterGroup& group);
    /// Destroys every row.
    void ClearList();
    /// Adds a reported amount to the character's row; a character without a row (an enemy, or
    /// one dead at round start) is ignored. Re-sorts and rescales every bar to the leader.
    void AddNodeValue(const BattleMode_Character& character, LogType type, int value) override;
    /// Selects tab `index` (a LogType); nothing when it is the selected one.
    void ChangeLogType(int index);
    /// Highest current value first; row i becomes the layout's i-th child with place i + 1.
    void SortNodes();

    const std::vector<engine::Ref<BattleLogNode>>& Nodes() const { return list_node; }
    LogType CurLogType() const { return curLogType; }

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void UpdateAll();

    engine::Ref<SidePanelTweener> panelTweener;
    engine::Ref<engine::LayoutGroup> nodeLayout;
    std::array<engine::Ref<engine::GameObject>, 3> LogTabs{};
    std::vector<engine::Ref<BattleLogNode>> list_node;
    std::unordered_map<const BattleMode_Character*, engine::Ref<BattleLogNode>> dic_node;
    LogType curLogType = LogType::Deal;
};

}  // namespace plumvale
