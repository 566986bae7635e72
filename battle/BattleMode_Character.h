// BattleMode_Character: one combatant: stats with buffs, HP and MP, attack timer, states, skill.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/ActiveSkillInfo.h"
#include "battle/BattleEnums.h"
#include "battle/BattleMode_BuffState.h"
#include "battle/BattleMode_ShieldState.h"
#include "battle/BattleMode_State.h"
#include "battle/GroupType.h"
#include "battle/IBattleCharacterRecord.h"
#include "battle/IBattleModeVisual.h"
#include "battle/SimulationLog.h"
#include "battle/VisualRef.h"

namespace engine {
class RandomSource;
}

namespace plumvale {

class BattleMode_CharacterGroup;
class CharacterSettingData;

/// A unit must be owned by a `std::shared_ptr` (use std::make_shared): its actions hold it
/// that way. It owns its seven state holders and its active skill; it refers weakly to its
/// side, and without ownership to its visual. Times are scaled battle seconds. Main thread.
/// The per-frame calls take no share of the unit, its side or its visual: whoever drives them
/// keeps those alive for the call (the battle loop does).
class BattleMode_Character : public std::enable_shared_from_this<BattleMode_Character> {
public:
    using UnitPtr = std::shared_ptr<BattleMode_Character>;
    using GroupPtr = std::shared_ptr<BattleMode_CharacterGroup>;
    using Groups = std::array<GroupPtr, 2>;

    /// Built from a growth record (may be null: then every stat reads its lower limit and the
    /// unit has no skill) at battle rank `rank`: full HP, 0 MP, a full attack timer. An unknown
    /// character id or a record without a second artifact never fails.
    BattleMode_Character(std::shared_ptr<const IBattleCharacterRecord> characterinfo, int rank);
    /// Built from an owned-character record (shared with the roster), as the battle scene does.
    BattleMode_Character(std::shared_ptr<const CharacterSettingData> settingdata, int rank);
    BattleMode_Character(const BattleMode_Character&) = delete;
    BattleMode_Character& operator=(const BattleMode_Character&) = delete;

    // Lifecycle.
    /// Seven fresh, empty state holders wired to this unit's handlers.
    void ClearState();
    /// Placed on `group` at cell `index`: the row's position bonus and resistance, then stats.
    void SetGroup(const GroupPtr& group, int index);
    /// No side, synergy grade 0, stats refreshed; the position values stay.
    void ClearGroup();
    /// Sets `JobSynergyGrade` and refreshes the stats.
    void SetSynergy(int job);
    /// Base stats at `Rank` from the record, a new active skill, and `overall`.
    void RefreshStats();
    /// HP to `Max_HP`, MP to 0.
    void Reset();

    // Stats. Every derived value is cached and recomputed after any of its inputs changed (a
    // buff or debuff added or removed, `RefreshStats`, the synergy values), so each read gives
    // exactly what the fresh computation gives.
    /// Base + buffs - debuffs (both attacks also take All_ATK), then the lower limits: 1 for
    /// HP, MP, attacks, CDI and AttackDelay; 0 for MpRecovery and defences; CRIT less the
    /// knight synergy's reduction, at least 0. 0 for a value outside the ten stats.
    float GetStats(Stats stats) const {
        const int index = static_cast<int>(stats);
        if (index < 0 || index >= kStatCount) return 0.0f;
        return Derived().stats[static_cast<std::size_t>(index)];
    }
    /// `GetStats` computed afresh from the holders and the base stats, bypassing the cache.
    float FreshStats(Stats stats) const;
    /// The combat power of the current stats, skill, rank and levels, computed afresh.
    int Calc_Overall() const;
    /// `Calc_Overall` through a cache that also follows the rank and the record's levels.
    int CurrentOverall() const;
    void Calc_RemainHpRatio();
    void Calc_RemainMpRatio();

