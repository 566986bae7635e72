// Synergy abilities and the synergy cast: planned values by step, power and multiplier, landing
// without crit, row bonus or statistics, shields and dead targets, the builder and log lines.
#include <gtest/gtest.h>

#include "battle/DurationShield.h"
#include "battle/SimulationLog.h"
#include "battle/SynergyActionInfo.h"
#include "battle/Synergy_AttackDrainlife.h"
#include "battle/Synergy_AttackNormal.h"
#include "battle/Synergy_AttackPercent.h"
#include "battle/Synergy_AttackTrue.h"
#include "battle/Synergy_DecreaseMP.h"
#include "battle/Synergy_DurationSilent.h"
#include "battle/Synergy_DurationStun.h"
#include "tests/battle/SynergyTestSupport.h"

namespace plumvale::test {
namespace {

using BattleMode::SynergyAction::SynergyActionInfo;
using UnitList = std::vector<std::shared_ptr<BattleMode_Character>>;

// Yields null when the effect has another type, so one call both checks an effect's kind and gives
// access to its planned values.
template <class T>
std::shared_ptr<T> As(const std::shared_ptr<ActiveSkillAbilityAction>& action) {
    return std::dynamic_pointer_cast<T>(action);
}

// Gives each test a left side that casts and a right side that is hit. Builders belong to the left
// archer synergy whatever job the caster has, which is why log lines read "Left/Archer" and why a
// thief can serve as caster in the drain test.
class SynergyAbilitiesTest : public SynergyTest {
protected:
    void SetUp() override {
        SynergyTest::SetUp();
        // The pointers stay good for the whole test because the base fixture holds each side
        // through its own heap allocation, so adding the second side does not move the first.
        side_ = &MakeSynergySide(GroupType::Left);
        enemies_ = &MakeSynergySide(GroupType::Right);
    }

    // A builder of the left side's archer synergy holding `entries`.
    SynergyActionInfo& Builder(const std::vector<ConstValueSO::SynergyAbility>& entries) {
        // Held by unique_ptr so that a returned reference survives later calls: a test may make a
        // second builder while still using the first, and growth of the vector moves only the
        // pointers.
        builders_.push_back(std::make_unique<SynergyActionInfo>(side_->Synergy(JobType::Archer)));
        builders_.back()->Set(entries);
        return *builders_.back();
    }

    // Units made without stats start at 1000 HP, the figure the damage checks count down from.
    // Each call places the unit on the next cell of the right side, in call order.
    std::shared_ptr<BattleMode_Character> Enemy(const std::string& id, std::vector<Stat> stats = {}) {
        auto unit = MakeUnit(MakeInfo(id, JobType::Knight), std::move(stats));
        Place(*enemies_, {unit});
        return unit;
    }

