// Combatant: stats with buffs and limits, damage intakes, crit rolls, death once, the action
// decision and construction from incomplete records.
#include <gtest/gtest.h>

#include "battle/BattleMode_CharacterGroup.h"
#include "battle/CharacterSettingDataRecord.h"
#include "battle/DurationBuff.h"
#include "battle/DurationSilent.h"
#include "battle/DurationStun.h"
#include "tests/battle/BattleTestSupport.h"

namespace plumvale::test {
namespace {

using Groups = BattleMode_Character::Groups;

// Checks one battle unit end to end: how stats are worked out from base values and timed effects,
// how hits turn into lost HP, and how a frame's choice between casting and attacking is made.
// Units come from the shared support fixture, and effects are attached by running their action
// entries directly, with no skill involved. Tests that need row bonuses, random draws or death
// reports first put the units on sides, since those come from the side or the core built over
// both. Results are read from the unit's public fields and from a recording visual that counts
// calls and keeps shown texts.
class CombatantTest : public BattleTest {
protected:
    // Attaches one timed stat change to the unit and returns its entry. The amount is passed as a
    // positive number for both kinds; the debuff flag makes the stat calculation subtract it. The
    // default of 10 seconds outlasts the tests that never advance time.
    std::shared_ptr<DurationBuff::GenerateAction> Buff(const std::shared_ptr<BattleMode_Character>& unit, bool debuff,
                                                       BuffStats stat, float add, float duration = 10.0f) {
        auto entry = std::make_shared<DurationBuff::GenerateAction>();
        entry->target = unit;
        entry->debuff = debuff;
        entry->duration = duration;
        entry->buffstats = {{stat, add}};
        // Running the entry is what puts it into the unit's buff state; filling in the fields
        // alone changes no stat.
        entry->ProcessingAction(1.0f);
        return entry;
    }