    int Max_HP() const { return Derived().maxHp; }
    /// The MP needed to cast.
    int Max_MP() const { return Derived().maxMp; }
    /// MP per second.
    float RecoveryMP() const { return GetStats(Stats::MpRecovery); }
    /// Seconds between basic attacks.
    float ActionDelay() const { return GetStats(Stats::AttackDelay); }
    bool IsAlive() const { return Cur_HP > 0; }
    int CurRank() const { return Rank; }
    /// The side's type; None when not placed.
    GroupType grouptype() const;
    /// The attack type of the definition; None without one. Decoded once per record.
    AttackType atktype() const;
    /// The job of the definition; None without one. Decoded once per record.
    JobType Job() const;
    int Get_Overall() const { return overall; }
    /// The side, or null when not placed.
    GroupPtr Group() const { return group_.lock(); }
    /// The side without taking a share of it, or null when not placed or gone.
    BattleMode_CharacterGroup* GroupPeek() const { return group_.expired() ? nullptr : groupRaw_; }

    /// The base stats at `Rank` as the last `RefreshStats` read them from the record.
    const std::array<float, kStatCount>& BaseStats() const { return StatsInfo; }
    /// The knight synergy's CRIT reduction of this unit.
    float CritSynergySubtract() const { return crit_synergy_subtract; }
    void SetCritSynergySubtract(float value);
    /// The knight synergy's HP bonus of this unit (added to `Max_HP`).
    int HpSynergyAdd() const { return hp_synergyAdd; }
    void SetHpSynergyAdd(int value);

    // Per frame.
    /// Ticks the holders (damage over time, buffs, debuffs, stun, silence, shield, taunt) by
    /// `deltatime`; nothing at 0 HP. False when nothing ran (so no handler could have been told).
    bool StateExecute(float deltatime) {
        // No holder has an entry: every check below would do nothing.
        if (Cur_HP <= 0 || activeStates_ == 0) return false;
        state_dot.StateCheck(deltatime);
        state_buff.StateCheck(deltatime);
        state_debuff.StateCheck(deltatime);
        state_stun.StateCheck(deltatime);
        state_silent.StateCheck(deltatime);
        state_shield.StateCheck(deltatime);
        state_aggro.StateCheck(deltatime);
        return true;
    }
    /// Whether any state holder has an entry (kept by the holders, not computed).
    bool HasActiveStates() const { return activeStates_ != 0; }
    /// Regenerates MP, casts when full, or attacks when the timer has run out. Returns the
    /// scaled seconds the battle loop waits (0: none). Nothing at 0 HP.
    /// Defined here: it runs for every unit in every frame, mostly only to regenerate.
    float ActionExecute(float deltatime, const Groups& groups) {
        if (Cur_HP <= 0) return 0.0f;
        // Nothing runs between these reads and the regeneration that could change the stats.
        const DerivedStats& stats = Derived();
        const float recovery = stats.stats[static_cast<std::size_t>(Stats::MpRecovery)];
        const int maxMp = stats.maxMp;

        // The holders' own bits: the same answers as asking them, from the unit's first lines.
        const bool silent = (activeStates_ & kSilentBit) != 0;
        if ((activeStates_ & kStunBit) != 0) {
            if (silent) return 0.0f;
            Cur_MP += recovery * deltatime;
            if (Cur_MP >= static_cast<float>(maxMp)) Cur_MP = static_cast<float>(maxMp);
            ReportRegeneration(maxMp);
            return 0.0f;
        }

        RemainTime -= deltatime;

        if (!silent) {
            Cur_MP += recovery * deltatime;
            if (Cur_MP >= static_cast<float>(maxMp)) return CastWhenFull(groups);
            ReportRegeneration(maxMp);
        }

        if (RemainTime > 0.0f) return 0.0f;
        return StartBasicAttack(groups);
    }
    /// Casts the active skill on the side its target kind names; 0 when there is no target.
    float Excute_ActiveSkill(const Groups& groups);
    /// The first unit of `group`'s enemy priority for this unit's job; null when none.
    UnitPtr Get_AttackTarget(BattleMode_CharacterGroup& group);