    Side* side_ = nullptr;
    Side* enemies_ = nullptr;
    std::vector<std::unique_ptr<SynergyActionInfo>> builders_;
};

// Step 2 of each table at power 1000 and multiplier 0.25 (a wizard cast over four targets).
TEST_F(SynergyAbilitiesTest, PlannedValuesScaleByStepPowerAndMultiplierButNotTheDrainShare) {
    // Step 2 reads the middle column: (20 + 0.02 x 1000) x 0.25 = 10, the value expected for each
    // damage, mana and duration entry. The first column would give 5 and the third 15, so a wrong
    // column shows up.
    const StepTable base{10, 20, 30};
    const StepTable perPower{0.01f, 0.02f, 0.03f};
    const StepTable effect{0.1f, 0.2f, 0.3f};
    auto& builder = Builder(
        {Entry(EnumAbilityType::ATK_Normal, base, perPower), Entry(EnumAbilityType::ATK_True, base, perPower),
         Entry(EnumAbilityType::ATK_Percent, base, perPower, effect),
         Entry(EnumAbilityType::ATK_Drainlife, base, perPower, effect),
         Entry(EnumAbilityType::Special_DecreaseMP, base, perPower),
         Entry(EnumAbilityType::Special_Silent, base, perPower), Entry(EnumAbilityType::Special_Stun, base, perPower)});
    auto caster = Powered("c", JobType::Archer, 100);
    const UnitList targets{Enemy("t1"), Enemy("t2"), Enemy("t3"), Enemy("t4")};
    auto cast = builder.GetAction(caster, targets, 2, AttackType::Magic, 1000, 0.25f);

    ASSERT_EQ(cast->targetActions.size(), 4u);
    // Targets keep the order they were passed in, and within each target the effects keep the
    // order of the table, so the indexes 0 to 6 below follow the entries given to Builder.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto& [unit, effects] = cast->targetActions[i];
        EXPECT_EQ(unit, targets[i]);
        ASSERT_EQ(effects.size(), 7u);
        auto normal = As<Synergy_AttackNormal::GenerateAction>(effects[0]);
        auto pure = As<Synergy_AttackTrue::GenerateAction>(effects[1]);
        auto percent = As<Synergy_AttackPercent::GenerateAction>(effects[2]);
        auto drain = As<Synergy_AttackDrainlife::GenerateAction>(effects[3]);
        auto mana = As<Synergy_DecreaseMP::GenerateAction>(effects[4]);
        auto silent = As<Synergy_DurationSilent::GenerateAction>(effects[5]);
        auto stun = As<Synergy_DurationStun::GenerateAction>(effects[6]);
        // Stops here on a wrong type, since the checks below dereference all seven pointers.
        ASSERT_TRUE(normal && pure && percent && drain && mana && silent && stun);
        EXPECT_EQ(normal->dmg, 10);
        EXPECT_EQ(normal->atk_type, AttackType::Magic);
        EXPECT_EQ(pure->dmg, 10);
        EXPECT_EQ(percent->dmg, 10);
        // The percent share is scaled by the multiplier as well: 0.2 x 0.25 = 0.05.
        EXPECT_FLOAT_EQ(percent->percent, 0.05f);
        EXPECT_EQ(drain->dmg, 10);
        // The drain share is taken from the table as it is, 0.2 for step 2. The damage it is
        // applied to has already been cut by the multiplier, so scaling the share too would reduce
        // the heal twice.
        EXPECT_FLOAT_EQ(drain->drain, 0.2f);
        EXPECT_EQ(mana->decreasevalue, 10);
        EXPECT_FLOAT_EQ(silent->duration, 10.0f);
        EXPECT_FLOAT_EQ(stun->duration, 10.0f);
        // Only the effects that act for someone keep the caster.
        EXPECT_EQ(normal->Caster(), nullptr);
        EXPECT_EQ(pure->Caster(), caster);
        EXPECT_EQ(percent->Caster(), caster);
        EXPECT_EQ(drain->Caster(), caster);
        EXPECT_EQ(mana->Caster(), nullptr);
        EXPECT_EQ(silent->Caster(), nullptr);
        EXPECT_EQ(stun->Caster(), nullptr);
    }
    EXPECT_EQ(cast->Caster, nullptr);  // the calling synergy labels the cast
    EXPECT_EQ(cast->castingGroupType, GroupType::None);
}

TEST_F(SynergyAbilitiesTest, BuilderKeepsOnlyTypesWithASynergyForm) {
    // Both dropped kinds are covered: a named type without a synergy form leaves one info line
    // carrying its name, while a value outside the named types is dropped with no info line
    // showing its number.
    auto& builder =
        Builder({Entry(EnumAbilityType::Special_Heal, {1, 1, 1}), Entry(static_cast<EnumAbilityType>(99), {1, 1, 1}),
                 Entry(EnumAbilityType::ATK_Percent, {1, 1, 1})});
    // The percent entry was third in the list but sits at index 0, so positions in abilities count
    // kept entries rather than table rows.
    ASSERT_EQ(builder.abilities.size(), 1u);
    EXPECT_NE(dynamic_cast<Synergy_AttackPercent*>(builder.abilities[0].get()), nullptr);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, "Special_Heal"), 1u);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, "99"), 0u);

    // Damage then stun for the single target of an archer-style cast.
    auto& pair =
        Builder({Entry(EnumAbilityType::ATK_Normal, {5, 5, 5}), Entry(EnumAbilityType::Special_Stun, {1, 1, 1})});
    auto target = Enemy("t");
    // No caster is needed to plan these effects. Power 0 and multiplier 1 leave the plain table
    // values.
    auto cast = pair.GetAction(nullptr, {target}, 1, AttackType::Physic, 0, 1.0f);
    ASSERT_EQ(cast->targetActions.size(), 1u);
    ASSERT_EQ(cast->targetActions[0].second.size(), 2u);
    EXPECT_NE(As<Synergy_AttackNormal::GenerateAction>(cast->targetActions[0].second[0]), nullptr);
    EXPECT_NE(As<Synergy_DurationStun::GenerateAction>(cast->targetActions[0].second[1]), nullptr);

    // An empty list still makes a cast, which lands nothing.
    auto& empty = Builder({});
    // A target is passed on purpose: with no abilities the cast gets no entry for it, rather than
    // an entry with an empty effect list.
    auto nothing = empty.GetAction(nullptr, {target}, 1, AttackType::Physic, 0, 1.0f);
    EXPECT_TRUE(nothing->targetActions.empty());
    nothing->ProcessAction();
    EXPECT_EQ(target->Cur_HP, 1000);
}

