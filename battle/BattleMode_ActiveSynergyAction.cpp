// The synergy cast: effects per target, landed whole with one shield check per target.
#include "battle/BattleMode_ActiveSynergyAction.h"

#include <algorithm>

#include "battle/BattleMode_Character.h"

namespace plumvale {

// Effects are grouped by target as they are added, and ProcessAction then lands them at ratio 1
// after a single shield check per living unit. Landing empties a target's list, so a second call
// finds nothing left to apply there. Reserve sizes only the lists created after it, so it helps
// only when called before AddAction.
void BattleMode_ActiveSynergyAction::AddAction(std::shared_ptr<ActiveSkillAbilityAction> action) {
    if (action == nullptr) return;
    UnitPtr target = action->Target();
    if (target == nullptr) return;
    auto it = std::find_if(targetActions.begin(), targetActions.end(),
                           [&](const auto& entry) { return entry.first == target; });
    if (it == targetActions.end()) {
        EffectList effects;
        effects.reserve(effectsPerTarget_);
        effects.push_back(std::move(action));
        targetActions.emplace_back(std::move(target), std::move(effects));
    } else {
        it->second.push_back(std::move(action));
    }
}

void BattleMode_ActiveSynergyAction::Reserve(std::size_t targets, std::size_t effects) {
    targetActions.reserve(targets);
    effectsPerTarget_ = effects > 0 ? effects : 1;
}

void BattleMode_ActiveSynergyAction::ProcessAction() {
    for (std::size_t i = 0; i < targetActions.size(); ++i) {
        UnitPtr target = targetActions[i].first;
        // Tested when the target's turn comes, so a unit killed by an earlier target's effects in
        // this same cast is skipped.
        if (target == nullptr || !target->IsAlive()) continue;
        if (target->CheckShield(true)) {
            if (SimulationLog* log = target->Log()) {
                log->AddSkillProcLog(SimulationLog::LogType::ShieldActive, *target,
                                     {EnumAbilityType::Special_Shield, nullptr, "방어막 활성(시너지)"});
            }
            continue;
        }
        // The list is moved out before any effect runs, so code reached from an effect cannot land
        // it twice or disturb the loop by changing `targetActions`.
        const EffectList effects = std::move(targetActions[i].second);
        targetActions[i].second.clear();
        for (const auto& effect : effects) effect->ProcessingAction(1.0f);
    }
}

}  // namespace plumvale
