// Character constants from the catalogue, synergy steps and the combat-power rating.
#include "gamedata/definitions/CharacterOverallCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "assets/AddressablesManager.h"
#include "core/StrictJson.h"
#include "engine/core/Log.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using namespace plumvale;
using namespace plumvale::CharacterDatas;
using Calc = CharacterOverallCalculator;
using StatValues = std::array<float, 10>;

// Holds the sample constants, such as const_atk 2, from which the expected ratings below are
// worked out.
const std::string kDataFolder = std::string(PLUMVALE_SOURCE_DIR) + "/tests/gamedata/definitions/data";

// The folder is set again before each test, so the test that points the catalogue elsewhere does
// not affect the ones after it.
class CombatPowerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddressablesManager::SetCatalogueFolder(kDataFolder);
    }
};

// HP, MP, MpRecovery, P_ATK, M_ATK, P_DEF, M_DEF, CRIT, CDI, AttackDelay
StatValues MakeStats(float hp, float mp, float mpRecovery, float pAtk, float mAtk, float pDef, float mDef, float crit,
                     float cdi, float delay) {
    // The position is what gives a number its meaning: the worked characters are read with P_ATK
    // at 3, M_ATK at 4, CRIT at 7, CDI at 8 and AttackDelay at 9, so this order must not change
    // alone.
    return {hp, mp, mpRecovery, pAtk, mAtk, pDef, mDef, crit, cdi, delay};
}

// The amounts, durations and effects are left absent, and a test fills in just the ones its
// formula needs; an absent amount counts as 0 in the rating.
SkillInfo::Ability MakeAbility(EnumAbilityType kind, RangeType range) {
    SkillInfo::Ability ability;
    ability.SetAbilityType(kind);
    ability.SetRangeType(range);
    return ability;
}

TEST_F(CombatPowerTest, ConstantsLoadFromTheCatalogueOnceAndAgainAfterARelease) {
    auto constants = Calc::Get_ConstValue();
    ASSERT_NE(constants, nullptr);
    EXPECT_EQ(Calc::Get_ConstValue(), constants);
    EXPECT_FLOAT_EQ(constants->const_atk, 2.0f);
    EXPECT_EQ(constants->HealerInfo.hitCount, 3);
    EXPECT_FLOAT_EQ(constants->SummonerInfo.attackDelay, 2.5f);
    EXPECT_TRUE(constants->WizardInfo.abilities.at(0).effectvalue.has_value());
    EXPECT_FALSE(constants->KnightAttackInfo.abilities.at(0).effectvalue.has_value());
    EXPECT_EQ(constants->ArcherInfo.abilities.at(0).AbilityType, EnumAbilityType::ATK_Drainlife);

    std::weak_ptr<const ConstValueSO> held = constants;
    // The test has to give up its own reference first, or the object would stay alive whatever the
    // manager releases. That the weak pointer then expires shows that the calculator keeps no
    // owning reference of its own.
    constants.reset();
    AddressablesManager::Instance()->ReleaseAllCachedHandles();
    EXPECT_TRUE(held.expired());
    EXPECT_NE(Calc::Get_ConstValue(), nullptr);
}

