// The six class synergies: battle start and end per job and step, the knight's HP bonus, cast
// and crit record, archer stacks, thief crits, healer hits, the summoner timer, wizard casts,
// and a seeded six-against-six battle with the sample tables.
#include <gtest/gtest.h>

#include "battle/ArcherCondition.h"
#include "battle/AttackNormal.h"
#include "battle/BattleMode_ArcherSynergy.h"
#include "battle/BattleMode_HealerSynergy.h"
#include "battle/BattleMode_SummonerSynergy.h"
#include "battle/DurationShield.h"
#include "battle/HealerCondition.h"
#include "battle/KnightCondition_Attack.h"
#include "battle/KnightCondition_HpIncrease.h"
#include "battle/SummonerCondition.h"
#include "battle/Synergy_AttackNormal.h"
#include "battle/Synergy_AttackPercent.h"
#include "battle/ThiefCondition.h"
#include "battle/WizardCondition.h"
#include "engine/core/SeededRandom.h"
#include "tests/battle/SynergyTestSupport.h"

namespace plumvale::test {
namespace {

using UnitList = std::vector<std::shared_ptr<BattleMode_Character>>;

// A synergy cast's first planned effect on its `index`-th target.
template <class T>
std::shared_ptr<T> Planned(const BattleMode_ActiveSynergyAction& cast, std::size_t index = 0) {
    // A missing target or an empty effect list throws out of at(), while an effect of another type
    // gives a null pointer. Callers that dereference the result therefore rely on T matching the
    // entry in the table.
    return std::dynamic_pointer_cast<T>(cast.targetActions.at(index).second.at(0));
}

class ClassSynergiesTest : public SynergyTest {
protected:
    // Tables with one plain damage entry per job: base 10 per step plus 0.01 x power.
    static std::shared_ptr<ConstValueSO> DamageConstants() {
        auto constants = QuietConstants();
        const auto damage = Entry(EnumAbilityType::ATK_Normal, {10, 20, 30}, {0.01f, 0.02f, 0.03f});
        // The healer and summoner tables have types of their own, so they are cast to the shared
        // base; otherwise the braces would hold different pointer types and the loop could not
        // deduce one.
        for (auto* info :
             {&constants->KnightAttackInfo, &constants->WizardInfo, &constants->ArcherInfo, &constants->ThiefInfo,
              static_cast<ConstValueSO::ActiveSynergyActionInfo*>(&constants->HealerInfo),
              static_cast<ConstValueSO::ActiveSynergyActionInfo*>(&constants->SummonerInfo)}) {
            info->abilities = {damage};
        }
        return constants;
    }

    // Lands one basic attack of `attacker` on `target` with the given crit multiplier.
    static void Hit(const std::shared_ptr<BattleMode_Character>& attacker,
                    const std::shared_ptr<BattleMode_Character>& target, float critical = 1.0f) {
        // Building the attack and landing it are separate steps, and some synergies react to the
        // first and others to the second. A multiplier of 1 is a plain hit; the thief test passes
        // 2 for a critical one.
        auto attack = std::make_shared<BattleMode_BasicAttack>(attacker, target, AttackType::Physic, 1, critical);
        attack->ProcessingAction(1.0f);
    }

    static void Kill(const std::shared_ptr<BattleMode_Character>& unit) {
        // The empty handler replaces the unit's own one and has to be in place before the next
        // line takes all the remaining HP.
        unit->onDead = [](BattleMode_Character&) {};
        unit->Decrease_HP(unit->Cur_HP, false);
    }