TEST_F(SynergyAbilitiesTest, StepZeroPlansZeroAndDamageStillDealsOne) {
    // At step 1 this table would plan 50 + 1 x 1000 = 1050. Step 0 selects no column, so the power
    // part is dropped along with the base.
    auto& builder = Builder({Entry(EnumAbilityType::ATK_Normal, {50, 50, 50}, {1, 1, 1})});
    auto target = Enemy("t");
    auto cast = builder.GetAction(nullptr, {target}, 0, AttackType::Physic, 1000, 1.0f);
    EXPECT_EQ(As<Synergy_AttackNormal::GenerateAction>(cast->targetActions[0].second[0])->dmg, 0);
    // Landing raises the planned 0 to the minimum hit of 1, hence 1000 - 1 = 999.
    cast->ProcessAction();
    EXPECT_EQ(target->Cur_HP, 999);
}

// Defence applies; crit, the row bonus and the battle statistics do not.
TEST_F(SynergyAbilitiesTest, LandingUsesDefenceOnly) {
    auto& builder =
        Builder({Entry(EnumAbilityType::ATK_Normal, {100, 100, 100}), Entry(EnumAbilityType::ATK_True, {100, 100, 100}),
                 Entry(EnumAbilityType::ATK_Percent, {100, 100, 100}, {0, 0, 0}, StepTable{0.1f, 0.1f, 0.1f})});
    // A crit chance of 1 with a large crit damage stat would change the result on any hit that
    // rolled for crit, so the exact HP below proves that none did.
    auto caster = Powered("c", JobType::Archer, 100, {{Stats::CRIT, 1.0f}, {Stats::CDI, 3.0f}});
    Place(*side_, {caster});
    auto target = MakeUnit(MakeInfo("t", JobType::Knight), {{Stats::P_DEF, 300}});
    // Added to the group directly because Place would put the unit on cell 0, where the back row's
    // resistance could not show.
    enemies_->group->AddCharacter(target, 9);  // the back row resists 0.05
    builder.GetAction(caster, {target}, 1, AttackType::Physic, 0, 1.0f)->ProcessAction();
    // 100 x 0.5, then 100, then 0.5 x (1000 x 0.1 + 100)
    EXPECT_EQ(target->Cur_HP, 1000 - 50 - 100 - 100);
    // Both ends are checked, damage taken on the target and damage dealt on the caster, and all
    // four counters stay at zero.
    EXPECT_EQ(VisualOf(target).logged, (std::array<long long, 4>{}));
    EXPECT_EQ(VisualOf(caster).logged, (std::array<long long, 4>{}));
    for (const auto& event : VisualOf(target).events) EXPECT_EQ(event.find("crit"), std::string::npos);
}