TEST_F(CombatPowerTest, WeightsDefaultTo1AndRowBonusesStopAtFourRows) {
    auto constants = Calc::Get_ConstValue();
    ASSERT_NE(constants, nullptr);
    EXPECT_FLOAT_EQ(constants->Get_ConstBase(EnumAbilityType::ATK_Dot), 0.8f);
    EXPECT_EQ(constants->Get_ConstBase(EnumAbilityType::Special_Aggro), 1.0f);  // not stored
    EXPECT_EQ(constants->Get_ConstEffect(EnumAbilityType::None), 1.0f);
    EXPECT_FLOAT_EQ(constants->Get_ConstDuration(EnumAbilityType::Special_Stun), 10.0f);
    EXPECT_FLOAT_EQ(constants->Get_ConstRange(RangeType::Range_5), 3.0f);
    EXPECT_EQ(constants->Get_ConstRange(RangeType::Target_5), 1.0f);
    // Buffs and debuffs have separate weights for the same stat; the flag is true for a buff and
    // false for a debuff.
    EXPECT_FLOAT_EQ(constants->Get_ConstBuffEffect(true, BuffStats::P_DEF), 400.0f);
    EXPECT_FLOAT_EQ(constants->Get_ConstBuffEffect(false, BuffStats::P_DEF), 450.0f);
    EXPECT_FLOAT_EQ(constants->Get_ConstBuffDuration(false, BuffStats::P_DEF), 0.6f);
    EXPECT_EQ(constants->Get_ConstBuffDuration(false, BuffStats::HP), 1.0f);

    // Rows 0 to 3 have a damage and a resistance bonus; 4 and -1 lie outside and give 0 for both
    // instead of reading past the table.
    const std::pair<int, std::pair<float, float>> rows[] = {{0, {0.1f, 0.0f}},  {1, {0.05f, 0.05f}}, {2, {0.0f, 0.1f}},
                                                            {3, {0.0f, 0.15f}}, {4, {0, 0}},         {-1, {0, 0}}};
    for (const auto& [pos, bonus] : rows) {
        EXPECT_FLOAT_EQ(constants->Get_PositionEffect_Dmg(pos), bonus.first) << pos;
        EXPECT_FLOAT_EQ(constants->Get_PositionEffect_Res(pos), bonus.second) << pos;
    }
}

TEST_F(CombatPowerTest, SynergyStepValues) {
    ConstValueSO::SynergyStatIncrease table{{10, 20, 30}, {0.1f, 0.2f, 0.3f}};
    ConstValueSO::SynergyAbility::ConstValues values{{10, 20, 30}, {0.1f, 0.2f, 0.3f}};
    struct Case {
        int step;
        int overall;
        float expected;
    };
    // A step n from 1 to 3 picks the nth entry of both lists and gives base + ratio x overall:
    // step 2 at 100 is 20 + 0.2 x 100 = 40. Steps of 0 and below give 0 whatever the overall
    // rating is.
    const Case cases[] = {{0, 100, 0},  {0, 5000, 0}, {-1, 100, 0}, {1, 0, 10},
                          {2, 100, 40}, {3, 100, 60}, {4, 100, 60}, {99, 100, 60}};  // above 3 counts as 3
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(table.CalculateStepValue(c.step, c.overall), c.expected) << c.step;
        EXPECT_FLOAT_EQ(values.CalculateStepValue(c.step, c.overall), c.expected) << c.step;
    }
    EXPECT_FLOAT_EQ(ConstValueSO::SynergyStatIncrease().CalculateStepValue(2, 1000), 4.0f);  // starting values
}

TEST_F(CombatPowerTest, StoredFormIsStrictButItsDictionariesForgiving) {
    auto constants = Calc::Get_ConstValue();
    ASSERT_NE(constants, nullptr);
    nlohmann::json stored = *constants;
    EXPECT_EQ(stored.get<ConstValueSO>(), *constants);

    nlohmann::json repeated = stored;
    // Keys and values pair up by position and a later pair replaces an earlier one: key 0 gets 5,
    // then 6. The third key has no value beside it and is dropped without an error, so ATK_True
    // reads the default weight 1. The dic_effectpath of a character is stricter and refuses lists
    // of unequal length.
    repeated["dic_const_base"] = {{"keyData", {0, 0, 1}}, {"valueData", {5, 6}}};
    ConstValueSO read = repeated.get<ConstValueSO>();
    EXPECT_EQ(read.Get_ConstBase(EnumAbilityType::ATK_Normal), 6.0f);
    EXPECT_EQ(read.Get_ConstBase(EnumAbilityType::ATK_True), 1.0f);

    struct Case {
        nlohmann::json::json_pointer at;
        nlohmann::json value;
        const char* path;
    };
    // BaseValue needs its three steps, so two are refused at the list itself. AbilityType is
    // stored as a number in these constants, whereas an ability of a character stores it as text,
    // so the member name is an error here.
    const Case cases[] = {
        {nlohmann::json::json_pointer("/const_atk"), "2", "const_atk"},
        {nlohmann::json::json_pointer("/KnightHPIncreaseInfo/BaseValue"), {1, 2}, "KnightHPIncreaseInfo.BaseValue"},
        {nlohmann::json::json_pointer("/dic_const_range/keyData/0"), true, "dic_const_range.keyData[0]"},
        {nlohmann::json::json_pointer("/HealerInfo/hitCount"), 2.5, "HealerInfo.hitCount"},
        {nlohmann::json::json_pointer("/WizardInfo/abilities/0/AbilityType"), "ATK_Percent",
         "WizardInfo.abilities[0].AbilityType"},
    };
    for (const auto& c : cases) {
        nlohmann::json changed = stored;
        changed[c.at] = c.value;
        try {
            changed.get<ConstValueSO>();
            ADD_FAILURE() << c.path << " accepted " << c.value;
        } catch (const DataFormatError& e) {
            EXPECT_EQ(e.Path(), c.path) << e.what();
        }
    }
}

