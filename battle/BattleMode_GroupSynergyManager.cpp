// The synergy manager's queue and hooks. Membership and triggers are routed to the job
// synergies once they are in place; until then the hooks change nothing.
#include "battle/BattleMode_GroupSynergyManager.h"

#include "battle/BattleMode_ActiveSkillAction.h"
#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"

namespace plumvale {

BattleMode_GroupSynergyManager::BattleMode_GroupSynergyManager(BattleMode_CharacterGroup& _group,
                                                               std::array<VisualRef<ISynergyVisual>, 6> _visuals)
    : myGroup(_group), visuals(std::move(_visuals)) {}

void BattleMode_GroupSynergyManager::AddJobCharacter(const UnitPtr&) {}

void BattleMode_GroupSynergyManager::RemoveJobCharacter(const UnitPtr&) {}

void BattleMode_GroupSynergyManager::UpdateSynergyCondition(JobType, const UnitPtr&, const UnitPtr&) {}

void BattleMode_GroupSynergyManager::UpdateSynergyCondition(JobType, float) {}

void BattleMode_GroupSynergyManager::UpdateSynergyCondition(JobType,
                                                            const std::shared_ptr<BattleMode_ActiveSkillAction>&) {}

void BattleMode_GroupSynergyManager::UpdateSynergyCondition(const UnitPtr&) {}

void BattleMode_GroupSynergyManager::OnGroupCharacterDead(BattleMode_Character&) {}

void BattleMode_GroupSynergyManager::AddActionEvent(ActionEvent info) { actionQueue.push_back(std::move(info)); }

float BattleMode_GroupSynergyManager::ExecuteAction() {
    if (actionQueue.empty()) return 0.0f;
    ActionEvent event = std::move(actionQueue.front());
    actionQueue.pop_front();
    const int job = static_cast<int>(event.job);
    if (job < 0 || job >= static_cast<int>(visuals.size())) return 0.0f;
    auto visual = visuals[static_cast<std::size_t>(job)].Lock();
    return visual ? visual->ShowActionEffect(event.condition, event.action) : 0.0f;
}

void BattleMode_GroupSynergyManager::OnLoopStart() {}

void BattleMode_GroupSynergyManager::OnLoopEnd() {}

void BattleMode_GroupSynergyManager::ClearAll() { actionQueue.clear(); }

int BattleMode_GroupSynergyManager::GetJobStep(JobType) const { return 0; }

}  // namespace plumvale
