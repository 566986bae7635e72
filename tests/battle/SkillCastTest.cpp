// Skill casts: planning per target, shields blocking an enemy's whole cast, hit shares, done
// effects, friend targets dying between hits and one crit draw per damage ability.
#include <gtest/gtest.h>

#include "battle/AttackNormal.h"
#include "battle/AttackTrue.h"
#include "battle/DurationBuff.h"
#include "battle/DurationShield.h"
#include "tests/battle/BattleTestSupport.h"

namespace plumvale::test {
namespace {

// Plans casts of a caster's active skill and applies them hit by hit. Planning picks the targets,
// rolls the crits and gives each target its list of effects; every later ProcessingAction call is
// one hit, with its share of the whole. The tests therefore look at the plan first and at HP,
// shield charges and logged amounts after the hits. HP changed between the two steps shows what is
// decided at planning and what is checked again at each hit.
class SkillCastTest : public BattleTest {
protected:
    // A caster (cell 3 of the left side) with the given skill and an enemy (cell 4 of the
    // right side); row 1 has no position terms.
    void Build(SkillTarget kind, std::vector<Ability> abilities, std::vector<Stat> casterStats = {}) {
        // Both sides and both units are made anew on every call, so a test can call this in a loop
        // and start each case with an enemy at full HP.
        left = MakeSide(GroupType::Left);
        right = MakeSide(GroupType::Right);
        caster = MakeUnit(MakeInfo("caster", JobType::Wizard, AttackType::Magic, kind, std::move(abilities)),
                          std::move(casterStats));
        enemy = MakeUnit(MakeInfo("enemy", JobType::Knight));
        left->AddCharacter(caster, 3);
        right->AddCharacter(enemy, 4);
    }

    std::shared_ptr<BattleMode_ActiveSkillAction> Plan(const std::shared_ptr<BattleMode_Character>& main,
                                                       BattleMode_CharacterGroup& side) {
        return caster->ActiveSkill->GetAction(caster, main, side);
    }

    // Applies the shield through its own effect, as a cast would, instead of putting an entry
    // straight into the unit's holder. The target, charges and duration have to be set before the
    // effect is processed.
    void GiveShield(const std::shared_ptr<BattleMode_Character>& unit, int charges) {
        auto shield = std::make_shared<DurationShield::GenerateAction>();
        shield->target = unit;
        shield->shieldqty = charges;
        shield->duration = 10.0f;
        shield->ProcessingAction(1.0f);
    }