TEST_F(SynergyAbilitiesTest, DrainHealsTheCasterOncePerTarget) {
    auto& builder =
        Builder({Entry(EnumAbilityType::ATK_Drainlife, {40, 40, 40}, {0, 0, 0}, StepTable{0.5f, 0.5f, 0.5f})});
    auto caster = Powered("c", JobType::Thief, 1000);
    // Leaves ample room below the caster's maximum of 999, so the heals are not cut off and can be
    // summed exactly.
    caster->Cur_HP = 100;
    auto first = Enemy("t1");
    auto second = Enemy("t2", {{Stats::P_DEF, 300}});
    builder.GetAction(caster, {first, second}, 1, AttackType::Physic, 0, 1.0f)->ProcessAction();
    EXPECT_EQ(first->Cur_HP, 960);
    EXPECT_EQ(second->Cur_HP, 980);
    // The heal follows the damage dealt after defence, not the planned 40: the first target loses
    // 40 and returns 20, the second loses 20 because of its defence and returns 10.
    EXPECT_EQ(caster->Cur_HP, 100 + 20 + 10);
    // Two separate HP events show that the heals arrive target by target instead of as one sum of
    // 30.
    EXPECT_EQ(VisualOf(caster).events, (std::vector<std::string>{"HP 20", "HP 10"}));
}

TEST_F(SynergyAbilitiesTest, StunAndSilenceJoinTheHoldersAndEndAfterTheirDuration) {
    auto& builder = Builder({Entry(EnumAbilityType::Special_Stun, {0.5f, 0.5f, 0.5f}),
                             Entry(EnumAbilityType::Special_Silent, {1.0f, 1.0f, 1.0f}),
                             Entry(EnumAbilityType::Special_DecreaseMP, {30, 30, 30})});
    auto target = Enemy("t", {{Stats::AttackDelay, 2.0f}});
    // A partly run attack timer, so that the jump to the full delay of 2 s after the cast can be
    // seen.
    target->RemainTime = 0.25f;
    // Less mana than the 30 to be taken, so the loss has to stop at 0 instead of reaching -10.
    target->Cur_MP = 20.0f;
    auto log = std::make_shared<SimulationLog>();
    // Attached before the cast lands, because the landing lines are looked for as well as the
    // ending ones.
    target->simulationLog = log;
    builder.GetAction(nullptr, {target}, 1, AttackType::Physic, 0, 1.0f)->ProcessAction();
    EXPECT_TRUE(target->state_stun.IsActive());
    EXPECT_TRUE(target->state_silent.IsActive());
    EXPECT_FLOAT_EQ(target->RemainTime, 2.0f);
    EXPECT_FLOAT_EQ(target->Cur_MP, 0.0f);

    // Half a second uses up the stun of 0.5 s and leaves 0.5 s of the silence. The second call
    // ends that too, so the two states run on separate clocks.
    target->StateExecute(0.5f);
    EXPECT_FALSE(target->state_stun.IsActive());
    EXPECT_TRUE(target->state_silent.IsActive());
    target->StateExecute(0.5f);
    EXPECT_FALSE(target->state_silent.IsActive());

    EXPECT_NE(log->log.find("Left/Archer,t,Special_Stun,duration : 0.5"), std::string::npos) << log->log;
    EXPECT_NE(log->log.find("Left/Archer,t,Special_Silent,duration : 1"), std::string::npos);
    // The line reports the planned 30, although the target had only 20 to lose.
    EXPECT_NE(log->log.find("Special_DecreaseMP,decrease : 30"), std::string::npos);
    // The two ending lines differ in their last field: the stun's carries a text, while the
    // silence's is empty and is followed directly by the line break.
    EXPECT_NE(log->log.find("지속 스킬 종료,Special_Stun,시너지효과"), std::string::npos);
    EXPECT_NE(log->log.find("지속 스킬 종료,Special_Silent,\n"), std::string::npos);
}