TEST_F(CombatPowerTest, StatPart) {
    // const_atk is 2 in the sample constants.
    struct Case {
        float atk, cdi, cri, delay, hp, pdef, mdef;
        int expected;
    };
    // The rating is M + P + A, rounded down, with M = hp / (300 / (300 + mdef)) x 0.5, P the same
    // with pdef, and A = ((1 - cri) + cdi x cri) x const_atk x atk / delay. In the third row that
    // factor is 0.5 + 2 x 0.5 = 1.5, so A is 150.
    const Case cases[] = {
        {50, 1, 0, 1, 1000, 0, 0, 1100},     // M = P = 500, A = 100
        {50, 1, 0, 1, 1000, 300, 0, 1600},   // P = 1000
        {50, 2, 0.5f, 1, 1000, 0, 0, 1150},  // critical factor 1.5
        {50, 1, 0, 2, 0, 0, 0, 50},          // attack halved by a 2 s delay
    };
    for (const auto& c : cases) {
        // The critical damage cdi is passed before the critical rate cri, the reverse of their
        // order in StatValues. Both are floats, so the compiler does not notice a swap.
        EXPECT_EQ(Calc::Calc_StatOverall(c.atk, c.cdi, c.cri, c.delay, c.hp, c.pdef, c.mdef), c.expected) << c.expected;
    }
}

// Near-integer stat parts whose floor moves when the written order is regrouped: the
// defence terms as hp x (def + 300) / 300, the sum as (M + P) + A, or A as C x (k x atk / delay).
TEST_F(CombatPowerTest, StatPartKeepsTheWrittenFloatOrder) {
    struct Case {
        float atk, cdi, cri, delay, hp, pdef, mdef;
        int expected;
    };
    // In exact arithmetic the first row is 2274.1667 + 1364.5 + 143.3333 = 3782. The written float
    // order lands just below, and the floor turns that tiny gap into a whole point: 3781.
    const Case cases[] = {
        {60, 1.75f, 0.1f, 0.9f, 2729, 0, 200, 3781},  // 3781.9998
        {52, 1.6f, 0.2f, 1.3f, 924, 39, 121, 1260},   // exactly 1260
        {148, 1.5f, 0.1f, 0.7f, 800, 118, 44, 1460},  // exactly 1460
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calc::Calc_StatOverall(c.atk, c.cdi, c.cri, c.delay, c.hp, c.pdef, c.mdef), c.expected) << c.expected;
    }
}

