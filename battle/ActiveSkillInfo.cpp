// The active skill: building its abilities from the rows, planning a cast, and the shared
// preparation every ability's planning starts with.
#include "battle/ActiveSkillInfo.h"
#include "battle/BattlePool.h"

#include "battle/AttackBurnlife.h"
#include "battle/AttackDot.h"
#include "battle/AttackDrainlife.h"
#include "battle/AttackNormal.h"
#include "battle/AttackPercent.h"
#include "battle/AttackTrue.h"
#include "battle/BattleMode_ActiveSkillAction.h"
#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle/DirectDecreaseMP.h"
#include "battle/DirectHeal.h"
#include "battle/DirectIncreaseMP.h"
#include "battle/DurationAggro.h"
#include "battle/DurationBuff.h"
#include "battle/DurationShield.h"
#include "battle/DurationSilent.h"
#include "battle/DurationStun.h"

namespace plumvale {

namespace {

// Turns the ability rows of a skill into planner objects and uses them to plan casts. Set picks a
// planner class for each row through MakeAbility and stores it in `abilitylist`; GetAction later
// asks each planner for its effects and gathers them in one cast. The ActiveSkillAbility members
// at the end are the shared steps for the planners: choosing targets around the main target, and
// growing a row's amounts by skill level, artifact and piece level.
std::unique_ptr<ActiveSkillAbility> MakeAbility(EnumAbilityType type,
                                                std::shared_ptr<const ActiveSkillInfo::Ability> row, int level) {
    switch (type) {
        case EnumAbilityType::ATK_Normal:
            return std::make_unique<AttackNormal>(std::move(row), level);
        case EnumAbilityType::ATK_True:
            return std::make_unique<AttackTrue>(std::move(row), level);
        case EnumAbilityType::ATK_Percent:
            return std::make_unique<AttackPercent>(std::move(row), level);
        case EnumAbilityType::ATK_Dot:
            return std::make_unique<AttackDot>(std::move(row), level);
        case EnumAbilityType::ATK_Drainlife:
            return std::make_unique<AttackDrainlife>(std::move(row), level);
        case EnumAbilityType::ATK_Burnlife:
            return std::make_unique<AttackBurnlife>(std::move(row), level);
        case EnumAbilityType::Special_IncreaseMP:
            return std::make_unique<DirectIncreaseMP>(std::move(row), level);
        case EnumAbilityType::Special_DecreaseMP:
            return std::make_unique<DirectDecreaseMP>(std::move(row), level);
        case EnumAbilityType::Special_Heal:
            return std::make_unique<DirectHeal>(std::move(row), level);
        case EnumAbilityType::Special_Shield:
            return std::make_unique<DurationShield>(std::move(row), level);
        case EnumAbilityType::Special_Stun:
            return std::make_unique<DurationStun>(std::move(row), level);
        case EnumAbilityType::Special_Silent:
            return std::make_unique<DurationSilent>(std::move(row), level);
        case EnumAbilityType::Special_Aggro:
            return std::make_unique<DurationAggro>(std::move(row), level);
        // Buffs and debuffs share one planner class; both kinds receive the row itself, so the
        // difference stays readable there.
        case EnumAbilityType::Special_Buff:
        case EnumAbilityType::Special_Debuff:
            return std::make_unique<DurationBuff>(std::move(row), level);
        // A kind without a planner gives null, which Set leaves out of the list, so such a row
        // adds nothing to a cast.
        default:
            return nullptr;
    }
}

}  // namespace

// Appends to `abilitylist` without clearing it, while target and priority are replaced. With 2
// abilities present, a call with 3 rows leaves up to 5, and all of them are then planned with the
// new target and priority.
void ActiveSkillInfo::Set(SkillTarget newTarget, SkillTargetPriority newPriority, const std::vector<Ability>& abilities,
                          int level, std::shared_ptr<const void> owner) {
    target = newTarget;
    targetpriority = newPriority;
    abilitylist.reserve(abilitylist.size() + abilities.size());
    for (const Ability& row : abilities) {
        // Points at the row inside the caller's data but shares the reference count of `owner`, so
        // nothing is copied and the row lives as long as `owner` is held. For that, `owner` must
        // be what keeps `abilities` alive; with an empty `owner` the pointer still works but holds
        // nothing, and the rows must outlive the skill.
        auto shared = std::shared_ptr<const Ability>(owner, &row);
        if (auto ability = MakeAbility(row.AbilityType(), std::move(shared), level)) {
            abilitylist.push_back(std::move(ability));
        }
    }
}

std::shared_ptr<BattleMode_ActiveSkillAction> ActiveSkillInfo::GetAction(const UnitPtr& caster,
                                                                         const UnitPtr& maintarget,
                                                                         BattleMode_CharacterGroup& targetgroup) {
    auto cast = MakePooled<BattleMode_ActiveSkillAction>(caster, maintarget, target);
    for (const auto& ability : abilitylist) {
        // Effects join the cast in row order, then in the order the planner returned them. If two
        // abilities return three effects each, all three of the first row come before those of the
        // second.
        for (auto& effect : ability->GetActions(caster, maintarget, targetgroup, target, targetpriority)) {
            cast->AddAction(std::move(effect));
        }
    }
    // Logged only after every effect has been added, so that the casting data covers the whole
    // plan. A missing caster or a caster without a log just skips this.
    if (caster != nullptr) {
        if (SimulationLog* log = caster->Log()) log->AddSkillCastingLog(*caster, cast->GetCastingLogData());
    }
    return cast;
}

// Members are initialised in the order the class declares them, so `abilityinfo` must stay
// declared before the two kinds that read it. They read the member, not `row`, which has been
// moved from by then. A null row gives None for both.
ActiveSkillAbility::ActiveSkillAbility(std::shared_ptr<const Ability> row, int skillLevel)
    : abilityinfo(std::move(row)),
      level(skillLevel),
      abilityType(abilityinfo ? abilityinfo->AbilityType() : EnumAbilityType::None),
      rangeType(abilityinfo ? abilityinfo->RangeType() : RangeType::None) {}

ActiveSkillAbility::ActionList ActiveSkillAbility::GetActions(const UnitPtr&, const UnitPtr&,
                                                              BattleMode_CharacterGroup&, SkillTarget,
                                                              SkillTargetPriority) {
    return {};
}

ActiveSkillAbility::TargetList ActiveSkillAbility::GetTargets(const UnitPtr& caster, const UnitPtr& maintarget,
                                                              BattleMode_CharacterGroup& targetgroup,
                                                              SkillTarget skilltarget,
                                                              SkillTargetPriority targetpriority) const {
    TargetList targets;
    // Without a main target there is no cell to measure the range from, so the list stays empty. A
    // missing caster does not stop the search; it only passes the job as None.
    if (maintarget == nullptr || abilityinfo == nullptr) return targets;
    const JobType job = caster ? caster->Job() : JobType::None;
    targetgroup.GetRangeCharacters(targets, rangeType, maintarget->PositionIndex, true, skilltarget, targetpriority,
                                   job);
    return targets;
}

float ActiveSkillAbility::ArtifactValue(const BattleMode_Character& caster) {
    // A caster without `characterinfo` goes in with level -1, whereas the piece level in Grown
    // falls back to 0.
    const int artifactLevel = caster.characterinfo ? caster.characterinfo->ArtifactLevel(1) : -1;
    return CharacterDatas::SkillInfo::GetGrowthCurveCalculator(1.0f, artifactLevel);
}

// Combines three inputs: this ability's level, the artifact value and the caster's piece level.
// The artifact value is passed in, so a planner can work it out once and use it for amount,
// duration and second effect alike.
float ActiveSkillAbility::Grown(const CharacterDatas::GrowthValue* g, float artifactValue,
                                const BattleMode_Character& caster) const {
    if (g == nullptr) return 0.0f;
    const int piece = caster.characterinfo ? caster.characterinfo->CharacterPieceLevel() : 0;
    return g->Get_Value(level, artifactValue, piece);
}

float ActiveSkillAbility::GrownValue(float artifactValue, const BattleMode_Character& caster) const {
    // The pointer refers into the row that `abilityinfo` keeps alive, so no copy is made. A row
    // without this record passes null, which Grown turns into 0.
    return Grown(abilityinfo && abilityinfo->value ? &*abilityinfo->value : nullptr, artifactValue, caster);
}

float ActiveSkillAbility::GrownDuration(float artifactValue, const BattleMode_Character& caster) const {
    return Grown(abilityinfo && abilityinfo->duration ? &*abilityinfo->duration : nullptr, artifactValue, caster);
}

float ActiveSkillAbility::GrownEffect(float artifactValue, const BattleMode_Character& caster) const {
    // Only the enclosing `effectvalue` can be missing; once it is there, its `effect` is a plain
    // member whose address can be taken directly.
    return Grown(abilityinfo && abilityinfo->effectvalue ? &abilityinfo->effectvalue->effect : nullptr, artifactValue,
                 caster);
}

}  // namespace plumvale