// A shield takes the whole cast for its unit and a dead unit gets nothing; both keep their
// effects, which a second landing would still deliver.
TEST_F(SynergyAbilitiesTest, ShieldAndDeathKeepTheTargetsEffects) {
    auto& builder =
        Builder({Entry(EnumAbilityType::ATK_True, {100, 100, 100}), Entry(EnumAbilityType::Special_Stun, {1, 1, 1})});
    auto dead = Enemy("dead");
    auto shielded = Enemy("shielded");
    auto open = Enemy("open");
    // Set before the cast is built, so the dead unit still gets a planned entry and is passed over
    // only at landing.
    dead->Cur_HP = 0;
    auto shield = std::make_shared<DurationShield::GenerateAction>();
    shield->target = shielded;
    // A quantity of 1 against 100 true damage: the shield stops the whole cast, stun included, and
    // does not let the other 99 through.
    shield->shieldqty = 1;
    shield->duration = 10.0f;
    shield->ProcessingAction(1.0f);
    auto log = std::make_shared<SimulationLog>();
    shielded->simulationLog = log;

    auto cast = builder.GetAction(nullptr, {dead, shielded, open}, 1, AttackType::Physic, 0, 1.0f);
    cast->ProcessAction();
    EXPECT_EQ(dead->Cur_HP, 0);
    EXPECT_EQ(shielded->Cur_HP, 1000);
    EXPECT_FALSE(shielded->state_stun.IsActive());
    // One flash for the two effects, since the shield answers the cast once and not each effect.
    EXPECT_EQ(VisualOf(shielded).shieldFlashes, 1);
    EXPECT_NE(log->log.find("방어막 활성"), std::string::npos);
    EXPECT_EQ(open->Cur_HP, 900);
    EXPECT_TRUE(open->state_stun.IsActive());
    ASSERT_EQ(cast->targetActions.size(), 3u);
    EXPECT_EQ(cast->targetActions[0].second.size(), 2u);
    EXPECT_EQ(cast->targetActions[1].second.size(), 2u);
    // Effects that have landed are taken out of the cast, which is what keeps a second landing
    // from hitting this unit again.
    EXPECT_TRUE(cast->targetActions[2].second.empty());

    cast->ProcessAction();  // the used-up shield no longer holds; the open unit is not hit again
    EXPECT_EQ(shielded->Cur_HP, 900);
    EXPECT_EQ(open->Cur_HP, 900);
}

TEST_F(SynergyAbilitiesTest, AttackLinesNameTheSynergyAndTheDrainGoesToTheCastersLog) {
    auto& builder =
        Builder({Entry(EnumAbilityType::ATK_Drainlife, {40, 40, 40}, {0, 0, 0}, StepTable{0.5f, 0.5f, 0.5f}),
                 Entry(EnumAbilityType::ATK_Normal, {10, 10, 10})});
    auto caster = Powered("hunter", JobType::Archer, 1000);
    Place(*side_, {caster});
    // Low enough that the heal of 20 fits below the maximum and is logged in full.
    caster->Cur_HP = 10;
    auto target = Enemy("prey");
    auto targetLog = std::make_shared<SimulationLog>();
    auto casterLog = std::make_shared<SimulationLog>();
    target->simulationLog = targetLog;
    caster->simulationLog = casterLog;
    builder.GetAction(caster, {target}, 1, AttackType::Physic, 0, 1.0f)->ProcessAction();
    // The drain effect keeps its caster, so its line names synergy and unit, "Left/Archer/hunter".
    // The normal attack keeps none and shows the synergy alone.
    EXPECT_NE(targetLog->log.find(",Left/Archer/hunter,prey,ATK_Drainlife,dmg : 40\n"), std::string::npos)
        << targetLog->log;
    EXPECT_NE(targetLog->log.find(",Left/Archer,prey,ATK_Normal,dmg : 10\n"), std::string::npos);
    // Here the caster is the receiver, so it stands in the target field and the synergy is the
    // source. The amount is 40 x 0.5 = 20.
    EXPECT_NE(casterLog->log.find(",Left/Archer,hunter,ATK_Drainlife,drain : 20\n"), std::string::npos)
        << casterLog->log;
}

}  // namespace
}  // namespace plumvale::test