    // Gives one shield charge, which absorbs a single hit; the long duration keeps it from running
    // out before that hit comes.
    static void GiveShield(const std::shared_ptr<BattleMode_Character>& unit) {
        auto shield = std::make_shared<DurationShield::GenerateAction>();
        shield->target = unit;
        shield->shieldqty = 1;
        shield->duration = 100.0f;
        shield->ProcessingAction(1.0f);
    }
};

TEST_F(ClassSynergiesTest, BattleStartAndEndCallTheVisualsByJobAndStep) {
    struct Case {
        JobType job;
        int members;
        std::vector<std::string> atStart, atEnd;
        std::size_t queued;
    };
    // Two members are enough for the first step, one is not. Only the knights queue a cast at
    // battle start, and only with two members. Wizards and thieves get a start call even with one
    // member, and a lone healer still gets an end call.
    const std::vector<Case> cases{
        {JobType::Knight, 1, {}, {}, 0},        {JobType::Knight, 2, {"start"}, {}, 1},
        {JobType::Wizard, 1, {"start"}, {}, 0}, {JobType::Wizard, 2, {"start"}, {}, 0},
        {JobType::Archer, 1, {}, {}, 0},        {JobType::Archer, 2, {"start"}, {"end"}, 0},
        {JobType::Thief, 1, {"start"}, {}, 0},  {JobType::Thief, 2, {"start"}, {}, 0},
        {JobType::Healer, 1, {}, {"end+"}, 0},  {JobType::Healer, 2, {"start+"}, {"end+"}, 0},
        {JobType::Summoner, 1, {}, {}, 0},      {JobType::Summoner, 2, {"start+"}, {"end+"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MemberName(c.job) + " x" + std::to_string(c.members));
        auto& left = MakeSynergySide(GroupType::Left);
        auto& right = MakeSynergySide(GroupType::Right);
        // Each member needs its own id, because a second unit with the same id is a copy and does
        // not count towards the job.
        for (int i = 0; i < c.members; ++i) Place(left, {Powered("u" + std::to_string(i), c.job, 100)});
        Place(right, {Powered("e", JobType::Knight, 100)});
        auto& visual = left.Visual(c.job);
        // Placing units can already send to the visual, so the list is emptied to leave only what
        // the battle start adds.
        visual.events.clear();
        StartBattle(left, right);
        EXPECT_EQ(visual.events, c.atStart);
        // The queue is checked before the loop end is signalled, so the count shows what the start
        // alone has queued.
        EXPECT_EQ(left.Manager().actionQueue.size(), c.queued);
        visual.events.clear();
        left.Manager().OnLoopEnd();
        EXPECT_EQ(visual.events, c.atEnd);
    }
}

TEST_F(ClassSynergiesTest, KnightsGainTheirStepBonusAndOpenTheBattleWithOneCast) {
    auto constants = DamageConstants();
    constants->KnightHPIncreaseInfo = {{100, 250, 500}, {0.05f, 0.1f, 0.2f}};
    constants->KnightCritDecreaseInfo = {{0.02f, 0.04f, 0.08f}, {0, 0, 0}};
    auto& left = MakeSynergySide(GroupType::Left, constants);
    auto& right = MakeSynergySide(GroupType::Right, constants);
    // The powers differ on purpose: a bonus worked out from each knight's own power would be 145
    // and 155, while the average gives 150 to both.
    auto low = Powered("k1", JobType::Knight, 900);
    auto high = Powered("k2", JobType::Knight, 1100);
    Place(left, {low, high});
    // Step 1 at average 1000: 100 + 0.05 x 1000.
    EXPECT_EQ(low->HpSynergyAdd(), 150);
    EXPECT_EQ(high->HpSynergyAdd(), 150);
    // A unit's own HP is expected to be one below its power, so 900 gives 899 + 150 = 1049 and
    // 1100 gives 1099 + 150 = 1249. The current HP rises together with the bonus.
    EXPECT_EQ(low->Cur_HP, 899 + 150);
    EXPECT_EQ(high->Cur_HP, 1099 + 150);
    // The HP record goes out on placement; no battle has started at this point.
    auto hpRecord = std::dynamic_pointer_cast<KnightCondition_HpIncrease>(left.Visual(JobType::Knight).sent.back());
    ASSERT_NE(hpRecord, nullptr);
    EXPECT_EQ(hpRecord->Step, 1);
    EXPECT_EQ(hpRecord->groupType, GroupType::Left);
    EXPECT_EQ(hpRecord->effectedCharacters, left.Synergy(JobType::Knight).effectedCharacters);

    auto enemy = Powered("e1", JobType::Wizard, 100, {{Stats::CRIT, 0.5f}});
    auto fallen = Powered("e2", JobType::Wizard, 100, {{Stats::CRIT, 0.5f}});
    Place(right, {enemy, fallen});
    // The HP is set directly, so this enemy is already down when the battle starts, without
    // passing through Decrease_HP. Both the cast and the crit decrease have to leave it out.
    fallen->Cur_HP = 0;
    StartBattle(left, right);

    ASSERT_EQ(left.Manager().actionQueue.size(), 1u);
    const auto& event = left.Manager().actionQueue.front();
    EXPECT_EQ(event.job, JobType::Knight);
    ASSERT_EQ(event.action->targetActions.size(), 1u);  // the living enemy only
    EXPECT_EQ(event.action->targetActions[0].first, enemy);
    // The opening cast belongs to the whole side and not to one knight, so it has no caster and
    // castingGroupType tells whose it is.
    EXPECT_EQ(event.action->Caster, nullptr);
    EXPECT_EQ(event.action->castingGroupType, GroupType::Left);
    // Power 1000 x 2 knights: 10 + 0.01 x 2000.
    EXPECT_EQ(Planned<Synergy_AttackNormal::GenerateAction>(*event.action)->dmg, 30);

    auto attackRecord = std::dynamic_pointer_cast<KnightCondition_Attack>(event.condition);
    ASSERT_NE(attackRecord, nullptr);
    EXPECT_FLOAT_EQ(attackRecord->condition_critdecrease->decrease_crit, 0.02f);
    // The record does nothing to the enemies until it is processed. Two calls must still give 0.5
    // - 0.02 = 0.48; adding up would give 0.46.
    attackRecord->condition_critdecrease->ProcessCondition();
    attackRecord->condition_critdecrease->ProcessCondition();  // a set, not a sum
    EXPECT_FLOAT_EQ(enemy->GetStats(Stats::CRIT), 0.48f);
    // The dead enemy was never given a decrease, so its subtracted crit is still 0.
    EXPECT_FLOAT_EQ(fallen->CritSynergySubtract(), 0.0f);
}

TEST_F(ClassSynergiesTest, EveryThirdAttackOfAnArcherQueuesACastOnItsTarget) {
    auto& left = MakeSynergySide(GroupType::Left, DamageConstants());
    auto& right = MakeSynergySide(GroupType::Right);
    auto archer = Powered("a1", JobType::Archer, 100);
    auto partner = Powered("a2", JobType::Archer, 100);
    // The copy has the partner's id with less power. It attacks in every round below, so if its
    // attacks counted, the stacks and the queue would run ahead of the archer's.
    auto copy = Powered("a2", JobType::Archer, 50);  // an uncounted copy counts nothing
    Place(left, {archer, partner, copy});
    auto target = Powered("t", JobType::Knight, 100);
    Place(right, {target});
    StartBattle(left, right);
    auto& visual = left.Visual(JobType::Archer);

    std::vector<std::size_t> queued;
    for (int attack = 1; attack <= 6; ++attack) {
        // Creating the attack is enough to count it. Neither attack is landed, so the target loses
        // no HP and survives all the rounds.
        std::make_shared<BattleMode_BasicAttack>(archer, target, AttackType::Physic, 1, 1.0f);
        std::make_shared<BattleMode_BasicAttack>(copy, target, AttackType::Physic, 1, 1.0f);
        queued.push_back(left.Manager().actionQueue.size());
    }
    // The third attack sends 0 instead of 3, since the count starts over when the cast is queued.
    // The queue therefore grows at attacks 3 and 6 only.
    EXPECT_EQ(visual.sentStacks, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(queued, (std::vector<std::size_t>{0, 0, 1, 1, 1, 2}));
    const auto& event = left.Manager().actionQueue.front();
    EXPECT_EQ(event.action->Caster, archer);
    EXPECT_EQ(event.action->targetActions[0].first, target);
    auto record = std::dynamic_pointer_cast<ArcherCondition>(event.condition);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Character.lock(), archer);

    // A new battle starts every member's count afresh, with one record each.
    std::make_shared<BattleMode_BasicAttack>(archer, target, AttackType::Physic, 1, 1.0f);
    // The attack just before this left the archer at 1. If the restart kept that count, the next
    // attack would send 2.
    StartBattle(left, right);
    auto& synergy = dynamic_cast<BattleMode_ArcherSynergy&>(left.Synergy(JobType::Archer));
    // Three units were placed, but the copy has no record of its own.
    EXPECT_EQ(synergy.archerConditions.size(), 2u);
    std::make_shared<BattleMode_BasicAttack>(archer, target, AttackType::Physic, 1, 1.0f);
    EXPECT_EQ(visual.sentStacks.back(), 1);
}

TEST_F(ClassSynergiesTest, ThiefCastFollowsOnlyACriticalHitThatLands) {
    auto& left = MakeSynergySide(GroupType::Left, DamageConstants());
    auto& right = MakeSynergySide(GroupType::Right);
    auto thief = Powered("t1", JobType::Thief, 100);
    Place(left, {thief, Powered("t2", JobType::Thief, 100)});
    auto target = Powered("e", JobType::Knight, 100);
    Place(right, {target});
    StartBattle(left, right);

    // Three hits are tried in turn: a plain one that lands, a critical one that the shield
    // absorbs, and a critical one that lands because the single charge is used up. Only the last
    // may queue a cast.
    Hit(thief, target, 1.0f);
    GiveShield(target);
    Hit(thief, target, 2.0f);
    EXPECT_TRUE(left.Manager().actionQueue.empty());
    Hit(thief, target, 2.0f);
    ASSERT_EQ(left.Manager().actionQueue.size(), 1u);
    const auto& event = left.Manager().actionQueue.front();
    EXPECT_EQ(event.action->Caster, thief);
    EXPECT_EQ(event.action->targetActions[0].first, target);
    auto record = std::dynamic_pointer_cast<ThiefCondition>(event.condition);
    ASSERT_NE(record, nullptr);
    // The record names the thief whose hit set off the cast, not the second one on the side.
    EXPECT_EQ(record->character, thief);
}

TEST_F(ClassSynergiesTest, HealersAnswerEveryFifthHitTheirSideTakes) {
    auto& left = MakeSynergySide(GroupType::Left, DamageConstants());
    auto& right = MakeSynergySide(GroupType::Right);
    auto h1 = Powered("h1", JobType::Healer, 100);
    auto h2 = Powered("h2", JobType::Healer, 100);
    auto guard = Powered("g", JobType::Knight, 100);
    Place(left, {h1, h2, guard});
    // The high HP keeps the enemy alive through the healers' casts, so it can go on attacking.
    auto enemy = Powered("e", JobType::Knight, 100, {{Stats::HP, 100000}});
    Place(right, {enemy});
    StartBattle(left, right);
    auto& visual = left.Visual(JobType::Healer);
    auto& manager = left.Manager();

    GiveShield(guard);  // a blocked hit counts as well
    // The hits alternate between the guard and a healer, and the first one is absorbed by the
    // shield. The gauge still rises by 1/5 each time, so the count belongs to the side and not to
    // a unit.
    for (int hit = 1; hit <= 4; ++hit) Hit(enemy, hit % 2 ? guard : h1);
    EXPECT_EQ(visual.sentRatios, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_TRUE(manager.actionQueue.empty());
    Hit(enemy, guard);
    ASSERT_EQ(manager.actionQueue.size(), 1u);
    EXPECT_EQ(visual.sentRatios.size(), 4u);  // no gauge update for the hit that fires
    const auto& first = manager.actionQueue.front();
    // The event carries the synergy's one lasting condition object, not a record made for this
    // cast.
    EXPECT_EQ(first.condition, dynamic_cast<BattleMode_HealerSynergy&>(left.Synergy(JobType::Healer)).Condition);
    EXPECT_EQ(first.action->Caster, nullptr);
    // Two living healers: (10 + 0.01 x 100) x 2.
    EXPECT_EQ(Planned<Synergy_AttackNormal::GenerateAction>(*first.action)->dmg, 22);
    // The count restarted with the cast, so this hit is the first of a new five and shows 1/5.
    Hit(enemy, guard);
    EXPECT_FLOAT_EQ(visual.sentRatios.back(), 0.2f);

    Kill(h1);
    // One hit is already counted, so four more complete the second five.
    for (int hit = 0; hit < 4; ++hit) Hit(enemy, guard);
    ASSERT_EQ(manager.actionQueue.size(), 2u);
    // With one healer left the first step's values still apply, but the sum is multiplied by 1: 10
    // + 0.01 x 100 = 11.
    EXPECT_EQ(Planned<Synergy_AttackNormal::GenerateAction>(*manager.actionQueue.back().action)->dmg, 11);

    visual.events.clear();
    visual.sentActive.clear();
    // When the last healer dies, the visual is told exactly once that the synergy is no longer
    // active.
    Kill(h2);
    EXPECT_EQ(visual.events, std::vector<std::string>{"send"});
    EXPECT_EQ(visual.sentActive, std::vector<bool>{false});
    // Ten hits would complete the count twice. With no healer alive they neither queue a cast nor
    // update the gauge.
    for (int hit = 0; hit < 10; ++hit) Hit(enemy, guard);
    EXPECT_EQ(manager.actionQueue.size(), 2u);
    EXPECT_EQ(visual.events.size(), 1u);
}

TEST_F(ClassSynergiesTest, HealerGaugeWithoutAHitCountReadsZero) {
    HealerCondition condition(0, GroupType::Left);
    // Three hits are counted against a needed number of 0. A plain division would give infinity
    // here, so the ratio has to be 0 by rule.
    condition.HitCount = 3;
    EXPECT_EQ(condition.GetCurrentRatio(), 0.0f);

    auto constants = DamageConstants();
    // The same rule in a running battle: with no number to reach, hits never queue a cast, yet
    // each one still sends a gauge value of 0.
    constants->HealerInfo.hitCount = 0;
    auto& left = MakeSynergySide(GroupType::Left, constants);
    auto& right = MakeSynergySide(GroupType::Right);
    auto healer = Powered("h1", JobType::Healer, 100);
    Place(left, {healer, Powered("h2", JobType::Healer, 100)});
    auto enemy = Powered("e", JobType::Knight, 100);
    Place(right, {enemy});
    StartBattle(left, right);
    for (int hit = 0; hit < 3; ++hit) Hit(enemy, healer);
    EXPECT_TRUE(left.Manager().actionQueue.empty());
    EXPECT_EQ(left.Visual(JobType::Healer).sentRatios, (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

// With a 4 s timer and 0.5 s frames the cast is queued in frame 8 and played as frame 9 begins.
TEST_F(ClassSynergiesTest, SummonerTimerQueuesInTheFrameItRunsOut) {
    SetFrameStep(0.5);
    auto& left = MakeSynergySide(GroupType::Left, DamageConstants());
    auto& right = MakeSynergySide(GroupType::Right);
    // The huge attack delays keep basic attacks out of the test, so any HP the enemy loses comes
    // from the synergy cast.
    auto s1 = Powered("s1", JobType::Summoner, 100, {{Stats::AttackDelay, 1000}});
    auto s2 = Powered("s2", JobType::Summoner, 100, {{Stats::AttackDelay, 1000}});
    Place(left, {s1, s2});
    auto enemy = Powered("e", JobType::Knight, 100, {{Stats::HP, 100000}, {Stats::AttackDelay, 1000}});
    Place(right, {enemy});
    auto core = std::make_shared<BattleMode_Core>(left.group, right.group, [](GroupType) {});
    // The fixture holds the core because the loop runner only has a reference to it.
    cores_.push_back(core);
    auto& visual = left.Visual(JobType::Summoner);

    Step();
    StartLoop(*core);  // frame 1
    Step(6);           // frames 2 to 7
    EXPECT_TRUE(left.Manager().actionQueue.empty());
    Step();  // frame 8
    // The timer has run out after 8 x 0.5 s = 4 s, but the cast is only queued; the visual must
    // not have shown it yet.
    EXPECT_EQ(left.Manager().actionQueue.size(), 1u);
    EXPECT_EQ(visual.Count("show"), 0);
    Step();  // frame 9
    EXPECT_EQ(visual.Count("show"), 1);
    EXPECT_TRUE(left.Manager().actionQueue.empty());
    EXPECT_LT(enemy->Cur_HP, enemy->Max_HP());

    // Both summoners have to fall before the synergy turns inactive, and that is sent once.
    Kill(s1);
    Kill(s2);
    EXPECT_EQ(visual.sentActive, std::vector<bool>{false});
    // Sixteen frames are 8 s, long enough for two more casts if the timer were still running.
    Step(16);
    EXPECT_EQ(visual.Count("show"), 1);
}

TEST_F(ClassSynergiesTest, SummonerUnitTriggerIsAnError) {
    // The expected error is registered before the call that raises it. Summoners act on a timer,
    // so an update from a unit has no meaning for them.
    ExpectError("not implemented");
    auto& left = MakeSynergySide(GroupType::Left);
    left.Manager().UpdateSynergyCondition(JobType::Summoner, nullptr, nullptr);
}

TEST_F(ClassSynergiesTest, WizardSkillOnEnemiesQueuesACastSharedByItsLivingTargets) {
    auto constants = DamageConstants();
    // The values are chosen to split evenly among three living targets: 90 / 3 = 30 damage and 0.3
    // / 3 = 0.1 percent. The power factor is 0, so the wizards' power plays no part.
    constants->WizardInfo.abilities = {
        Entry(EnumAbilityType::ATK_Percent, {90, 90, 90}, {0, 0, 0}, StepTable{0.3f, 0.3f, 0.3f})};
    auto& left = MakeSynergySide(GroupType::Left, constants);
    auto& right = MakeSynergySide(GroupType::Right);
    auto wizard = Powered("w1", JobType::Wizard, 100);
    auto copy = Powered("w1", JobType::Wizard, 50);
    Place(left, {wizard, copy, Powered("w2", JobType::Wizard, 100)});
    const UnitList enemies{Powered("e1", JobType::Knight, 100), Powered("e2", JobType::Knight, 100),
                           Powered("e3", JobType::Knight, 100), Powered("e4", JobType::Knight, 100)};
    Place(right, enemies);
    // The fourth enemy is dead but still gets an effect in the skill below, to show that it takes
    // no share.
    enemies[3]->Cur_HP = 0;
    StartBattle(left, right);

    // Builds a skill cast by hand and never lands it. The second enemy is in it twice, once as the
    // main target and once through its own effect, so duplicates are covered as well.
    auto skill = [&](const std::shared_ptr<BattleMode_Character>& caster) {
        auto cast = std::make_shared<BattleMode_ActiveSkillAction>(caster, enemies[1], SkillTarget::Enemy);
        for (const auto& unit : enemies) {
            auto effect = std::make_shared<AttackNormal::GenerateAction>();
            effect->target = unit;
            cast->AddAction(effect);
        }
        return cast;
    };
    // The copy has the first wizard's id but is not a counted member, so its skill queues nothing.
    left.Manager().UpdateSynergyCondition(JobType::Wizard, skill(copy));
    EXPECT_TRUE(left.Manager().actionQueue.empty());
    left.Manager().UpdateSynergyCondition(JobType::Wizard, skill(wizard));
    ASSERT_EQ(left.Manager().actionQueue.size(), 1u);
    const auto& event = left.Manager().actionQueue.front();
    EXPECT_EQ(event.action->Caster, wizard);
    // The duplicate and the dead enemy are dropped, which leaves three of the five listed targets.
    ASSERT_EQ(event.action->targetActions.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        auto planned = Planned<Synergy_AttackPercent::GenerateAction>(*event.action, i);
        EXPECT_EQ(planned->dmg, 30);
        EXPECT_FLOAT_EQ(planned->percent, 0.1f);
    }
    auto record = std::dynamic_pointer_cast<WizardCondition>(event.condition);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Character, wizard);
    // Unlike the cast, the record keeps the full list: the main target first, then the target of
    // each effect in order, with the duplicate and the dead enemy included.
    EXPECT_EQ(UnitList(record->Targets.begin(), record->Targets.end()),
              (UnitList{enemies[1], enemies[0], enemies[1], enemies[2], enemies[3]}));
}

TEST_F(ClassSynergiesTest, WizardSkillOnItsOwnSideTriggersNothing) {
    auto& left = MakeSynergySide(GroupType::Left, DamageConstants());
    auto& right = MakeSynergySide(GroupType::Right);
    // This wizard is built by hand because it needs a real skill aimed at its own side.
    auto healerWizard = MakeUnit(MakeInfo("w1", JobType::Wizard, AttackType::Magic, SkillTarget::Friend,
                                          {Row(EnumAbilityType::Special_Heal, RangeType::Target_1, 10)}));
    Place(left, {healerWizard, Powered("w2", JobType::Wizard, 100)});
    Place(right, {Powered("e", JobType::Knight, 100)});
    StartBattle(left, right);
    // The skill takes the normal route through the unit here, not a direct call to the manager.
    healerWizard->Excute_ActiveSkill({left.group, right.group});
    // This proves that the skill was really cast; without it, the empty queue could just mean that
    // nothing happened.
    EXPECT_EQ(VisualOf(healerWizard).casts, 1);
    EXPECT_TRUE(left.Manager().actionQueue.empty());
}

// Six knights against six wizards with the sample tables: the battle ends, and a second run with
// the same seed repeats it exactly.
TEST_F(ClassSynergiesTest, SeededKnightsAgainstWizardsReplay) {
    const auto constants = SampleConstants();
    // Each run builds its own sides, units, core and random source, so nothing carries over from
    // the first run except the shared tables.
    auto run = [&](std::uint64_t seed) {
        auto& left = MakeSynergySide(GroupType::Left, constants);
        auto& right = MakeSynergySide(GroupType::Right, constants);
        UnitList units;
        // HP rises with the index, from 900 to 1100 for knights and from 700 to 850 for wizards,
        // so the members of a side are not interchangeable in the comparison.
        for (int i = 0; i < 6; ++i) {
            auto knight =
                MakeUnit(MakeInfo("knight" + std::to_string(i), JobType::Knight), {{Stats::HP, 900.0f + 40.0f * i},
                                                                                   {Stats::P_ATK, 45},
                                                                                   {Stats::P_DEF, 40},
                                                                                   {Stats::CRIT, 0.2f},
                                                                                   {Stats::CDI, 1.5f},
                                                                                   {Stats::AttackDelay, 0.8f}});
            auto wizard =
                MakeUnit(MakeInfo("wizard" + std::to_string(i), JobType::Wizard, AttackType::Magic, SkillTarget::Enemy,
                                  {Row(EnumAbilityType::ATK_Normal, RangeType::Target_3, 70)}),
                         {{Stats::HP, 700.0f + 30.0f * i},
                          {Stats::M_ATK, 40},
                          {Stats::M_DEF, 20},
                          {Stats::CRIT, 0.15f},
                          {Stats::CDI, 1.5f},
                          {Stats::MpRecovery, 30},
                          {Stats::AttackDelay, 1.0f}});
            Place(left, {knight});
            Place(right, {wizard});
            units.push_back(knight);
            units.push_back(wizard);
        }
        // Six members of one job reach the third step on either side.
        EXPECT_EQ(left.group->GetJobStep(JobType::Knight), 3);
        EXPECT_EQ(right.group->GetJobStep(JobType::Wizard), 3);
        std::vector<GroupType> results;
        auto core = std::make_shared<BattleMode_Core>(
            left.group, right.group, [&results](GroupType side) { results.push_back(side); },
            std::make_shared<engine::SeededRandom>(seed));
        cores_.push_back(core);
        Step();
        auto& runner = StartLoop(*core);
        // The limit makes a battle that never ends fail the test instead of hanging it.
        const bool ended = RunUntil(20000, [&] { return !results.empty(); });
        // The end callback writes to the local results list, and the core outlives this function
        // in cores_. The loop has to stop before the return, and it must not run alongside the
        // second battle.
        runner.handle.Stop();
        EXPECT_TRUE(ended);
        // The knights cast once, at the start of the battle, while the wizards' number depends on
        // how many skills they get off.
        EXPECT_EQ(left.Visual(JobType::Knight).Count("show"), 1);
        EXPECT_GT(right.Visual(JobType::Wizard).Count("show"), 0);
        std::vector<int> hp;
        for (const auto& unit : units) hp.push_back(unit->Cur_HP);
        return std::make_tuple(results.front(), core->totaltime, hp, right.Visual(JobType::Wizard).Count("show"));
    };
    const auto first = run(11);
    const auto second = run(11);
    // The comparison is exact, including the floating-point total time, so the smallest difference
    // in the order of events or random draws can show up here.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace plumvale::test
