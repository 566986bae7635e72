// IBattleModeVisual: how a combatant reports every visible change and hands over its actions.
#pragma once

#include <memory>

#include "battle/BattleEnums.h"
#include "battle/LogType.h"

namespace plumvale {

class BattleMode_ActiveSkillAction;
class BattleMode_BasicAttack;
class BattleMode_Character;

/// The presentation of one unit. It may show anything, but changes the battle only by landing
/// the actions it is given (`ProcessingAction`). All calls come on the main thread, from the
/// battle loop or from landings. The state-change calls are made only while the unit is alive.
class IBattleModeVisual {
public:
    virtual ~IBattleModeVisual() = default;

    /// After every HP change: minus the HP removed (with the crit mark), or plus a heal's amount.
    virtual void Show_HPChangeText(int value, bool critical) = 0;
    /// After a skill's mana gain (plus) or drain (minus); not for regeneration.
    virtual void Show_MPChangeText(int value) = 0;
    /// The unit starts a basic attack; land it later with `action->ProcessingAction(ratio)`.
    /// Returns the scaled seconds the battle loop waits before the next unit acts (0: none).
    virtual float Show_BasicAttack(const std::shared_ptr<BattleMode_BasicAttack>& action) = 0;
    /// The unit casts its skill; land it hit by hit with `action->ProcessingAction(ratio)`.
    /// Returns the scaled seconds the battle loop waits.
    virtual float Show_ActiveSkill(const std::shared_ptr<BattleMode_ActiveSkillAction>& action) = 0;
    /// Never called by the simulation; a hit reaction for the visual's own use.
    virtual void Show_Hit(bool critical) = 0;
    /// The unit's HP reached 0; once per unit.
    virtual void Show_Die() = 0;
    virtual void Show_Heal() = 0;
    virtual void Show_IncreaseMP() = 0;
    virtual void Show_DecreaseMP() = 0;
    /// The unit's shields absorbed a whole hit or cast.
    virtual void Show_ShiledActive() = 0;
    /// After every HP change: current HP, maximum HP, true.
    virtual void Info_HP(int cur, int max, bool showDirect) = 0;
    /// Mana: false for a regeneration tick, true after a cast, gain or drain.
    virtual void Info_MP(float cur, int max, bool showDirect) = 0;
    /// The buff or debuff list changed; the stats are already recomputed.
    virtual void CharacterStateChange_Buff(BattleMode_Character& character) = 0;
    virtual void CharacterStateChange_Dot(BattleMode_Character& character) = 0;
    virtual void CharacterStateChange_Stun(BattleMode_Character& character) = 0;
    virtual void CharacterStateChange_Aggro(BattleMode_Character& character) = 0;
    virtual void CharacterStateChange_Silent(BattleMode_Character& character) = 0;
    /// A shield was added or removed (expired, or its charges used up).
    virtual void CharacterStateChange_Shield(BattleMode_Character& character) = 0;
    /// A class synergy lowered one of the unit's stats without a timed entry.
    virtual void AddSynergyDebuff(BuffStats stats) = 0;
    /// Battle statistics: Deal and Damage with the HP actually removed, Heal with its amount.
    virtual void Log(LogType type, int value) = 0;

    /// Whether `Info_MP` wants the regeneration ticks (showDirect false) of every frame; a
    /// visual that drops them says no, and the units skip those calls.
    bool TakesRegenerationTicks() const { return regenerationTicks_; }

protected:
    IBattleModeVisual() = default;
    explicit IBattleModeVisual(bool regenerationTicks) : regenerationTicks_(regenerationTicks) {}

private:
    bool regenerationTicks_ = true;
};

}  // namespace plumvale
