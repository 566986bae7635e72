// FighterReactions: a fighter piece as its combatant's visual: numbers and hit reactions, the
// attack and skill roots that land the actions, status effects and icons by identity of the
// status entries, and the death routine.
#pragma once

#include <memory>
#include <vector>

#include "battle/BattleMode_BuffState.h"
#include "battle/BattleMode_ShieldState.h"
#include "battle/BattleMode_State.h"
#include "battle/IBattleModeVisual.h"
#include "battle_view/SceneLookup.h"
#include "battle_view/eStateAbility.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace plumvale {

class InGameCharacter;
class SpineObject;

/// Where a piece's battle statistics go; the battle scene's statistics panel implements it.
class IBattleStatistics {
public:
    virtual ~IBattleStatistics() = default;
    virtual void AddNodeValue(const BattleMode_Character& character, LogType type, int value) = 0;
};

/// Sits on a fighter piece's object beside its InGameCharacter, and is the visual the piece's
/// combatant reports to (BattleMode_Character::visual). Status entries are compared by identity;
/// the mirrors start again when the piece gets another combatant. Main thread only.
class FighterReactions final : public engine::Copyable<FighterReactions>, public IBattleModeVisual {
public:
    /// Seconds the battle loop waits after a skill starts (frozen with world time by its cut-in).
    static constexpr float kSkillWait = 0.3f;

    /// Passed to every root made: each action lands whole when its root starts.
    bool landActionsAtOnce = false;

    InGameCharacter* Piece();

    void Show_HPChangeText(int value, bool critical) override;
    void Show_MPChangeText(int value) override;
    /// A fresh copy of the piece's basic-attack root template, made at the scene root, plays the
    /// attack; without a template, or when its root cannot play, the attack lands whole at once.
    float Show_BasicAttack(const std::shared_ptr<BattleMode_BasicAttack>& action) override;
    /// The same with the skill root template; a root that cannot play ends its cut-in at once.
    float Show_ActiveSkill(const std::shared_ptr<BattleMode_ActiveSkillAction>& action) override;
    void Show_Hit(bool critical) override;
    void Show_Die() override;
    void Show_Heal() override {}
    void Show_IncreaseMP() override {}
    void Show_DecreaseMP() override {}
    void Show_ShiledActive() override;
    void Info_HP(int cur, int max, bool showDirect) override;
    void Info_MP(float cur, int max, bool showDirect) override;
    void CharacterStateChange_Buff(BattleMode_Character& character) override;
    void CharacterStateChange_Dot(BattleMode_Character& character) override;
    void CharacterStateChange_Stun(BattleMode_Character& character) override;
    void CharacterStateChange_Aggro(BattleMode_Character& character) override;
    void CharacterStateChange_Silent(BattleMode_Character& character) override;
    void CharacterStateChange_Shield(BattleMode_Character& character) override;
    void AddSynergyDebuff(BuffStats stats) override;
    void Log(LogType type, int value) override;

    /// The piece's status effects and icons and the mirrors released.
    void ReleaseAllBuffItems();
    /// Whether the death routine is waiting or playing.
    bool IsDying() const { return dying_; }
    /// Mirror sizes (for checks).
    std::size_t BuffMirrorSize() const { return list_states_buff.size(); }
    std::size_t DotMirrorSize() const { return list_states_dot.size(); }

private:
    using StateEntries = std::vector<BattleMode_State::Entry>;
    /// The piece's skeleton wrapper when its skeleton is loaded, else null.
    SpineObject* Body();
    /// Hit reaction and the resting animation after it.
    void HitReaction();
    /// A cut-in runs or the combatant lives.
    bool Visible();
    bool SkillEventActive();
    void Rebind(const BattleMode_Character& character);
    void BuffChange(const BattleMode_BuffState& state, std::vector<BattleMode_BuffState::Entry>& mirror, bool debuff);
    /// Icons and labels of the new entries of a state list, and the mirror brought up to date.
    template <class List, class Mirror>
    void StateIcons(const List& list, Mirror& mirror, eStateAbility kind);
    /// The state's effect on the piece spawned (active) or removed.
    static void ShowStateEffect(InGameCharacter& piece, eStateAbility kind, bool active);
    bool HasNew(const PoolVector<BattleMode_State::Entry>& list, const StateEntries& mirror) const;
    engine::Routine Death();

    std::vector<BattleMode_BuffState::Entry> list_states_buff;
    std::vector<BattleMode_BuffState::Entry> list_states_debuff;
    StateEntries list_states_dot;
    StateEntries list_states_stun;
    StateEntries list_states_aggro;
    StateEntries list_states_silent;
    std::vector<BattleMode_ShieldState::Entry> list_states_shield;
    const BattleMode_Character* bound_ = nullptr;
    bool dying_ = false;
    engine::Ref<InGameCharacter> piece_;
    SceneLookup<IBattleStatistics> statistics;
};

}  // namespace plumvale
