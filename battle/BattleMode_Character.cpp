// The combatant: stats, the per-frame decision, damage intakes, HP, MP and death.
#include "battle/BattleMode_Character.h"
#include "battle/BattlePool.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "battle/BattleMode_ActiveSkillAction.h"
#include "battle/BattleMode_BasicAttack.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle/BattleMode_GroupSynergyManager.h"
#include "battle/CharacterSettingDataRecord.h"
#include "engine/core/Random.h"
#include "gamedata/definitions/CharacterOverallCalculator.h"

namespace plumvale {

namespace {

// Keeps one combatant's numbers and turns them into attacks, casts, damage and death. Base stats
// come from the record; buff and debuff holders add to them, and the sum is cached until a base
// value, a holder's revision or a synergy value changes. The frame step in the header spends time
// and MP and hands over to CastWhenFull or StartBasicAttack, while the four damage forms meet in
// FinishDamage and then Decrease_HP. State holders call back into the unit, which updates its
// stats, its side and its visual. RefreshStats must follow a change of record or rank, because the
// base stats and the skill are read there.
int StatIndex(Stats stats) { return static_cast<int>(stats); }

// Whether two stat lists hold the same bits (-0 and +0 differ, a NaN equals its copy); inline,
// as a library comparison costs more than these ten words.
bool SameBits(const std::array<float, kStatCount>& a, const std::array<float, kStatCount>& b) {
    // Differences are gathered with XOR and OR and tested once at the end, so the loop has no
    // early exit. A float comparison would call two NaNs different and force a recomputation at
    // each refresh.
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differ |= std::bit_cast<std::uint32_t>(a[i]) ^ std::bit_cast<std::uint32_t>(b[i]);
    return differ == 0;
}

}  // namespace

// The order of the body matters: the rank and the record must be set before RefreshStats reads
// them, and the stats must exist before the attack timer and Reset take their values from them.
BattleMode_Character::BattleMode_Character(std::shared_ptr<const IBattleCharacterRecord> record, int rank)
    // The holders are built in place here; ClearState replaces them with the same fresh ones.
    : state_aggro(AggroHolder()),
      state_stun(StunHolder()),
      state_silent(SilentHolder()),
      state_shield(ShieldHolder()),
      state_buff(BuffHolder()),
      state_debuff(BuffHolder()),
      state_dot(DotHolder()) {
    crit_synergy_subtract = 0.0f;
    JobSynergyGrade = 0;
    StatsInfo.fill(0.0f);
    WatchStates();
    Rank = rank;
    characterinfo = std::move(record);
    // No side yet (ClearGroup without its refresh: the one below reads the same record).
    group_.reset();
    groupRaw_ = nullptr;
    RefreshStats();
    // The first basic attack waits one full delay instead of landing in the opening frame.
    RemainTime = GetStats(Stats::AttackDelay);
    Reset();
}

// A null setting becomes a null record, not a wrapper around nothing, so the unit takes the same
// path as one built without a record. The condition is evaluated before the pointer is moved from.
BattleMode_Character::BattleMode_Character(std::shared_ptr<const CharacterSettingData> settingdata, int rank)
    : BattleMode_Character(settingdata ? MakePooled<CharacterSettingDataRecord>(std::move(settingdata)) : nullptr,
                           rank) {}

// Aggro takes two callbacks: the first updates the visual, the second passes the single entry
// added or removed on to the side's own list. The lambdas hold a plain `this`, which is sound
// because the holder is a member of the unit and the unit cannot be copied.
BattleMode_State BattleMode_Character::AggroHolder() {
    return BattleMode_State(
        [this] { OnChangeAggroState(); },
        [this](bool added, const BattleMode_State::Entry& entry) { OnChangedDetailAggroState(added, entry); });
}
BattleMode_State BattleMode_Character::StunHolder() {
    return BattleMode_State([this] { OnChangeStunState(); });
}
BattleMode_State BattleMode_Character::SilentHolder() {
    return BattleMode_State([this] { OnChangeSilent(); });
}
BattleMode_ShieldState BattleMode_Character::ShieldHolder() {
    return BattleMode_ShieldState([this] { OnChangeShield(); });
}
// Buffs and debuffs share one handler, since both feed the same stat sums.
BattleMode_BuffState BattleMode_Character::BuffHolder() {
    return BattleMode_BuffState([this] { OnChangedBuffState(); });
}
BattleMode_State BattleMode_Character::DotHolder() {
    return BattleMode_State([this] { OnChangedDotState(); });
}

// Gives the seven holders a bit each in activeStates_. The frame code trusts these bits instead of
// asking the holders: StateExecute returns early at 0, ActionExecute reads the stun and silence
// bits, and Derived uses the buff and debuff bits for its quickest cache check.
void BattleMode_Character::WatchStates() {
    state_aggro.WatchWith(&activeStates_, kAggroBit);
    state_stun.WatchWith(&activeStates_, kStunBit);
    state_silent.WatchWith(&activeStates_, kSilentBit);
    state_dot.WatchWith(&activeStates_, kDotBit);
    state_shield.WatchWith(&activeStates_, kShieldBit);
    state_buff.WatchWith(&activeStates_, kBuffBit);
    state_debuff.WatchWith(&activeStates_, kDebuffBit);
}

void BattleMode_Character::ClearState() {
    state_aggro = AggroHolder();
    state_stun = StunHolder();
    state_silent = SilentHolder();
    state_shield = ShieldHolder();
    state_buff = BuffHolder();
    state_debuff = BuffHolder();
    state_dot = DotHolder();
    // The replacements were built with callbacks alone and know nothing of activeStates_. Without
    // this call a later entry would not set its bit, and StateExecute could skip the tick that
    // ends it.
    WatchStates();
}

void BattleMode_Character::SetGroup(const GroupPtr& newGroup, int index) {
    group_ = newGroup;
    // The weak and the raw pointer must change together: GroupPeek tests the weak one for expiry
    // and then returns the raw one.
    groupRaw_ = newGroup.get();
    PositionIndex = index;
    // Cells are numbered three to a row, so cells 0 to 2 give row 0 and cell 4 gives 4 / 3 = row
    // 1.
    const int row = index / 3;
    if (auto constants = CharacterOverallCalculator::Get_ConstValue()) {
        pos_adddmg = constants->Get_PositionEffect_Dmg(row);
        pos_addres = constants->Get_PositionEffect_Res(row);
    } else {
        // Without the constant table the position has no effect; zeros also replace what an
        // earlier placement left.
        pos_adddmg = 0.0f;
        pos_addres = 0.0f;
    }
    RefreshStats();
}

void BattleMode_Character::ClearGroup() {
    group_.reset();
    groupRaw_ = nullptr;
    JobSynergyGrade = 0;
    RefreshStats();
}

void BattleMode_Character::SetSynergy(int job) {
    JobSynergyGrade = job;
    RefreshStats();
}

// Safe to repeat: with unchanged inputs it keeps the stat cache and the skill object. Current HP
// and MP are left alone, so a changed maximum does not rescale them.
void BattleMode_Character::RefreshStats() {
    // With no record the base stats stay at the zeros set by the constructor, so reads give the
    // lower limits, and ActiveSkill stays null.
    if (characterinfo == nullptr) return;
    std::array<float, kStatCount> base{};
    characterinfo->Get_AllStats(Rank, base);
    // The cached stats derive from these values alone: the same bits keep them current.
    if (!SameBits(base, StatsInfo)) {
        StatsInfo = base;
        InvalidateStats();
    }
    // The skill is a function of the definition, the rank and the skill level (definitions are
    // read-only once loaded): rebuilt only when one of them changed. So are the decoded job and
    // attack type.
    auto info = characterinfo->InfoData();
    // The definition pointer is compared here as well as the record, so a record that now returns
    // another definition is decoded again at the next refresh.
    if (!decoded_ || decodedFor_ != characterinfo.get() || decodedInfo_ != info.get()) DecodeRecord();
    const SkillKey key{info.get(), Rank, characterinfo->ActiveSkillLevel()};
    if (ActiveSkill == nullptr || !(key == skillKey_)) {
        auto skill = MakePooled<ActiveSkillInfo>();
        // Without a definition the unit has no skill: its target kind stays None, so it never casts.
        if (info) {
            const auto& skillinfo = info->activeskillinfo;
            skill->Set(skillinfo.Target(), skillinfo.TargetPriority(), skillinfo.GetAbilities(Rank), key.level, info);
        }
        // A new object is swapped in and the old one is not edited, so a cast in progress that
        // holds the old skill goes on with unchanged values.
        ActiveSkill = std::move(skill);
        skillKey_ = key;
    }
    overall = CurrentOverall();
}

void BattleMode_Character::Reset() {
    Cur_HP = Max_HP();
    Cur_MP = 0.0f;
}

const BattleMode_Character::DerivedStats& BattleMode_Character::RecomputeDerived() const {
    std::array<float, kStatCount> stats{};
    if (!state_buff.IsActive() && !state_debuff.IsActive()) {
        // Empty holders sum to +0: FreshStats' arithmetic without the walks over them.
        constexpr float kNoEntries = 0.0f - 0.0f;
        for (int i = 0; i < kStatCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // Adding +0 turns a base of -0 into +0, just as the last addition in FreshStats does.
            // Both branches therefore give the same bits, and SameBits sees no false change when
            // the last buff ends.
            stats[at] = Limited(static_cast<Stats>(i), kNoEntries + StatsInfo[at]);
        }
    } else {
        for (int i = 0; i < kStatCount; ++i) stats[static_cast<std::size_t>(i)] = FreshStats(static_cast<Stats>(i));
    }
    // The cached power derives from the stats (and its key): the same bits keep it current.
    if (!SameBits(stats, derived_.stats)) {
        derived_.stats = stats;
        overallValid_ = false;
    }
    // Worked out even when the stats kept their bits, because the synergy bonus is not part of the
    // stat list.
    derived_.maxHp = MaxHpOf(derived_.stats[StatIndex(Stats::HP)]);
    derived_.maxMp = CharacterOverallCalculator::FloorToInt(derived_.stats[StatIndex(Stats::MP)]);
    // The revisions mark which holder contents these sums belong to. Derived compares them on
    // later reads, and skips even that while withoutBuffs is set and both holders are still empty.
    derived_.buffRevision = state_buff.Revision();
    derived_.debuffRevision = state_debuff.Revision();
    derived_.withoutBuffs = !state_buff.IsActive() && !state_debuff.IsActive();
    derivedValid_ = true;
    return derived_;
}

int BattleMode_Character::MaxHpOf(float hpStat) const {
    // The sum is made in 64 bits and then clamped, so a large bonus cannot overflow int. An HP
    // stat of 1250.7 with a bonus of 100 gives 1350.
    const std::int64_t hp = static_cast<std::int64_t>(CharacterOverallCalculator::FloorToInt(hpStat)) + hp_synergyAdd;
    return static_cast<int>(std::clamp<std::int64_t>(hp, INT32_MIN, INT32_MAX));
}

// An equal value returns early and keeps the cache. After a change CurrentOverall sees the new
// CRIT at once, while the `overall` field keeps its number until the next RefreshStats.
void BattleMode_Character::SetCritSynergySubtract(float value) {
    if (std::bit_cast<std::uint32_t>(value) == std::bit_cast<std::uint32_t>(crit_synergy_subtract)) return;
    crit_synergy_subtract = value;
    InvalidateStats();
}

// Current HP does not move with the maximum: a unit at 500 of 500 that gains 100 stands at 500 of
// 600.
void BattleMode_Character::SetHpSynergyAdd(int value) {
    if (value == hp_synergyAdd) return;
    hp_synergyAdd = value;
    // Only the maximum HP reads the bonus: cached stats stay as they are (a stale cache is
    // recomputed whole at its next read, with the new bonus).
    derived_.maxHp = MaxHpOf(derived_.stats[StatIndex(Stats::HP)]);
}

float BattleMode_Character::FreshStats(Stats stats) const {
    const int index = StatIndex(stats);
    if (index < 0 || index >= kStatCount) return 0.0f;
    // The cast relies on BuffStats numbering its stat entries exactly as Stats does; reordering
    // either enum would apply buffs to the wrong stat.
    const auto buffStat = static_cast<BuffStats>(index);
    const bool attack = stats == Stats::P_ATK || stats == Stats::M_ATK;

    // One running sum, left to right: the stat's own entries, then the All_ATK ones.
    float value = state_buff.SumStats(buffStat);
    // The running value is passed in as the start of the second sum, because float addition in
    // another order can change the last bits. For P_ATK with base 100, own buffs 20, All_ATK buffs
    // 10 and debuffs 5: 20 + 10 - 5 + 100 = 125.
    if (attack) value = state_buff.SumStats(BuffStats::All_ATK, value);

    float debuffs = state_debuff.SumStats(buffStat);
    if (attack) debuffs = state_debuff.SumStats(BuffStats::All_ATK, debuffs);
    // Without debuffs this subtracts +0, which leaves every float (-0 included) as it was.
    value -= debuffs;
    value += StatsInfo[index];
    return Limited(stats, value);
}

// The floor of 1 under AttackDelay keeps basic attacks at least one scaled second apart, and the
// floor under MP keeps the divisor of the MP ratio from being 0. There is no upper limit here.
float BattleMode_Character::Limited(Stats stats, float value) const {
    switch (stats) {
        case Stats::HP:
        case Stats::MP:
        case Stats::P_ATK:
        case Stats::M_ATK:
        case Stats::CDI:
        case Stats::AttackDelay:
            return value < 1.0f ? 1.0f : value;
        case Stats::MpRecovery:
        case Stats::P_DEF:
        case Stats::M_DEF:
            return value <= 0.0f ? 0.0f : value;
        case Stats::CRIT: {
            // The reduction is taken after buffs and debuffs: 0.30 less 0.10 gives 0.20, while
            // 0.05 less 0.10 stops at 0.
            const float crit = value - crit_synergy_subtract;
            return crit <= 0.0f ? 0.0f : crit;
        }
        default:
            return value;
    }
}

int BattleMode_Character::Calc_Overall() const {
    std::array<float, kStatCount> stats{};
    for (int i = 0; i < kStatCount; ++i) stats[i] = FreshStats(static_cast<Stats>(i));
    return OverallOf(stats);
}

// Takes the stats as an argument so that the fresh and the cached path share one formula. Besides
// Physic, an attack type of None also goes to M_ATK, and without a definition the skill part is 0.
int BattleMode_Character::OverallOf(const std::array<float, kStatCount>& stats) const {
    const float attack =
        atktype() == AttackType::Physic ? stats[StatIndex(Stats::P_ATK)] : stats[StatIndex(Stats::M_ATK)];
    const int statPart = CharacterOverallCalculator::Calc_StatOverall(
        attack, stats[StatIndex(Stats::CDI)], stats[StatIndex(Stats::CRIT)], stats[StatIndex(Stats::AttackDelay)],
        stats[StatIndex(Stats::HP)], stats[StatIndex(Stats::P_DEF)], stats[StatIndex(Stats::M_DEF)]);
    int skillPart = 0;
    if (characterinfo != nullptr) {
        if (auto info = characterinfo->InfoData()) {
            skillPart = CharacterOverallCalculator::Calc_SkillOverall(
                info->activeskillinfo, Rank, CharacterOverallCalculator::StatArray(stats),
                characterinfo->ActiveSkillLevel(), characterinfo->ArtifactLevel(1),
                characterinfo->CharacterPieceLevel());
        }
    }
    const std::int64_t sum = static_cast<std::int64_t>(statPart) + skillPart;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Must hold each input of OverallOf that is not a stat. A new input there needs a field here, or
// CurrentOverall would go on returning the old power.
BattleMode_Character::OverallKey BattleMode_Character::CurrentOverallKey() const {
    OverallKey key;
    key.record = characterinfo.get();
    key.rank = Rank;
    if (characterinfo != nullptr) {
        key.info = characterinfo->InfoData().get();
        key.skillLevel = characterinfo->ActiveSkillLevel();
        key.artifactLevel = characterinfo->ArtifactLevel(1);
        key.pieceLevel = characterinfo->CharacterPieceLevel();
    }
    return key;
}

int BattleMode_Character::CurrentOverall() const {
    Derived();  // a recomputation of the stats drops the cached power
    // The key is read from the record at each call, because the record's levels can change without
    // the unit being told.
    const OverallKey key = CurrentOverallKey();
    if (!overallValid_ || !(key == overallKey_)) {
        overallCache_ = OverallOf(Derived().stats);  // the cached stats are the fresh ones
        overallKey_ = key;
        overallValid_ = true;
    }
    return overallCache_;
}

// Both values are cast first, as integer division would give 0 below full HP: 250 of 1000 becomes
// 0.25. The field is a snapshot and needs another call after HP or its maximum changes.
void BattleMode_Character::Calc_RemainHpRatio() {
    remainhpratio = static_cast<float>(Cur_HP) / static_cast<float>(Max_HP());
}

void BattleMode_Character::Calc_RemainMpRatio() { remainmpratio = Cur_MP / static_cast<float>(Max_MP()); }

GroupType BattleMode_Character::grouptype() const {
    const BattleMode_CharacterGroup* side = GroupPeek();
    return side ? side->grouptype : GroupType::None;
}

// The None values are set first, so a missing record or definition leaves nothing from the
// previous one. decoded_ is set in that case too, which saves repeated attempts.
void BattleMode_Character::DecodeRecord() const {
    job_ = JobType::None;
    atkType_ = AttackType::None;
    decodedInfo_ = nullptr;
    if (characterinfo != nullptr) {
        if (auto info = characterinfo->InfoData()) {
            job_ = info->Job();
            atkType_ = info->AtkType();
            decodedInfo_ = info.get();
        }
    }
    decodedFor_ = characterinfo.get();
    decoded_ = true;
}

AttackType BattleMode_Character::atktype() const {
    // Compares the record alone to keep reads cheap; a new definition within the same record is
    // noticed by RefreshStats.
    if (!decoded_ || decodedFor_ != characterinfo.get()) DecodeRecord();
    return atkType_;
}

JobType BattleMode_Character::Job() const {
    if (!decoded_ || decodedFor_ != characterinfo.get()) DecodeRecord();
    return job_;
}

// Runs in place of the basic attack for that frame; a timer that has run out stays so and is
// served in a later frame. MP drops to 0 after the cast even when no target was found, so the unit
// has to fill up again before its next try.
float BattleMode_Character::CastWhenFull(const Groups& groups) {
    const float wait = Excute_ActiveSkill(groups);
    Cur_MP = 0.0f;
    if (auto after = Visual()) after->Info_MP(0.0f, Max_MP(), true);
    return wait;
}

float BattleMode_Character::StartBasicAttack(const Groups& groups) {
    // The timer is set, not added to, so overshoot is dropped: at -0.02 with a delay of 1.5 it
    // restarts at 1.5, not 1.48. Setting it before the target checks makes an attack without a
    // target cost a full delay as well.
    RemainTime = GetStats(Stats::AttackDelay);

    const GroupPtr& enemySide =
        grouptype() == GroupType::Left ? groups[ToIndex(GroupType::Right)] : groups[ToIndex(GroupType::Left)];
    if (enemySide == nullptr) return 0.0f;
    UnitPtr target = Get_AttackTarget(*enemySide);
    if (target == nullptr) return 0.0f;

    // Damage and the critical roll are fixed when the action is built, so later stat changes on
    // the attacker do not alter these two numbers.
    auto action = MakePooled<BattleMode_BasicAttack>(shared_from_this(), std::move(target), atktype(),
                                                     Get_BaseAttackDamage(), GetCriticalDamage());
    if (SimulationLog* log = Log()) {
        if (auto record = action->GetCastingLogData()) log->AddBasicAttackLog(true, *this, *record);
    }
    auto shower = Visual();
    // The visual decides how long the battle loop waits; without one the wait is 0.
    return shower ? shower->Show_BasicAttack(action) : 0.0f;
}

float BattleMode_Character::Excute_ActiveSkill(const Groups& groups) {
    auto self = shared_from_this();
    auto skill = ActiveSkill;  // a stat refresh during the cast replaces ActiveSkill, not this one
    // A strong reference keeps the side alive for the whole cast. A unit without a side does not
    // cast, not even on itself.
    GroupPtr ownSide = Group();
    if (skill == nullptr || ownSide == nullptr) return 0.0f;

    std::shared_ptr<BattleMode_ActiveSkillAction> action;
    switch (skill->target) {
        case SkillTarget::Self:
            action = skill->GetAction(self, self, *ownSide);
            break;
        case SkillTarget::Friend: {
            PoolVector<UnitPtr> friends;
            ownSide->Get_FriendPriority(friends, skill->targetpriority);
            if (friends.empty()) return 0.0f;
            action = skill->GetAction(self, friends.front(), *ownSide);
            break;
        }
        case SkillTarget::Enemy: {
            const GroupPtr& enemySide =
                grouptype() == GroupType::Left ? groups[ToIndex(GroupType::Right)] : groups[ToIndex(GroupType::Left)];
            if (enemySide == nullptr) return 0.0f;
            UnitPtr maintarget = Get_AttackTarget(*enemySide);
            if (maintarget == nullptr) return 0.0f;
            action = skill->GetAction(self, maintarget, *enemySide);
            // Reported to the caster's own side, before the action is shown, for enemy casts
            // alone. The call is made whatever the caster's job is.
            if (action) ownSide->SynergyManager().UpdateSynergyCondition(JobType::Wizard, action);
            break;
        }
        default:
            return 0.0f;
    }
    if (action == nullptr) return 0.0f;
    auto view = Visual();
    return view ? view->Show_ActiveSkill(action) : 0.0f;
}

BattleMode_Character::UnitPtr BattleMode_Character::Get_AttackTarget(BattleMode_CharacterGroup& enemies) {
    if (!enemies.HasLivingUnit()) return nullptr;
    // The side hands out a plain pointer, and shared_from_this turns it into a share that the
    // action can hold. This needs the target to be owned by a shared_ptr.
    BattleMode_Character* first = enemies.FirstEnemyFor(Job());
    return first ? first->shared_from_this() : nullptr;
}

int BattleMode_Character::Get_BaseAttackDamage() const {
    switch (atktype()) {
        case AttackType::Physic:
            return CharacterOverallCalculator::FloorToInt(GetStats(Stats::P_ATK));
        case AttackType::Magic:
            return CharacterOverallCalculator::FloorToInt(GetStats(Stats::M_ATK));
        default:
            return 0;
    }
}

float BattleMode_Character::GetCriticalDamage() {
    const float draw = Random().Value();
    // A CRIT of 0.25 turns a draw of 0.20 into a critical hit and leaves 0.30 normal. The literal
    // 1 doubles as the mark for no critical, which the damage forms compare against exactly.
    return draw <= GetStats(Stats::CRIT) ? GetStats(Stats::CDI) : 1.0f;
}

float BattleMode_Character::Get_BaseResistanceDamage(AttackType type) const {
    switch (type) {
        case AttackType::Physic:
            // Defence has diminishing returns: 0 gives 1, 100 gives 0.75, 300 gives 0.5. GetStats
            // keeps the defences at 0 or more, so the divisor is at least 300 and defence cannot
            // raise damage.
            return 300.0f / (GetStats(Stats::P_DEF) + 300.0f);
        case AttackType::Magic:
            return 300.0f / (GetStats(Stats::M_DEF) + 300.0f);
        default:
            return 1.0f;
    }
}

bool BattleMode_Character::CalculateCriticalDamage(float cridmg, float& dmg) const {
    // Since CDI can be as low as 1, a critical roll at that value also counts as a normal hit.
    if (cridmg == 1.0f) return false;
    dmg = dmg * cridmg;
    return true;
}

void BattleMode_Character::CalculatePositionValue(float posdmg, float& dmg) const {
    // The attacker's bonus and this unit's row resistance are netted before they scale the hit:
    // 100 with 0.20 against 0.05 gives 115. A resistance above the bonus lowers the damage.
    dmg = dmg + dmg * (posdmg - pos_addres);
}

// The shared last step: position, rounding down, then the minimum of 1. Rounding must come last,
// or fractions would be lost between factors. The result is the size of the hit, not the HP lost:
// 40 damage to a unit with 5 HP returns 40.
int BattleMode_Character::FinishDamage(float d, float cri_dmg, float pos_dmg, bool positionEffected) {
    if (positionEffected) CalculatePositionValue(pos_dmg, d);
    int n = CharacterOverallCalculator::FloorToInt(d);
    if (n < 1) n = 1;
    Decrease_HP(n, cri_dmg != 1.0f);
    return n;
}

// With 200 damage, a critical factor of 1.5 and a defence of 300: 200 * 1.5 * 0.5 = 150 before
// position.
int BattleMode_Character::Proc_BasicDamage(AttackType type, int dmg, float cri_dmg, float pos_dmg,
                                           bool positionEffected) {
    float d = static_cast<float>(dmg);
    CalculateCriticalDamage(cri_dmg, d);
    d = d * Get_BaseResistanceDamage(type);
    return FinishDamage(d, cri_dmg, pos_dmg, positionEffected);
}

int BattleMode_Character::Proc_TrueDamage(int dmg, float cri_dmg, float pos_dmg, bool positionEffected) {
    float d = static_cast<float>(dmg);
    CalculateCriticalDamage(cri_dmg, d);
    return FinishDamage(d, cri_dmg, pos_dmg, positionEffected);
}

int BattleMode_Character::Proc_PercentDamage(AttackType type, int dmg, float percent, float cri_dmg, float pos_dmg,
                                             bool positionEffected) {
    const float resistance = Get_BaseResistanceDamage(type);
    // `percent` is a fraction of this unit's maximum HP, not of what it has left. With 1000 HP,
    // 0.1 and 50 flat the sum is 150; a critical factor of 2 and a resistance of 0.5 bring it to
    // 300 and back to 150.
    float inner = static_cast<float>(Max_HP()) * percent + static_cast<float>(dmg);
    CalculateCriticalDamage(cri_dmg, inner);
    return FinishDamage(resistance * inner, cri_dmg, pos_dmg, positionEffected);
}

int BattleMode_Character::Proc_BurnLifeDamage(AttackType type, int dmg, int adddmg, float cri_dmg, float pos_dmg,
                                              bool positionEffected) {
    // Defence reduces `dmg` but not `adddmg`, while a critical hit multiplies both: 0.5 * 100 + 40
    // = 90, doubled to 180.
    float d = Get_BaseResistanceDamage(type) * static_cast<float>(dmg) + static_cast<float>(adddmg);
    CalculateCriticalDamage(cri_dmg, d);
    return FinishDamage(d, cri_dmg, pos_dmg, positionEffected);
}

void BattleMode_Character::Decrease_HP(int value, bool critical) {
    std::shared_ptr<BattleMode_Character> keep;  // the death report may drop the last other owner
    const std::int64_t hp = static_cast<std::int64_t>(Cur_HP) - value;
    Cur_HP = static_cast<int>(std::clamp<std::int64_t>(hp, INT32_MIN, INT32_MAX));
    if (Cur_HP <= 0) {
        Cur_HP = 0;
        // A set handler is also the mark that the death is still unreported. Without one, neither
        // the synergy manager nor the visual is told of the death here.
        if (onDead) {
            keep = weak_from_this().lock();
            // The handler is moved out and the member cleared before the call, so further damage
            // dealt from inside it cannot report the death again, and the handler may replace
            // onDead without destroying itself while it runs.
            auto handler = std::move(onDead);
            onDead = nullptr;
            handler(*this);
            if (auto side = Group()) side->SynergyManager().OnGroupCharacterDead(*this);
            if (auto view = Visual()) view->Show_Die();
        }
    }
    if (auto view = Visual()) {
        view->Show_HPChangeText(-value, critical);
        view->Info_HP(Cur_HP, Max_HP(), true);
    }
}

void BattleMode_Character::Increase_HP(int value) {
    if (Cur_HP <= 0) return;  // a dead unit stays dead: its death has been reported once
    const std::int64_t hp = static_cast<std::int64_t>(Cur_HP) + value;
    // The gain is capped but the text shows the full amount: 480 + 50 with a maximum of 500 ends
    // at 500 and shows 50.
    Cur_HP = static_cast<int>(std::clamp<std::int64_t>(hp, INT32_MIN, Max_HP()));
    if (auto view = Visual()) {
        view->Show_HPChangeText(value, false);
        view->Info_HP(Cur_HP, Max_HP(), true);
    }
}

void BattleMode_Character::Increase_MP(int value) {
    Cur_MP += static_cast<float>(value);
    // Reaching the maximum here does not cast. ActionExecute does that in a later frame in which
    // the unit is alive and neither stunned nor silenced.
    if (Cur_MP > static_cast<float>(Max_MP())) Cur_MP = static_cast<float>(Max_MP());
    if (auto view = Visual()) {
        view->Show_MPChangeText(value);
        view->Info_MP(Cur_MP, Max_MP(), true);
    }
}

void BattleMode_Character::Decrease_MP(int value) {
    Cur_MP -= static_cast<float>(value);
    if (Cur_MP < 0.0f) Cur_MP = 0.0f;
    if (auto view = Visual()) {
        view->Show_MPChangeText(-value);
        view->Info_MP(Cur_MP, Max_MP(), true);
    }
}

bool BattleMode_Character::CheckShield(bool decrease) {
    // Asking without `decrease` uses up nothing, and with no shield held both forms answer false
    // before UseShield is reached.
    if (!state_shield.IsActive() || !decrease) return state_shield.IsActive();
    return state_shield.UseShield([this] {
        if (auto view = Visual()) view->Show_ShiledActive();
    });
}

void BattleMode_Character::OnChangeAggroState() {
    // A dead unit's visual gets no more state updates; the other visual handlers below follow the
    // same rule.
    if (Cur_HP <= 0) return;
    if (auto view = Visual()) view->CharacterStateChange_Aggro(*this);
}

void BattleMode_Character::OnChangedDetailAggroState(bool added,
                                                     const std::shared_ptr<ActiveSkillDurationAction>& action) {
    // There is no HP check here: the side's aggro list has to follow this holder even after death,
    // or it would keep an entry that is gone.
    auto side = Group();
    if (side == nullptr) return;
    if (added) {
        side->AddAggroAction(action);
    } else {
        side->RemoveAggroAction(action);
    }
}

void BattleMode_Character::OnChangeStunState() {
    if (Cur_HP <= 0) return;
    if (auto view = Visual()) view->CharacterStateChange_Stun(*this);
}

void BattleMode_Character::OnChangeSilent() {
    if (Cur_HP <= 0) return;
    if (auto view = Visual()) view->CharacterStateChange_Silent(*this);
}

void BattleMode_Character::OnChangeShield() {
    if (Cur_HP <= 0) return;
    if (auto view = Visual()) view->CharacterStateChange_Shield(*this);
}

void BattleMode_Character::OnChangedBuffState() {
    // Comes before the HP check so that `overall` follows for a dead unit too, and the visual
    // reads current stats. The base stats are usually unchanged here; it is the holder's new
    // revision that makes the sums recompute.
    RefreshStats();
    if (Cur_HP <= 0) return;
    if (auto view = Visual()) view->CharacterStateChange_Buff(*this);
}

void BattleMode_Character::OnChangedDotState() {
    if (Cur_HP <= 0) return;
    if (auto view = Visual()) view->CharacterStateChange_Dot(*this);
}

engine::RandomSource& BattleMode_Character::Random() const {
    // The side is looked up at each call, so a unit that is placed or removed uses the other
    // source from its next draw.
    if (const BattleMode_CharacterGroup* side = GroupPeek()) return side->Random();
    return engine::Random::Source();
}

}  // namespace plumvale