    // Does for stun and silence what Buff does for stats. The effect type is given explicitly at
    // the call because it can't be deduced from the arguments.
    template <class Effect>
    void Apply(const std::shared_ptr<BattleMode_Character>& unit, float duration) {
        auto entry = std::make_shared<Effect>();
        entry->target = unit;
        entry->duration = duration;
        entry->ProcessingAction(1.0f);
    }
};

// Each row sets one base stat and applies one effect. An All_ATK entry counts for both P_ATK and
// M_ATK, while a P_ATK entry leaves M_ATK alone. The floors differ by stat: HP 1000 - 5000 stops
// at 1, whereas P_DEF 10 - 20 stops at 0.
TEST_F(CombatantTest, StatsAddBuffsSubtractDebuffsAndKeepTheirLimits) {
    struct Case {
        const char* name;
        Stats stat;
        float base;
        bool debuff;
        BuffStats target;
        float add;
        float expected;
    };
    // AttackDelay is a waiting time, so a positive buff of 1 on a base of 1 gives 2 and the unit
    // attacks half as often. Its floor of 1 means that a debuff can't push the delay below 1.
    const Case cases[] = {
        {"P_ATK buff", Stats::P_ATK, 100, false, BuffStats::P_ATK, 10, 110},
        {"All_ATK buff raises P_ATK", Stats::P_ATK, 100, false, BuffStats::All_ATK, 5, 105},
        {"All_ATK buff raises M_ATK", Stats::M_ATK, 50, false, BuffStats::All_ATK, 5, 55},
        {"P_ATK buff leaves M_ATK", Stats::M_ATK, 50, false, BuffStats::P_ATK, 10, 50},
        {"P_ATK debuff of 10", Stats::P_ATK, 100, true, BuffStats::P_ATK, 10, 90},
        {"All_ATK debuff lowers M_ATK", Stats::M_ATK, 50, true, BuffStats::All_ATK, 20, 30},
        {"positive AttackDelay buff slows", Stats::AttackDelay, 1, false, BuffStats::AttackDelay, 1, 2},
        {"HP floor 1", Stats::HP, 1000, true, BuffStats::HP, 5000, 1},
        {"MP floor 1", Stats::MP, 100, true, BuffStats::MP, 500, 1},
        {"CDI floor 1", Stats::CDI, 1.5f, true, BuffStats::CDI, 9, 1},
        {"AttackDelay floor 1", Stats::AttackDelay, 1, true, BuffStats::AttackDelay, 3, 1},
        {"MpRecovery floor 0", Stats::MpRecovery, 10, true, BuffStats::MpRecovery, 20, 0},
        {"P_DEF floor 0", Stats::P_DEF, 10, true, BuffStats::P_DEF, 20, 0},
        {"CRIT floor 0", Stats::CRIT, 0.2f, true, BuffStats::CRIT, 1, 0},
        {"None target adds to nothing", Stats::P_ATK, 100, false, BuffStats::None, 10, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh unit per row keeps the effect of one case from adding to the next.
        auto unit = MakeUnit(MakeInfo("u", JobType::Knight), {{c.stat, c.base}});
        Buff(unit, c.debuff, c.target, c.add);
        EXPECT_FLOAT_EQ(unit->GetStats(c.stat), c.expected);
    }
}

// The stat's own buffs and the All_ATK buffs form one list summed left to right: with
// +1, +1e8, -1e8 the small entry is absorbed (101 if the groups were summed apart).
TEST_F(CombatantTest, AttackBuffsAreSummedAsOneList) {
    auto unit = MakeUnit(MakeInfo("u", JobType::Knight), {{Stats::P_ATK, 100}});
    Buff(unit, false, BuffStats::P_ATK, 1);
    Buff(unit, false, BuffStats::All_ATK, 1e8f);
    Buff(unit, false, BuffStats::All_ATK, -1e8f);
    EXPECT_FLOAT_EQ(unit->GetStats(Stats::P_ATK), 100);
}

// The visual is told twice, once when the buff is added and once when it runs out. Time passes for
// effects only through StateExecute; reading a stat doesn't advance them.
TEST_F(CombatantTest, ExpiredBuffRestoresTheStatAndTellsTheVisual) {
    auto unit = MakeUnit(MakeInfo("u", JobType::Knight), {{Stats::P_ATK, 100}});
    Buff(unit, false, BuffStats::P_ATK, 10, 0.5f);
    EXPECT_EQ(VisualOf(unit).buffChanges, 1);
    EXPECT_FLOAT_EQ(unit->GetStats(Stats::P_ATK), 110);
    // Both steps of 0.25 and the duration of 0.5 are exact in binary, so the second step lands on
    // the end without rounding error.
    unit->StateExecute(0.25f);
    EXPECT_FLOAT_EQ(unit->GetStats(Stats::P_ATK), 110);
    unit->StateExecute(0.25f);
    EXPECT_FLOAT_EQ(unit->GetStats(Stats::P_ATK), 100);
    EXPECT_EQ(VisualOf(unit).buffChanges, 2);
    EXPECT_TRUE(unit->state_buff.actionlist().empty());
}

// The reduction is applied when the stat is read: 0.5 - 0.2 gives 0.3, and 0.5 - 0.9 would give
// -0.4 but is held at the CRIT floor of 0.
TEST_F(CombatantTest, CritSynergyReductionIsTakenOffCrit) {
    auto unit = MakeUnit(MakeInfo("u", JobType::Knight), {{Stats::CRIT, 0.5f}});
    unit->SetCritSynergySubtract(0.2f);
    EXPECT_FLOAT_EQ(unit->GetStats(Stats::CRIT), 0.3f);
    unit->SetCritSynergySubtract(0.9f);
    EXPECT_FLOAT_EQ(unit->GetStats(Stats::CRIT), 0.0f);
}

// The worked damage numbers: P_ATK 100 from row 0 (bonus 0.1) on P_DEF 100 in row 3 (resistance
// 0.05): 100 x 0.75 = 75, then 75 + 75 x 0.05 = 78.75.
TEST_F(CombatantTest, BasicAttackDamageTable) {
    struct Case {
        const char* name;
        double draw;
        float ratio;
        int expected;
        bool critical;
    };
    const Case cases[] = {
        {"no crit", 1.0, 1.0f, 78, false},
        {"crit CDI 1.5 on a draw of 0", 0.0, 1.0f, 118, true},
        {"ratio 0 still deals 1", 1.0, 0.0f, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto left = MakeSide(GroupType::Left);
        auto right = MakeSide(GroupType::Right);
        auto attacker = MakeUnit(MakeInfo("a", JobType::Knight), {{Stats::P_ATK, 100}, {Stats::CDI, 1.5f}});
        auto target = MakeUnit(MakeInfo("t", JobType::Knight), {{Stats::P_DEF, 100}});
        // Slot 0 lies in row 0 and slot 9 in row 3, at three slots per row. Joining the side sets
        // the position terms asserted below, so it has to come before the attack is built.
        left->AddCharacter(attacker, 0);
        right->AddCharacter(target, 9);
        auto script = std::make_shared<engine::ScriptedRandom>();
        script->Push(c.draw);
        // The roll draws from the side's generator, not from one owned by the unit, so the script
        // is installed on the attacker's side.
        left->SetRandom(script);

        // These are hard asserts because the expected damage rests on both terms; with other
        // values the later checks would only mislead.
        ASSERT_FLOAT_EQ(attacker->pos_adddmg, 0.1f);
        ASSERT_FLOAT_EQ(target->pos_addres, 0.05f);
        const float critical = attacker->GetCriticalDamage();
        // An empty script proves that the roll consumed its single queued draw. The factor is then
        // handed to the attack, so the roll happens before the attack is made and not when it
        // lands.
        EXPECT_EQ(script->Remaining(), 0u);
        auto attack = std::make_shared<BattleMode_BasicAttack>(attacker, target, AttackType::Physic,
                                                               attacker->Get_BaseAttackDamage(), critical);
        EXPECT_FALSE(attack->ProcessingAction(c.ratio));
        EXPECT_EQ(target->Cur_HP, 1000 - c.expected);
        EXPECT_EQ(VisualOf(target).events.back(), "HP " + std::to_string(-c.expected) + (c.critical ? " crit" : ""));
        // The same amount is booked twice, as damage taken on the target and as damage dealt on
        // the attacker.
        EXPECT_EQ(VisualOf(target).logged[static_cast<int>(LogType::Damage)], c.expected);
        EXPECT_EQ(VisualOf(attacker).logged[static_cast<int>(LogType::Deal)], c.expected);
    }
}

// The ratio is the share of the attack that lands in one call, and flooring is done per call. Here
// 100 splits into 30, 30 and 40 with nothing lost; shares that give fractions would add up to less
// than the whole hit. Slot 4 is in row 1, so no position term changes the numbers.
TEST_F(CombatantTest, BasicAttackLandedInPartsDealsEachFlooredPart) {
    auto left = MakeSide(GroupType::Left);
    auto right = MakeSide(GroupType::Right);
    auto attacker = MakeUnit(MakeInfo("a", JobType::Knight), {{Stats::P_ATK, 100}});
    auto target = MakeUnit(MakeInfo("t", JobType::Knight));
    left->AddCharacter(attacker, 4);
    right->AddCharacter(target, 4);
    auto attack = std::make_shared<BattleMode_BasicAttack>(attacker, target, AttackType::Physic, 100, 1.0f);
    std::vector<int> removed;
    for (float ratio : {0.3f, 0.3f, 0.4f}) {
        const int before = target->Cur_HP;
        attack->ProcessingAction(ratio);
        removed.push_back(before - target->Cur_HP);
    }
    EXPECT_EQ(removed, (std::vector<int>{30, 30, 40}));
}

// Each call is built to come out at or near zero: a defence of 1e9 with a position term of -5 for
// the basic form, and zero amounts for the other three. Four hits of 1 take HP from 1000 to 996.
TEST_F(CombatantTest, EveryDamageFormRemovesAtLeastOne) {
    auto left = MakeSide(GroupType::Left);
    auto unit = MakeUnit(MakeInfo("u", JobType::Knight), {{Stats::P_DEF, 1.0e9f}});
    left->AddCharacter(unit, 0);
    EXPECT_EQ(unit->Proc_BasicDamage(AttackType::Physic, 100, 1.0f, -5.0f, true), 1);
    EXPECT_EQ(unit->Proc_TrueDamage(0, 1.0f, 0.0f, true), 1);
    EXPECT_EQ(unit->Proc_PercentDamage(AttackType::Physic, 0, 0.0f, 1.0f, 0.0f, true), 1);
    EXPECT_EQ(unit->Proc_BurnLifeDamage(AttackType::Physic, 0, 0, 1.0f, 0.0f, true), 1);
    EXPECT_EQ(unit->Cur_HP, 996);
}

// A roll is critical when the draw is less than or equal to CRIT. The method returns just the
// damage factor, so 1 stands for no crit, and a successful roll with CDI 1 can't be told apart
// from a failed one.
TEST_F(CombatantTest, CritRollBounds) {
    struct Case {
        const char* name;
        float crit;
        float cdi;
        double draw;
        float expected;
    };
    // The values 0.5, 0 and 1 are exact in both float and double, so the equality cases test the
    // comparison and not rounding.
    const Case cases[] = {
        {"CRIT 0 crits on a draw of exactly 0", 0.0f, 2.0f, 0.0, 2.0f},
        {"CRIT 0 does not crit above 0", 0.0f, 2.0f, 0.01, 1.0f},
        {"a draw equal to CRIT crits", 0.5f, 2.0f, 0.5, 2.0f},
        {"CRIT 1 crits on a draw of 1", 1.0f, 2.0f, 1.0, 2.0f},
        {"CDI 1 reads as not critical", 1.0f, 1.0f, 0.0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto side = MakeSide(GroupType::Left);
        auto unit = MakeUnit(MakeInfo("u", JobType::Knight), {{Stats::CRIT, c.crit}, {Stats::CDI, c.cdi}});
        side->AddCharacter(unit, 0);
        auto script = std::make_shared<engine::ScriptedRandom>();
        script->Push(c.draw);
        side->SetRandom(script);
        EXPECT_FLOAT_EQ(unit->GetCriticalDamage(), c.expected);
    }
}

// Reaching 0 HP is final: later hits are still shown, but they report no second death, and a heal
// neither changes HP nor shows a number.
TEST_F(CombatantTest, DeathIsReportedOnceAndHealingNeverRevives) {
    auto left = MakeSide(GroupType::Left);
    auto right = MakeSide(GroupType::Right);
    auto unit = MakeUnit(MakeInfo("u", JobType::Knight));
    auto other = MakeUnit(MakeInfo("o", JobType::Knight));
    left->AddCharacter(unit, 0);
    right->AddCharacter(other, 0);
    std::vector<GroupType> reports;
    // The core must exist before the killing blow, since the callback it is given is what receives
    // the side of the fallen unit.
    BattleMode_Core core(left, right, [&](GroupType side) { reports.push_back(side); });

    // The hit of 1500 exceeds the 1000 HP, so HP is clamped to 0 instead of going to -500.
    unit->Decrease_HP(1500, false);
    EXPECT_EQ(unit->Cur_HP, 0);
    EXPECT_EQ(VisualOf(unit).deaths, 1);
    EXPECT_EQ(reports, std::vector<GroupType>{GroupType::Left});

    unit->Decrease_HP(5, true);
    EXPECT_EQ(unit->Cur_HP, 0);
    EXPECT_EQ(VisualOf(unit).events.back(), "HP -5 crit");
    EXPECT_EQ(VisualOf(unit).deaths, 1);

    // The event count is taken after the second hit, so that the check below sees only what the
    // heal adds.
    const auto shown = VisualOf(unit).events.size();
    unit->Increase_HP(100);
    EXPECT_EQ(unit->Cur_HP, 0);
    EXPECT_FALSE(unit->IsAlive());
    EXPECT_EQ(VisualOf(unit).events.size(), shown);
    EXPECT_TRUE(left->Get_AllCharacter(true).empty());
    EXPECT_EQ(reports.size(), 1u);
}

// From 950 a heal of 100 restores just 50, yet the visual gets the requested 100.
TEST_F(CombatantTest, HealIsCappedAtMaxHpButShowsTheFullAmount) {
    auto unit = MakeUnit(MakeInfo("u", JobType::Knight));
    unit->Cur_HP = 950;
    unit->Increase_HP(100);
    EXPECT_EQ(unit->Cur_HP, 1000);
    EXPECT_EQ(VisualOf(unit).events.back(), "HP 100");
}

class ActionDecisionTest : public CombatantTest {
protected:
    void SetUp() override {
        CombatantTest::SetUp();
        Build();
    }

    // A caster with a one-target true-damage skill and an enemy, both in row 1 (no position terms).
    void Build() {
        left = MakeSide(GroupType::Left);
        right = MakeSide(GroupType::Right);
        auto info = MakeInfo("caster", JobType::Knight, AttackType::Physic, SkillTarget::Enemy,
                             {Row(EnumAbilityType::ATK_True, RangeType::Target_1, 10)});
        // With a recovery of 32 per second, a frame of 1/32 second yields exactly 1 MP, which
        // keeps the expected values round.
        unit = MakeUnit(info, {{Stats::MpRecovery, 32}, {Stats::P_ATK, 50}});
        enemy = MakeUnit(MakeInfo("enemy", JobType::Knight));
        left->AddCharacter(unit, 3);
        right->AddCharacter(enemy, 3);
        groups = {left, right};
    }

    std::shared_ptr<BattleMode_CharacterGroup> left, right;
    std::shared_ptr<BattleMode_Character> unit, enemy;
    Groups groups;
};

// Stun stops the attack timer and silence stops MP recovery, each independently. Silenced with the
// timer at one frame, the unit counts down to 0, attacks, and the timer restarts at its
// AttackDelay of 1. Stunned at 99.5 MP, it gains 1 and is capped at 100.
TEST_F(ActionDecisionTest, StunAndSilenceTable) {
    struct Case {
        const char* name;
        bool stun;
        bool silence;
        float mpBefore;
        float timerBefore;
        float mpAfter;
        float timerAfter;
        int attacks;
        int infoMp;
    };
    const float d = 1.0f / 32.0f;
    const Case cases[] = {
        {"stunned and silenced does nothing", true, true, 10, 1, 10, 1, 0, 0},
        {"stunned fills MP but keeps the timer", true, false, 99.5f, d, 100, d, 0, 1},
        {"silenced runs the timer and attacks without MP", false, true, 10, d, 10, 1, 1, 0},
        {"free regenerates and counts down", false, false, 10, 1, 11, 1 - d, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        if (c.stun) Apply<DurationStun::GenerateAction>(unit, 5);
        if (c.silence) Apply<DurationSilent::GenerateAction>(unit, 5);
        unit->Cur_MP = c.mpBefore;
        unit->RemainTime = c.timerBefore;
        // Setting up a unit may already have refreshed the MP display, so only the calls made by
        // this one action are counted.
        const int infoBefore = VisualOf(unit).infoMpCalls;
        unit->ActionExecute(d, groups);
        EXPECT_FLOAT_EQ(unit->Cur_MP, c.mpAfter);
        EXPECT_FLOAT_EQ(unit->RemainTime, c.timerAfter);
        EXPECT_EQ(VisualOf(unit).attacks, c.attacks);
        EXPECT_EQ(VisualOf(unit).infoMpCalls - infoBefore, c.infoMp);
    }
}

// MP goes 99.5 + 1, capped at 100, and the cast takes the frame although the attack was due as
// well. The skill's 10 true damage leaves the enemy at 990. The attack isn't lost: it comes with
// the next action, and only then does the timer restart at 1.
TEST_F(ActionDecisionTest, FullManaCastsInsteadOfAttackingThenAttacksNextFrame) {
    const float d = 1.0f / 32.0f;
    unit->Cur_MP = 99.5f;
    unit->RemainTime = d;
    unit->ActionExecute(d, groups);
    EXPECT_EQ(VisualOf(unit).casts, 1);
    EXPECT_EQ(VisualOf(unit).attacks, 0);
    EXPECT_FLOAT_EQ(unit->Cur_MP, 0);
    EXPECT_EQ(enemy->Cur_HP, 990);
    unit->ActionExecute(d, groups);
    EXPECT_EQ(VisualOf(unit).attacks, 1);
    EXPECT_FLOAT_EQ(unit->RemainTime, 1.0f);
}

// With its sole enemy at 0 HP the skill finds nobody and no cast is shown, but the full MP is
// still spent, so the unit has to refill before it can try again.
TEST_F(ActionDecisionTest, CastWithoutTargetStillEmptiesMana) {
    enemy->Cur_HP = 0;
    unit->Cur_MP = 99.9f;
    unit->ActionExecute(1.0f / 32.0f, groups);
    EXPECT_EQ(VisualOf(unit).casts, 0);
    EXPECT_FLOAT_EQ(unit->Cur_MP, 0);
}

// Full MP is held during the stun, not spent or lost. The stun lasts one frame and ends in
// StateExecute, so the state step has to run before the action that is expected to cast.
TEST_F(ActionDecisionTest, StunnedFullManaCastsInFirstActionAfterTheStun) {
    const float d = 1.0f / 32.0f;
    Apply<DurationStun::GenerateAction>(unit, d);
    unit->Cur_MP = 100;
    unit->ActionExecute(d, groups);
    EXPECT_FLOAT_EQ(unit->Cur_MP, 100);
    EXPECT_EQ(VisualOf(unit).casts, 0);
    unit->StateExecute(d);
    unit->ActionExecute(d, groups);
    EXPECT_EQ(VisualOf(unit).casts, 1);
}

// Missing data falls back to neutral values: HP and AttackDelay rest on their floors of 1, and a
// skill object with target None exists, so code that reads the active skill needs no null check.
TEST_F(CombatantTest, UnknownCharacterAndShortArtifactListBuildSafely) {
    auto unknown = MakeUnit(nullptr);
    EXPECT_EQ(unknown->Max_HP(), 1);
    EXPECT_EQ(unknown->Job(), JobType::None);
    EXPECT_EQ(unknown->atktype(), AttackType::None);
    ASSERT_NE(unknown->ActiveSkill, nullptr);
    EXPECT_EQ(unknown->ActiveSkill->target, SkillTarget::None);
    EXPECT_FLOAT_EQ(unknown->GetStats(Stats::AttackDelay), 1.0f);

    auto info = MakeInfo("u", JobType::Wizard, AttackType::Magic, SkillTarget::Enemy,
                         {Row(EnumAbilityType::ATK_Normal, RangeType::Target_1, 10)});
    auto record = std::make_shared<TestRecord>();
    record->info = info;
    // The info is complete this time and only the artifact list is empty; the skill must keep its
    // one ability row and the overall value must still be computed.
    record->artifacts.clear();
    record->stats[static_cast<int>(Stats::MP)] = 100;
    record->stats[static_cast<int>(Stats::MpRecovery)] = 10;
    BattleMode_Character unit(record, 1);
    EXPECT_GT(unit.overall, 0);
    EXPECT_EQ(unit.ActiveSkill->abilitylist.size(), 1u);
}

// Goes through the owned record type instead of the test record. The unknown id is kept as given,
// an artifact that isn't there reads as level -1, and the stored overall value matches a fresh
// calculation.
TEST_F(CombatantTest, OwnedRecordWithUnknownIdAndNoArtifactsBuildsSafely) {
    auto data = std::make_shared<CharacterSettingData>();
    data->id = "nobody";
    ASSERT_TRUE(data->artifactinfo.empty());
    auto unit = std::make_shared<BattleMode_Character>(data, 2);
    EXPECT_EQ(unit->characterinfo->Id(), "nobody");
    EXPECT_EQ(unit->characterinfo->ArtifactLevel(1), -1);
    EXPECT_EQ(unit->Max_HP(), 1);
    EXPECT_EQ(unit->Job(), JobType::None);
    EXPECT_EQ(unit->ActiveSkill->target, SkillTarget::None);
    EXPECT_EQ(unit->overall, unit->Calc_Overall());
}

}  // namespace
}  // namespace plumvale::test
