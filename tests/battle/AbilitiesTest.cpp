// The abilities: grown amounts, burn payment, percent damage, damage over time with shields,
// drain, heals on the dead, stacked stuns and debuffs.
#include <gtest/gtest.h>

#include "battle/AttackBurnlife.h"
#include "battle/AttackDot.h"
#include "battle/AttackDrainlife.h"
#include "battle/AttackPercent.h"
#include "battle/DirectHeal.h"
#include "battle/DirectIncreaseMP.h"
#include "battle/DurationBuff.h"
#include "battle/DurationShield.h"
#include "battle/DurationStun.h"
#include "tests/battle/BattleTestSupport.h"

namespace plumvale::test {
namespace {

// Sets up two sides without a battle loop: a physical wizard on the left and a knight on the
// right. Tests build effects by hand or through GetActions, apply them with ProcessingAction,
// whose argument is the share to land, and move time on themselves through StateExecute.
class AbilitiesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        left = MakeSide(GroupType::Left);
        right = MakeSide(GroupType::Right);
        caster = MakeUnit(MakeInfo("caster", JobType::Wizard, AttackType::Physic));
        enemy = MakeUnit(MakeInfo("enemy", JobType::Knight));
        left->AddCharacter(caster, 3);
        right->AddCharacter(enemy, 4);
    }

    // Puts a shield on the unit directly, without a cast. The duration of 100 outlasts the time
    // these tests run, so the shield goes only when its charges are used up.
    void GiveShield(const std::shared_ptr<BattleMode_Character>& unit, int charges) {
        auto shield = std::make_shared<DurationShield::GenerateAction>();
        shield->target = unit;
        shield->shieldqty = charges;
        shield->duration = 100.0f;
        shield->ProcessingAction(1.0f);
    }

    // Builds an effect from pairs of time and damage but does not attach it. The caller decides
    // whether it goes through a cast, where a shield can block it, or straight onto the target.
    std::shared_ptr<AttackDot::GenerateAction> Dot(std::vector<DotDamage> ticks) {
        auto dot = std::make_shared<AttackDot::GenerateAction>();
        dot->caster = caster;
        dot->target = enemy;
        dot->dotdmgs.assign(ticks.begin(), ticks.end());
        return dot;
    }

    std::shared_ptr<BattleMode_CharacterGroup> left, right;
    std::shared_ptr<BattleMode_Character> caster, enemy;
};