    // Attack values.
    int Get_BaseAttackDamage() const;
    /// Rolls the crit now: CDI when a uniform draw in [0, 1] is at most CRIT, else exactly 1.
    float GetCriticalDamage();
    /// The defence factor 300 / (DEF + 300) of this unit against `type`; 1 for None.
    float Get_BaseResistanceDamage(AttackType type) const;
    bool CalculateCriticalDamage(float cridmg, float& dmg) const;
    void CalculatePositionValue(float posdmg, float& dmg) const;

    // Taking effects; each damage form removes and returns at least 1 HP.
    int Proc_BasicDamage(AttackType atktype, int dmg, float cri_dmg, float pos_dmg, bool positionEffected);
    int Proc_TrueDamage(int dmg, float cri_dmg, float pos_dmg, bool positionEffected);
    int Proc_PercentDamage(AttackType atktype, int dmg, float percent, float cri_dmg, float pos_dmg,
                           bool positionEffected);
    int Proc_BurnLifeDamage(AttackType atktype, int dmg, int adddmg, float cri_dmg, float pos_dmg,
                            bool positionEffected);
    /// Removes HP (never below 0). Reaching 0 reports the death once: `onDead`, the side's
    /// synergy manager, then the visual.
    void Decrease_HP(int value, bool critical);
    /// Heals up to `Max_HP`. A unit at 0 HP is not healed (it stays dead) and nothing is shown.
    void Increase_HP(int value);
    void Increase_MP(int value);
    void Decrease_MP(int value);
    /// With `decrease`, one hit on the shields: true when it was absorbed (every shield with
    /// charges lost one). Without, whether a shield is held.
    bool CheckShield(bool decrease);

    // State-change handlers wired by ClearState.
    void OnChangeAggroState();
    void OnChangedDetailAggroState(bool added, const std::shared_ptr<ActiveSkillDurationAction>& action);
    void OnChangeStunState();
    void OnChangeSilent();
    void OnChangeShield();
    void OnChangedBuffState();
    void OnChangedDotState();

    /// The random source of this unit's battle: its side's, else the engine's.
    engine::RandomSource& Random() const;
    /// The simulation log, or null (every logging step is skipped then).
    SimulationLog* Log() const { return simulationLog.get(); }

    // What every frame reads comes first, on the unit's first cache lines.
    int Cur_HP = 0;
    float Cur_MP = 0.0f;
    /// Scaled seconds until the next basic attack.
    float RemainTime = 0.0f;

private:
    // The stats as `GetStats` gives them, with the holder revisions they were computed at and
    // whether both buff holders were empty then (any empty holders give the same sums).
    struct DerivedStats {
        std::array<float, kStatCount> stats{};
        int maxHp = 0;
        int maxMp = 0;
        std::uint64_t buffRevision = 0;
        std::uint64_t debuffRevision = 0;
        bool withoutBuffs = false;
    };
    static constexpr std::uint8_t kAggroBit = 1;
    static constexpr std::uint8_t kStunBit = 2;
    static constexpr std::uint8_t kSilentBit = 4;
    static constexpr std::uint8_t kDotBit = 8;
    static constexpr std::uint8_t kShieldBit = 16;
    static constexpr std::uint8_t kBuffBit = 32;
    static constexpr std::uint8_t kDebuffBit = 64;

    /// One bit per state holder, set exactly while it has an entry (the holders keep it).
    std::uint8_t activeStates_ = 0;
    mutable bool derivedValid_ = false;
    // The battle loop's marks: the frame this unit was last counted in and its place there.
    friend class BattleMode_Core;
    std::uint32_t turnPlace_ = 0;
    std::uint64_t turnFrame_ = 0;
    mutable DerivedStats derived_;

public:
    VisualRef<IBattleModeVisual> visual;
    std::string uid;
    int PositionIndex = 0;
    int Rank = 0;
    float pos_adddmg = 0.0f;
    float pos_addres = 0.0f;
    int overall = 0;
    BattleMode_State state_aggro;
    BattleMode_State state_stun;
    BattleMode_State state_silent;
    BattleMode_ShieldState state_shield;
    BattleMode_BuffState state_buff;
    BattleMode_BuffState state_debuff;
    BattleMode_State state_dot;
    std::shared_ptr<ActiveSkillInfo> ActiveSkill;
    int JobSynergyGrade = 0;