    std::shared_ptr<BattleMode_CharacterGroup> left, right;
    std::shared_ptr<BattleMode_Character> caster, enemy;
};

TEST_F(SkillCastTest, TwoAbilitiesOnOneTargetShareOneEntryInAbilityOrder) {
    auto debuff = Row(EnumAbilityType::Special_Debuff, RangeType::Target_1, 0, 3);
    debuff.buffeffectvalue = CharacterDatas::BuffEffectValue{{{BuffStats::P_DEF, 10}}};
    auto junk = Row(EnumAbilityType::None, RangeType::Target_1, 5);
    // A type name that matches no ability makes the skill leave this row out, so three rows give
    // an ability list of two.
    junk.abilitytype = "NotAnAbility";
    Build(SkillTarget::Enemy, {Row(EnumAbilityType::ATK_Normal, RangeType::Target_1, 10), junk, debuff});
    ASSERT_EQ(caster->ActiveSkill->abilitylist.size(), 2u);

    auto cast = Plan(enemy, *right);
    // Targets are grouped: two abilities that find the same enemy give one entry with two effects,
    // not two entries. The effects keep the order of the rows, and the dropped row between them
    // leaves no gap.
    ASSERT_EQ(cast->skilltargets.size(), 1u);
    const auto& effects = cast->skilltargets.front().second;
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_NE(dynamic_cast<AttackNormal::GenerateAction*>(effects[0].get()), nullptr);
    // A debuff is planned with the same class as a buff; only its flag tells them apart.
    auto* planned = dynamic_cast<DurationBuff::GenerateAction*>(effects[1].get());
    ASSERT_NE(planned, nullptr);
    EXPECT_TRUE(planned->debuff);
    EXPECT_EQ(cast->caster, caster);
    EXPECT_EQ(cast->maintarget, enemy);
}

TEST_F(SkillCastTest, ShieldedEnemyAbsorbsTheFirstHitAndLeavesTheCast) {
    Build(SkillTarget::Enemy, {Row(EnumAbilityType::ATK_True, RangeType::Target_1, 100)});
    // Two charges show that a cast costs only one. The first hit takes the count from 2 to 1 and
    // removes the enemy from the cast, so the hits of 0.3 and 0.4 find no target and neither hurt
    // it nor touch the second charge.
    GiveShield(enemy, 2);
    auto cast = Plan(enemy, *right);
    cast->ProcessingAction(0.3f);
    EXPECT_EQ(enemy->Cur_HP, 1000);
    ASSERT_EQ(enemy->state_shield.actionlist().size(), 1u);
    EXPECT_EQ(enemy->state_shield.actionlist().front()->shieldqty, 1);
    EXPECT_TRUE(cast->skilltargets.empty());
    cast->ProcessingAction(0.3f);
    cast->ProcessingAction(0.4f);
    EXPECT_EQ(enemy->Cur_HP, 1000);
    EXPECT_EQ(enemy->state_shield.actionlist().front()->shieldqty, 1);
    EXPECT_EQ(VisualOf(enemy).shieldFlashes, 1);
}

TEST_F(SkillCastTest, HitSharesAreFlooredPerHit) {
    struct Case {
        EnumAbilityType type;
        std::vector<float> shares;
        std::vector<int> removed;
    };
    // Each case plans 100 damage and lists the HP lost per hit. Three shares of 0.33 remove 99 in
    // all, as the last hit is not topped up to 100. A normal attack that has dealt a whole hit
    // removes nothing more, and a true attack with a share of 0 still removes 1.
    const Case cases[] = {
        {EnumAbilityType::ATK_True, {0.3f, 0.3f, 0.4f}, {30, 30, 40}},
        {EnumAbilityType::ATK_True, {0.33f, 0.33f, 0.33f}, {33, 33, 33}},
        {EnumAbilityType::ATK_Normal, {0.3f, 0.3f, 0.4f}, {30, 30, 40}},
        {EnumAbilityType::ATK_Normal, {1.0f, 1.0f}, {100, 0}},  // done after a whole hit
        {EnumAbilityType::ATK_True, {0.0f}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MemberName(c.type));
        Build(SkillTarget::Enemy, {Row(c.type, RangeType::Target_1, 100)});
        auto cast = Plan(enemy, *right);
        std::vector<int> removed;
        for (float share : c.shares) {
            const int before = enemy->Cur_HP;
            cast->ProcessingAction(share);
            removed.push_back(before - enemy->Cur_HP);
        }
        EXPECT_EQ(removed, c.removed);
    }
}

TEST_F(SkillCastTest, FriendTargetThatDiesBetweenHitsGetsNothingMore) {
    // The range takes two friends, so the caster and the ally are both in the plan.
    auto row = Row(EnumAbilityType::Special_Heal, RangeType::Target_2, 50);
    Build(SkillTarget::Friend, {row});
    auto ally = MakeUnit(MakeInfo("ally", JobType::Knight));
    left->AddCharacter(ally, 4);
    // Both start far enough below their 1000 HP that the maximum never cuts a heal short.
    caster->Cur_HP = 500;
    ally->Cur_HP = 500;
    auto cast = Plan(caster, *left);
    ASSERT_EQ(cast->skilltargets.size(), 2u);
    cast->ProcessingAction(0.5f);
    // A heal is not scaled by the hit's share: a hit of 0.5 still gives the full 50, from 500 to
    // 550.
    EXPECT_EQ(ally->Cur_HP, 550);
    EXPECT_EQ(caster->Cur_HP, 550);
    // The ally stays in the plan but is dead by the second hit, which must not bring it back to
    // life.
    ally->Cur_HP = 0;
    cast->ProcessingAction(0.5f);
    EXPECT_EQ(ally->Cur_HP, 0);
    EXPECT_EQ(caster->Cur_HP, 600);
    // Two heals of 50 on the first hit and one on the second make 150; the dead ally adds nothing
    // to the log.
    EXPECT_EQ(VisualOf(caster).logged[static_cast<int>(LogType::Heal)], 150);  // planned amounts
}

TEST_F(SkillCastTest, CastWithoutTargetsDoesNothing) {
    Build(SkillTarget::Enemy, {Row(EnumAbilityType::ATK_True, RangeType::Target_1, 100)});
    // A unit with 0 HP is not found as a target, so the plan is empty and processing it must do
    // nothing.
    enemy->Cur_HP = 0;
    auto cast = Plan(enemy, *right);
    EXPECT_TRUE(cast->skilltargets.empty());
    cast->ProcessingAction(1.0f);
    EXPECT_EQ(enemy->Cur_HP, 0);
}

// The crit is rolled once per damage ability and cast, before any hit, whether or not the
// ability's range finds anybody; the other kinds never draw.
TEST_F(SkillCastTest, OneCritDrawPerDamageAbility) {
    auto burn = Row(EnumAbilityType::ATK_Burnlife, RangeType::Target_1, 10);
    burn.effectvalue = CharacterDatas::EffectValue{GrowthValue{0.1f, 0, 0, 0}};
    auto dot = Row(EnumAbilityType::ATK_Dot, RangeType::Target_1, 10);
    dot.doteffectvalue = CharacterDatas::DotEffectValue{{{1.0f, 1.0f}}};
    Build(SkillTarget::Enemy,
          {Row(EnumAbilityType::ATK_Normal, RangeType::Target_1, 10),
           Row(EnumAbilityType::Special_Heal, RangeType::Target_1, 10),
           Row(EnumAbilityType::ATK_True, RangeType::Range_2, 10), burn, dot,
           Row(EnumAbilityType::Special_Stun, RangeType::Target_1, 0, 1)},
          {{Stats::CRIT, 0.5f}, {Stats::CDI, 2.0f}});
    auto script = std::make_shared<engine::ScriptedRandom>();
    // One number for each damage ability, in row order: normal, true, burn, dot. The heal and the
    // stun take none, which is why six abilities use up four draws.
    for (double draw : {0.5, 0.9, 0.0, 1.0}) script->Push(draw);
    // Both sides share the script, so a draw is counted whichever side's source it comes from.
    left->SetRandom(script);
    right->SetRandom(script);

    auto cast = Plan(enemy, *right);
    EXPECT_EQ(script->Remaining(), 0u);
    const auto& effects = cast->skilltargets.front().second;
    ASSERT_EQ(effects.size(), 6u);
    // A draw of 0.5 against a crit chance of 0.5 still counts as a crit, 0.9 does not, and 0.0
    // does. The cast is to a reference, so an effect of another kind throws and fails the test
    // instead of giving a null pointer.
    EXPECT_FLOAT_EQ(dynamic_cast<ActiveSkillAttackAction&>(*effects[0]).cri_dmg, 2.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<ActiveSkillAttackAction&>(*effects[2]).cri_dmg, 1.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<ActiveSkillAttackAction&>(*effects[3]).cri_dmg, 2.0f);

    // The same skill on a main target nobody can be found around still draws four times.
    for (double draw : {1.0, 1.0, 1.0, 1.0}) script->Push(draw);
    enemy->Cur_HP = 0;
    auto empty = Plan(enemy, *right);
    EXPECT_TRUE(empty->skilltargets.empty());
    EXPECT_EQ(script->Remaining(), 0u);
}

}  // namespace
}  // namespace plumvale::test