// The growth parts are added up before they multiply the value. For the last row that is 0.1 x 2 +
// 0.5 x 0.44 + 0.02 x 5 = 0.52, so 100 becomes 152; multiplying the parts one after another would
// give more.
TEST_F(AbilitiesTest, GrownAmountsUseSkillLevelArtifactCurveAndPieceLevel) {
    struct Case {
        const char* name;
        int skillLevel;
        int artifact;
        int piece;
        int expected;
    };
    // value 100, growth 0.1 per skill level, 0.5 per artifact curve unit, 0.02 per piece level.
    const Case cases[] = {
        {"no growth, no artifact", 0, -1, 0, 100},
        {"artifact level 0 counts 0.3", 0, 0, 0, 115},
        {"skill 2, artifact 1 (0.44), piece 5", 2, 1, 5, 152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = std::make_shared<TestRecord>();
        record->info = MakeInfo("grown", JobType::Wizard, AttackType::Physic);
        record->skillLevel = c.skillLevel;
        // The second entry is the one under test. Level -1 adds nothing, while level 0 already
        // adds 0.5 x 0.3, which gives 115.
        record->artifacts = {-1, c.artifact};
        record->pieceLevel = c.piece;
        record->stats[static_cast<int>(Stats::HP)] = 1000;
        auto unit = std::make_shared<BattleMode_Character>(record, 1);
        left->AddCharacter(unit, 0);
        auto row = std::make_shared<Ability>(Row(EnumAbilityType::Special_Heal, RangeType::Target_1, 100));
        // Replaces the plain value that Row() was given with one that has all three growth rates.
        row->value = GrowthValue{100.0f, 0.1f, 0.5f, 0.02f};
        DirectHeal heal(row, c.skillLevel);
        auto effects = heal.GetActions(unit, unit, *left, SkillTarget::Self, SkillTargetPriority::None);
        ASSERT_EQ(effects.size(), 1u);
        // The cast to a reference throws if the ability made another kind of effect, so a wrong
        // type fails the test instead of being read.
        EXPECT_EQ(dynamic_cast<DirectHeal::GenerateAction&>(*effects[0]).increasevalue, c.expected);
    }
}

// Payment happens in GetActions, before any damage lands. With 11 HP and a rate of 0.5 the caster
// pays floor(5.5) = 5, keeps 6, and the hit gains twice the payment, 10.
TEST_F(AbilitiesTest, BurnlifePaymentTable) {
    struct Case {
        const char* name;
        int hp;
        bool targetAlive;
        int hpAfter;
        int adddmg;
    };
    const Case cases[] = {
        {"10 HP pays nothing", 10, true, 10, 0},
        {"11 HP pays 5 and adds 10", 11, true, 6, 10},
        {"pays even when no target is found", 11, false, 6, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caster->Cur_HP = c.hp;
        // A target at 0 HP yields no effect, yet the caster has still paid.
        enemy->Cur_HP = c.targetAlive ? 1000 : 0;
        auto row = std::make_shared<Ability>(Row(EnumAbilityType::ATK_Burnlife, RangeType::Target_1, 20));
        row->effectvalue = CharacterDatas::EffectValue{GrowthValue{0.5f, 0, 0, 0}};
        AttackBurnlife burn(row, 0);
        auto effects = burn.GetActions(caster, enemy, *right, SkillTarget::Enemy, SkillTargetPriority::None);
        EXPECT_EQ(caster->Cur_HP, c.hpAfter);
        ASSERT_EQ(effects.size(), c.targetAlive ? 1u : 0u);
        if (!effects.empty()) {
            auto& effect = dynamic_cast<AttackBurnlife::GenerateAction&>(*effects[0]);
            EXPECT_EQ(effect.adddmg, c.adddmg);
            // Set to a neutral factor by hand so that a critical hit cannot change the sum checked
            // below.
            effect.cri_dmg = 1.0f;
            effect.ProcessingAction(1.0f);
            EXPECT_EQ(enemy->Cur_HP, 1000 - (20 + c.adddmg));  // the added part ignores defence
        }
    }
}

// 1000 x (0.1 x 0.5) + floor(50 x 0.5) = 75, times the defence factor 0.75: 56.25.
TEST_F(AbilitiesTest, PercentDamageAtHalfShare) {
    auto target = MakeUnit(MakeInfo("armoured", JobType::Knight), {{Stats::P_DEF, 100}});
    // Cell 5, because SetUp has put `enemy` on cell 4 of this side.
    right->AddCharacter(target, 5);
    auto effect = std::make_shared<AttackPercent::GenerateAction>();
    effect->caster = caster;
    effect->target = target;
    effect->atk_type = AttackType::Physic;
    effect->dmg = 50;
    effect->percent = 0.1f;
    EXPECT_FALSE(effect->ProcessingAction(0.5f));
    // The fraction of 56.25 is dropped, so the target loses 56.
    EXPECT_EQ(target->Cur_HP, 1000 - 56);
}

TEST_F(AbilitiesTest, DamageOverTimeTicksOnAttachAndAfterItsTime) {
    struct Case {
        const char* name;
        bool shielded;
        int afterAttach;
        int afterSecond;
    };
    const Case cases[] = {
        {"unshielded: tick 0 on attach, tick 1 after 32 frames", false, 1000 - 10, 1000 - 10 - 20},
        {"a shield blocking the cast drops tick 0", true, 1000, 1000 - 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemy->Cur_HP = 1000;
        // The enemy is shared by both rows, so its HP and its list of running effects are cleared
        // before each one.
        enemy->state_dot = BattleMode_State();
        if (c.shielded) GiveShield(enemy, 1);
        BattleMode_ActiveSkillAction cast(caster, enemy, SkillTarget::Enemy);
        cast.AddAction(Dot({{0.0f, 10}, {1.0f, 20}}));
        cast.ProcessingAction(1.0f);
        EXPECT_EQ(enemy->Cur_HP, c.afterAttach);
        // The effect is attached in both rows. A blocked cast costs only the tick due at once, and
        // the later tick still runs.
        ASSERT_EQ(enemy->state_dot.actionlist().size(), 1u);
        EXPECT_FALSE(enemy->state_shield.IsActive());
        // Runs 31 of the 32 frames. A step of 1/32 is exact in binary floating point, so the 32nd
        // step reaches 1.0 exactly and not a little short of it.
        for (int frame = 1; frame < 32; ++frame) enemy->StateExecute(1.0f / 32.0f);
        EXPECT_EQ(enemy->Cur_HP, c.afterAttach);
        enemy->StateExecute(1.0f / 32.0f);
        EXPECT_EQ(enemy->Cur_HP, c.afterSecond);
        EXPECT_TRUE(enemy->state_dot.actionlist().empty());
    }
}

// The shield is given after the effect is attached, so it meets the ticks and not the cast. All
// three ticks fall due in one step: the first 7 uses up the charge, then 7 and 9 land, leaving
// 984. Merging the two equal ticks would lose damage.
TEST_F(AbilitiesTest, DotTicksCheckShieldsOneByOneAndEqualTicksBothLand) {
    auto dot = Dot({{0.5f, 7}, {0.5f, 7}, {0.5f, 9}});
    dot->ProcessingAction(1.0f);
    GiveShield(enemy, 1);
    enemy->StateExecute(0.5f);
    EXPECT_EQ(enemy->Cur_HP, 1000 - 7 - 9);  // the first tick hit the shield
    EXPECT_TRUE(dot->dotdmgs.empty());
}

TEST_F(AbilitiesTest, DrainHealsOnlyALivingCaster) {
    struct Case {
        const char* name;
        int casterHp;
        int casterAfter;
    };
    const Case cases[] = {
        {"living caster heals floor(0.5 x 30)", 500, 515},
        {"dead caster stays dead", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caster->Cur_HP = c.casterHp;
        auto effect = std::make_shared<AttackDrainlife::GenerateAction>();
        effect->caster = caster;
        effect->target = enemy;
        effect->atk_type = AttackType::Physic;
        effect->dmg = 30;
        effect->drain = 0.5f;
        // The enemy is not reset between rows, so the damage is measured as a difference and not
        // against 1000.
        const int before = enemy->Cur_HP;
        effect->ProcessingAction(1.0f);
        EXPECT_EQ(before - enemy->Cur_HP, 30);
        // The hit lands in both rows; only the healing depends on the caster being alive.
        // floor(0.5 x 30) = 15 takes 500 to 515.
        EXPECT_EQ(caster->Cur_HP, c.casterAfter);
    }
}

// An enemy-kind cast lands on dead enemies too; its heal must not bring them back.
TEST_F(AbilitiesTest, HealOnADeadEnemyDoesNotRevive) {
    enemy->Cur_HP = 0;
    BattleMode_ActiveSkillAction cast(caster, enemy, SkillTarget::Enemy);
    auto heal = std::make_shared<DirectHeal::GenerateAction>();
    heal->caster = caster;
    heal->target = enemy;
    heal->increasevalue = 100;
    cast.AddAction(heal);
    cast.ProcessingAction(1.0f);
    EXPECT_EQ(enemy->Cur_HP, 0);
    // Nothing may be shown or credited either: no heal on the enemy's visual and no healing logged
    // for the caster.
    EXPECT_EQ(VisualOf(enemy).heals, 0);
    EXPECT_EQ(VisualOf(caster).logged[static_cast<int>(LogType::Heal)], 0);
}

// 90 + 30 stops at 100, but the reported gain is the full 30, and the share of 0.5 does not halve
// it.
TEST_F(AbilitiesTest, ManaGainIsCappedAndAppliedOncePerCast) {
    caster->Cur_MP = 90;
    BattleMode_ActiveSkillAction cast(caster, caster, SkillTarget::Self);
    auto gain = std::make_shared<DirectIncreaseMP::GenerateAction>();
    gain->caster = caster;
    gain->target = caster;
    gain->increasevalue = 30;
    cast.AddAction(gain);
    cast.ProcessingAction(0.5f);
    cast.ProcessingAction(0.5f);
    EXPECT_FLOAT_EQ(caster->Cur_MP, 100);
    EXPECT_EQ(VisualOf(caster).events.back(), "MP 30");
    // The cap would hide a second gain, so the emptied effect list is what shows that the first
    // call used the effect up.
    EXPECT_TRUE(cast.skilltargets.front().second.empty());
}

TEST_F(AbilitiesTest, StunsStackAndRestartTheAttackTimer) {
    auto attacker = MakeUnit(MakeInfo("stunned", JobType::Knight), {{Stats::P_ATK, 10}});
    auto side = MakeSide(GroupType::Left);
    auto foes = MakeSide(GroupType::Right);
    side->AddCharacter(attacker, 3);
    // A delay of 100 seconds keeps the foe from attacking during the 160 frames, which last five
    // seconds.
    foes->AddCharacter(MakeUnit(MakeInfo("foe", JobType::Knight), {{Stats::AttackDelay, 100}}), 3);
    auto core = std::make_shared<BattleMode_Core>(side, foes, [](GroupType) {});
    cores_.push_back(core);
    // Half used up on purpose: the stun must set the timer back to the full second.
    attacker->RemainTime = 0.5f;
    // The stuns overlap and do not add up. The shorter one ends after two seconds while the longer
    // one still holds the unit, so it is free after three seconds and not five.
    for (float duration : {2.0f, 3.0f}) {
        auto stun = std::make_shared<DurationStun::GenerateAction>();
        stun->target = attacker;
        stun->duration = duration;
        stun->ProcessingAction(1.0f);
    }
    EXPECT_FLOAT_EQ(attacker->RemainTime, 1.0f);
    EXPECT_EQ(attacker->state_stun.actionlist().size(), 2u);

    StartLoop(*core);
    std::vector<int> attackFrames;
    for (int frame = 1; frame <= 160; ++frame) {
        const int before = VisualOf(attacker).attacks;
        Step();
        if (VisualOf(attacker).attacks != before) attackFrames.push_back(frame);
    }
    // Stunned through frame 95; the 3 s stun ends in frame 96's state step, then a full 1 s.
    EXPECT_EQ(attackFrames.front(), 96 + 31);
    // Two stuns give four changes, so they are not merged into one start and one end.
    EXPECT_EQ(VisualOf(attacker).stunChanges, 4);
}

TEST_F(AbilitiesTest, DebuffRowLowersTheStatByItsAmount) {
    auto row = std::make_shared<Ability>(Row(EnumAbilityType::Special_Debuff, RangeType::Target_1, 0, 2));
    // The amount is written as a positive number; the row's debuff type is what makes it lower the
    // stat.
    row->buffeffectvalue = CharacterDatas::BuffEffectValue{{{BuffStats::P_ATK, 10}}};
    auto target = MakeUnit(MakeInfo("target", JobType::Knight), {{Stats::P_ATK, 100}});
    right->AddCharacter(target, 0);
    DurationBuff debuff(row, 0);
    auto effects = debuff.GetActions(caster, target, *right, SkillTarget::Enemy, SkillTargetPriority::None);
    ASSERT_EQ(effects.size(), 1u);
    auto& effect = dynamic_cast<DurationBuff::GenerateAction&>(*effects[0]);
    EXPECT_TRUE(effect.debuff);
    EXPECT_FLOAT_EQ(effect.duration, 2.0f);
    // The effect stays on the target and the call returns true, where the instant percent hit
    // returns false.
    EXPECT_TRUE(effect.ProcessingAction(1.0f));
    EXPECT_FLOAT_EQ(target->GetStats(Stats::P_ATK), 90.0f);
    EXPECT_EQ(target->state_debuff.actionlist().size(), 1u);
    // One step of the whole duration ends the debuff, and the stat returns from 90 to 100.
    target->StateExecute(2.0f);
    EXPECT_FLOAT_EQ(target->GetStats(Stats::P_ATK), 100.0f);
}

}  // namespace
}  // namespace plumvale::test