    /// The death handler; set, not chained. Cleared when it has been called.
    std::function<void(BattleMode_Character&)> onDead;
    std::shared_ptr<const IBattleCharacterRecord> characterinfo;
    std::shared_ptr<SimulationLog> simulationLog;
    float remainhpratio = 0.0f;
    float remainmpratio = 0.0f;

private:
    // The inputs `Calc_Overall` read besides the stats.
    struct OverallKey {
        const IBattleCharacterRecord* record = nullptr;
        const void* info = nullptr;
        int rank = 0;
        int skillLevel = 0;
        int artifactLevel = 0;
        int pieceLevel = 0;
        friend bool operator==(const OverallKey&, const OverallKey&) = default;
    };
    // Where the active skill was last built from.
    struct SkillKey {
        const void* definition = nullptr;
        int rank = 0;
        int level = 0;
        friend bool operator==(const SkillKey&, const SkillKey&) = default;
    };

    int FinishDamage(float d, float cri_dmg, float pos_dmg, bool positionEffected);
    // The rarer turns of ActionExecute, apart so that its every-frame part stays small.
    [[gnu::noinline]] float CastWhenFull(const Groups& groups);
    [[gnu::noinline]] float StartBasicAttack(const Groups& groups);
    /// A frame's regeneration shown to a visual that takes it.
    void ReportRegeneration(int maxMp) const {
        IBattleModeVisual* view = Visual();
        if (view && view->TakesRegenerationTicks()) view->Info_MP(Cur_MP, maxMp, false);
    }
    /// The visual for one call; see `VisualRef::Peek`.
    IBattleModeVisual* Visual() const { return visual.Peek(); }
    const DerivedStats& Derived() const {
        if (derivedValid_) {
            if (derived_.withoutBuffs && (activeStates_ & (kBuffBit | kDebuffBit)) == 0) return derived_;
            if (derived_.buffRevision == state_buff.Revision() && derived_.debuffRevision == state_debuff.Revision()) {
                return derived_;
            }
        }
        return RecomputeDerived();
    }
    const DerivedStats& RecomputeDerived() const;
    /// The lower limits of `GetStats` applied to a stat's summed value.
    float Limited(Stats stats, float value) const;
    /// `Max_HP` of this HP stat: its floor plus the knight synergy's bonus.
    int MaxHpOf(float hpStat) const;
    void InvalidateStats() { derivedValid_ = false; }
    /// Job and attack type of the current record.
    void DecodeRecord() const;
    // Fresh, empty state holders wired to this unit's handlers.
    BattleMode_State AggroHolder();
    BattleMode_State StunHolder();
    BattleMode_State SilentHolder();
    BattleMode_ShieldState ShieldHolder();
    BattleMode_BuffState BuffHolder();
    BattleMode_State DotHolder();
    /// Each holder keeps its bit of `activeStates_`.
    void WatchStates();
    OverallKey CurrentOverallKey() const;
    /// The combat power of these stats with the current skill, rank and levels.
    int OverallOf(const std::array<float, kStatCount>& stats) const;

    std::array<float, kStatCount> StatsInfo{};
    float crit_synergy_subtract = 0.0f;
    int hp_synergyAdd = 0;
    /// The side (held weakly: it owns this unit), and the same without a share for quick reads.
    std::weak_ptr<BattleMode_CharacterGroup> group_;
    BattleMode_CharacterGroup* groupRaw_ = nullptr;

    mutable int overallCache_ = 0;
    mutable OverallKey overallKey_;
    mutable bool overallValid_ = false;
    mutable const IBattleCharacterRecord* decodedFor_ = nullptr;
    mutable const void* decodedInfo_ = nullptr;
    mutable bool decoded_ = false;
    mutable JobType job_ = JobType::None;
    mutable AttackType atkType_ = AttackType::None;
    SkillKey skillKey_;
};

}  // namespace plumvale
