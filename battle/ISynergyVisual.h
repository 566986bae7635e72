// ISynergyVisual: the presentation of one class synergy (one per job; both sides share a set).
#pragma once

#include <memory>
#include <vector>

namespace plumvale {

class BattleMode_ActiveSynergyAction;
class BattleMode_Character;
class SynergyCondition;

/// Called on the main thread by the synergies and the battle loop. Condition arguments may be
/// null.
class ISynergyVisual {
public:
    virtual ~ISynergyVisual() = default;

    virtual void OnLoopStart(const std::shared_ptr<SynergyCondition>& condition) = 0;
    virtual void OnLoopEnd(const std::shared_ptr<SynergyCondition>& condition) = 0;
    /// The synergy's trigger state changed.
    virtual void SendCondition(const std::shared_ptr<SynergyCondition>& condition) = 0;
    virtual void OnCharacterDead(BattleMode_Character& character) = 0;
    /// Plays a queued synergy cast; the visual applies it with `action->ProcessAction()` once,
    /// when its effect lands. Returns the scaled seconds the battle loop pauses (0: none).
    virtual float ShowActionEffect(const std::shared_ptr<SynergyCondition>& condition,
                                   const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) = 0;
    /// After every membership change: the counted members and the step.
    virtual void ShowAuraEffects(const std::vector<std::shared_ptr<BattleMode_Character>>& effectedCharacters,
                                 int step) = 0;
    /// Left side only: the step changed.
    virtual void ShowSpawnEffects(const std::vector<std::shared_ptr<BattleMode_Character>>& effectedCharacters,
                                  int step) = 0;
    /// Left side only: a unit joined, the step stayed and the unit is counted.
    virtual void ShowSpawnEffects(BattleMode_Character& character, int step) = 0;
};

}  // namespace plumvale