// Each per-ability term, bit-exact in the written order (C = 0.85 + 0.15 x 1.75, F = 13 / 90,
// R = 1.9 for Target_3); every expected value differs from the usual regroupings of its chain.
TEST_F(CombatPowerTest, AbilityTermsKeepTheWrittenFloatOrder) {
    const StatValues stats = MakeStats(1000, 90, 13, 100, 100, 0, 0, 0.15f, 1.75f, 1);
    // Fills in all the sub-records for any kind, so one helper serves each formula; a zero stands
    // for an amount that the formula under test does not use.
    auto ability = [](EnumAbilityType kind, float value, float second, float duration, float lastTick) {
        SkillInfo::Ability a = MakeAbility(kind, RangeType::Target_3);
        a.value = GrowthValue{value, 0, 0, 0};
        a.effectvalue = EffectValue{GrowthValue{second, 0, 0, 0}};
        a.duration = GrowthValue{duration, 0, 0, 0};
        a.doteffectvalue = DotEffectValue{{{1, 0.5f}, {lastTick, 0.5f}}};
        return a;
    };
    struct Case {
        const char* name;
        float actual;
        float expected;
    };
    // With V the value, E the second amount, T the duration and b, e, d the weights passed in,
    // BaseCirt is V x b x C, Effect (V x b + E x e) x C, and BaseEffect (V x b + V x E x e) x C.
    // Base is V x b, BaseDuration V x b + T x d, and Duration T x d, all three without C. The dot
    // takes 2 x 5 = 10 off V x b x C. Each result is then scaled by F and R.
    const Case cases[] = {
        {"BaseCirt",
         Calc::Calc_AbilityOverall_BaseCirt(ability(EnumAbilityType::ATK_Normal, 338, 0, 0, 0), stats, 0, 0, 0, 1.1f),
         113.51777648925781f},
        {"Effect",
         Calc::Calc_AbilityOverall_Effect(ability(EnumAbilityType::ATK_Percent, 399.25f, 0.25f, 0, 0), stats, 0, 0, 0,
                                          1.1f, 0.5f),
         134.12684631347656f},
        {"Base_Substract_Duration",
         Calc::Calc_AbilityOverall_Base_Substract_Duration(ability(EnumAbilityType::ATK_Dot, 251.25f, 0, 0, 2), stats,
                                                           0, 0, 0, 1.1f, 5.0f),
         81.63821411132812f},
        {"BaseEffect",
         Calc::Calc_AbilityOverall_BaseEffect(ability(EnumAbilityType::ATK_Drainlife, 368.25f, 0.95f, 0, 0), stats, 0,
                                              0, 0, 1.1f, 0.3f),
         155.72096252441406f},
        {"Base",
         Calc::Calc_AbilityOverall_Base(ability(EnumAbilityType::Special_Heal, 227, 0, 0, 0), stats, 0, 0, 0, 1.1f),
         68.52877807617188f},
        {"BaseDuration",
         Calc::Calc_AbilityOverall_BaseDuration(ability(EnumAbilityType::Special_Shield, 166.5f, 0, 2.5f, 0), stats, 0,
                                                0, 0, 1.1f, 5.0f),
         53.6950569152832f},
        {"Duration",
         Calc::Calc_AbilityOverall_Duration(ability(EnumAbilityType::Special_Stun, 0, 0, 1.2f, 0), stats, 0, 0, 0,
                                            5.0f),
         1.6466666460037231f},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;

    // A debuff on P_DEF (weights 450 and 0.6) and on AttackDelay (350 and 1.2), duration 6.
    SkillInfo::Ability debuff = MakeAbility(EnumAbilityType::Special_Debuff, RangeType::Target_3);
    debuff.duration = GrowthValue{6, 0, 0, 0};
    debuff.buffeffectvalue = BuffEffectValue{
        {BuffEffect{BuffStats::P_DEF, 57.25f, 0, 0, 0}, BuffEffect{BuffStats::AttackDelay, 0.8f, 0, 0, 0}}};
    // Each entry gives v x weight / (v + k), with k = 350 for P_DEF and 3 for AttackDelay, times
    // the weighted duration: 57.25 x 450 / 407.25 x 3.6 = 227.73 and 0.8 x 350 / 3.8 x 7.2 =
    // 530.53. Their sum times 13 / 90 and 1.9 is about 208.10.
    EXPECT_EQ(Calc::Calc_AbilityOverall_Buff(debuff, stats, 0, 0, 0, false), 208.1005859375f);
}

TEST_F(CombatPowerTest, SkillPartEdgeCases) {
    // These stats keep the sums simple: recovery 10 over mana 100 gives F = 0.1, and a critical
    // rate of 0 gives C = 1.
    const StatValues stats = MakeStats(1000, 100, 10, 100, 100, 0, 0, 0, 1, 1);
    SkillInfo skill;
    EXPECT_EQ(Calc::Calc_SkillOverall(skill, 1, stats, 0, -1, 0), 0);  // no abilities

    SkillInfo::Ability normal = MakeAbility(EnumAbilityType::ATK_Normal, RangeType::Target_1);
    normal.value = GrowthValue{100, 0, 0, 0};
    skill.abilitylist_rank1 = {normal};
    EXPECT_EQ(Calc::Calc_SkillOverall(skill, 1, stats, 0, -1, 0), 10);  // 100 x 1 x 1 x 0.1 x 1

    SkillInfo::Ability unknown = normal;
    unknown.abilitytype = "Special_Teleport";
    // Neither an unreadable kind nor None adds to the rating, even though the first still carries
    // a value of 100.
    skill.abilitylist_rank2 = {unknown, MakeAbility(EnumAbilityType::None, RangeType::None)};
    EXPECT_EQ(Calc::Calc_SkillOverall(skill, 2, stats, 0, -1, 0), 0);

    // Fractions are kept until the end: 0.6 + 0.6 floors to 1.
    SkillInfo::Ability small = normal;
    small.value = GrowthValue{6, 0, 0, 0};
    skill.abilitylist_rank3 = {small, small};
    // Rounding down each ability on its own would give 0 + 0 here instead of 1.
    EXPECT_EQ(Calc::Calc_SkillOverall(skill, 3, stats, 0, -1, 0), 1);

    // A debuff on AttackDelay of amount 1: (1 x 350 / (1 + 3)) x (3 x 1.2) x 0.1 x 1 = 31.5.
    SkillInfo::Ability debuff = MakeAbility(EnumAbilityType::Special_Debuff, RangeType::Target_1);
    debuff.duration = GrowthValue{3, 0, 0, 0};
    debuff.buffeffectvalue = BuffEffectValue{{BuffEffect{BuffStats::AttackDelay, 1, 0, 0, 0}}};
    EXPECT_FLOAT_EQ(Calc::Calc_AbilityOverall_Buff(debuff, stats, 0, 0, 0, false), 31.5f);
    skill.abilitylist_rank1 = {debuff};
    EXPECT_EQ(Calc::Calc_SkillOverall(skill, 1, stats, 0, -1, 0), 31);
}

TEST_F(CombatPowerTest, IncompleteDataRatesWithoutCrashing) {
    const StatValues stats = MakeStats(1000, 100, 10, 100, 100, 0, 0, 0, 1, 1);
    SkillInfo skill;
    // Every kind with none of its sub-records: each amount counts as 0.
    for (int kind = 0; kind <= 14; ++kind) {
        // The kinds are made from their numbers, and the loop ends at the literal 14, so a kind
        // added above that is not covered until the bound is raised.
        skill.abilitylist_rank1.push_back(MakeAbility(static_cast<EnumAbilityType>(kind), RangeType::Target_1));
    }
    EXPECT_EQ(Calc::Calc_SkillOverall(skill, 1, stats, 0, -1, 0), 0);

    // A dot without ticks subtracts nothing.
    SkillInfo::Ability dot = MakeAbility(EnumAbilityType::ATK_Dot, RangeType::Target_1);
    dot.value = GrowthValue{125, 0, 0, 0};
    dot.doteffectvalue = DotEffectValue{};
    // The sub-record is present but its tick list is empty, so there is no last tick to read: 125
    // x 0.8 = 100, minus 0, times F = 0.1 gives 10.
    EXPECT_FLOAT_EQ(Calc::Calc_AbilityOverall_Base_Substract_Duration(dot, stats, 0, 0, 0, 0.8f, 5.0f), 10.0f);

    // No mana: an infinite rate is clamped; zero times it is not a number and rates 0.
    const StatValues noMana = MakeStats(1000, 0, 10, 100, 100, 0, 0, 0, 1, 1);
    skill.abilitylist_rank1 = {dot};
    // Recovery 10 over mana 0 is infinity in float arithmetic, so the positive term is infinite as
    // well. With a value of 0 the product is 0 x infinity, which is not a number.
    EXPECT_EQ(Calc::Calc_SkillOverall(skill, 1, noMana, 0, -1, 0), std::numeric_limits<int>::max());
    dot.value = GrowthValue{0, 0, 0, 0};
    skill.abilitylist_rank1 = {dot};
    EXPECT_EQ(Calc::Calc_SkillOverall(skill, 1, noMana, 0, -1, 0), 0);

    // Rounding goes down, not towards zero, so -0.5 becomes -1. The limits matter because
    // converting a float outside the int range is undefined in C++: 3e9 lies above 2147483647 and
    // has to be clamped before the cast.
    const std::pair<float, int> floors[] = {{1.5f, 1},
                                            {-0.5f, -1},
                                            {std::nanf(""), 0},
                                            {INFINITY, std::numeric_limits<int>::max()},
                                            {-INFINITY, std::numeric_limits<int>::min()},
                                            {3e9f, std::numeric_limits<int>::max()}};
    for (const auto& [value, expected] : floors) EXPECT_EQ(Calc::FloorToInt(value), expected) << value;
}

TEST_F(CombatPowerTest, WithoutTheConstantsTheRatingStillAnswers) {
    ExpectError("GameDatas/CharacterConstValue.asset//ConstValueSO");
    AddressablesManager::SetCatalogueFolder(std::string(PLUMVALE_SOURCE_DIR) + "/tests/assets/data/catalogue");
    EXPECT_EQ(Calc::Get_ConstValue(), nullptr);
    // Empty constants: no attack part (const_atk 0), and the next call tries the load again.
    EXPECT_EQ(Calc::Calc_StatOverall(50, 1, 0, 1, 1000, 0, 0), 1000);
    // One error comes from the direct Get_ConstValue call and one from the stat rating, which
    // shows that a failed load is not remembered.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error, "GameDatas/CharacterConstValue.asset//ConstValueSO"), 2u);
}

// Two characters rated by hand from the formulas with the sample constants (const_atk 2).
struct WorkedCharacter {
    const char* name;
    StatValues stats;
    AttackType attack;
    SkillInfo skill;
    int rank, skilllevel, artifactlevel, piecelevel;
    // The two parts are rounded down separately and then added, so overall is the sum of two whole
    // numbers: 1633 + 48 = 1681 for the knight.
    int statPart, skillPart, overall;
};

std::vector<WorkedCharacter> WorkedCharacters() {
    std::vector<WorkedCharacter> list;

    // A knight. Stat part: M = (1200 / (300 / 330)) x 0.5 = 660, P = (1200 / (300 / 360)) x 0.5
    // = 720, A = ((0.8 + 1.5 x 0.2) x (2 x 150)) / 1.3 = 253.85; floor(1633.85) = 1633.
    // Skill (rank 1, skill level 2, artifact level 0 so a = 0.3, piece level 1; C = 1.1, F = 0.1):
    // strike V = 200 + 200 x (0.2 + 0.15 + 0.05) = 280, term 280 x 1 x 1.1 x 0.1 x 1.5 = 46.2;
    // stun T = 1.6 + 1.6 x 0.2 = 1.92, term 1.92 x 10 x 0.1 x 1 = 1.92; floor(48.12) = 48.
    WorkedCharacter knight{"knight",
                           MakeStats(1200, 100, 10, 150, 50, 60, 30, 0.2f, 1.5f, 1.3f),
                           AttackType::Physic,
                           {},
                           1,
                           2,
                           0,
                           1,
                           1633,
                           48,
                           1681};
    SkillInfo::Ability strike = MakeAbility(EnumAbilityType::ATK_Normal, RangeType::Target_2);
    strike.value = GrowthValue{200, 0.1f, 0.5f, 0.05f};
    SkillInfo::Ability stun = MakeAbility(EnumAbilityType::Special_Stun, RangeType::Target_1);
    stun.duration = GrowthValue{1.6f, 0.1f, 0, 0};
    knight.skill.abilitylist_rank1 = {strike, stun};
    // push_back stores a copy, so the skill has to be complete by this point.
    list.push_back(knight);

    // A wizard. Stat part (M_ATK): M = (800 / (300 / 390)) x 0.5 = 520, P = (800 / (300 / 320))
    // x 0.5 = 426.67, A = ((0.9 + 0.2) x (2 x 210)) / 1.6 = 288.75; floor(1235.42) = 1235.
    // Skill (rank 2, skill level 3, artifact level 2 so a = 0.58, piece 0; C = 1.1, F = 0.15):
    // burn V = 120 + 120 x (0.6 + 0.174) = 212.88, term 1.9 x (((212.88 x 0.8 x 1.1) - 3 x 5)
    // x 0.15) = 49.12; drain V = 117, E = 0.25, term 2 x ((117 x 1.1 + 117 x 0.25 x 0.5) x 1.1
    // x 0.15) = 47.30; buff T = 5: P_DEF v = 52, c = 52 x 400 / 402, d = 2.5 -> 34.93; and
    // AttackDelay v = 0.5, c = 150 / 3.5, d = 5 -> 57.86; an unknown kind adds 0.
    // floor(49.12 + 47.30 + 92.78) = floor(189.20) = 189.
    WorkedCharacter wizard{"wizard",
                           MakeStats(800, 80, 12, 20, 210, 20, 90, 0.1f, 2.0f, 1.6f),
                           AttackType::Magic,
                           {},
                           2,
                           3,
                           2,
                           0,
                           1235,
                           189,
                           1424};
    SkillInfo::Ability burn = MakeAbility(EnumAbilityType::ATK_Dot, RangeType::Target_3);
    burn.value = GrowthValue{120, 0.2f, 0.3f, 0};
    burn.doteffectvalue = DotEffectValue{{{1, 0.3f}, {2, 0.3f}, {3, 0.4f}}};
    burn.eDotType = eDotType::Burn;
    SkillInfo::Ability drain = MakeAbility(EnumAbilityType::ATK_Drainlife, RangeType::Range_2);
    drain.value = GrowthValue{90, 0.1f, 0, 0.1f};
    drain.effectvalue = EffectValue{GrowthValue{0.25f, 0, 0, 0}};
    SkillInfo::Ability ward = MakeAbility(EnumAbilityType::Special_Buff, RangeType::Range_1);
    ward.duration = GrowthValue{5, 0, 0, 0};
    ward.buffeffectvalue = BuffEffectValue{
        {BuffEffect{BuffStats::P_DEF, 40, 0.1f, 0, 0}, BuffEffect{BuffStats::AttackDelay, 0.5f, 0, 0, 0}}};
    SkillInfo::Ability odd = drain;
    // A full copy of drain apart from its kind: if the unknown text were rated like the original,
    // the total would rise by 47.30 and miss 189.
    odd.abilitytype = "ATK_Unknown";
    wizard.skill.abilitylist_rank2 = {burn, drain, ward, odd};
    // Filled so that reading the wrong rank shows up: rank 1 holds drain alone and would rate 47,
    // not 189.
    wizard.skill.abilitylist_rank1 = {drain};  // another rank is not read
    list.push_back(wizard);
    return list;
}

TEST_F(CombatPowerTest, WorkedCharactersMatchTheirHandRatings) {
    for (const auto& c : WorkedCharacters()) {
        const auto& s = c.stats;
        // The attack type picks P_ATK or M_ATK for the stat part alone; the skill part gets the
        // whole array, from which it takes the critical and mana numbers.
        const float atk = c.attack == AttackType::Physic ? s[3] : s[4];
        const int statPart = Calc::Calc_StatOverall(atk, s[8], s[7], s[9], s[0], s[5], s[6]);
        const int skillPart = Calc::Calc_SkillOverall(c.skill, c.rank, s, c.skilllevel, c.artifactlevel, c.piecelevel);
        EXPECT_EQ(statPart, c.statPart) << c.name;
        EXPECT_EQ(skillPart, c.skillPart) << c.name;
        EXPECT_EQ(statPart + skillPart, c.overall) << c.name;
    }
}

}  // namespace
