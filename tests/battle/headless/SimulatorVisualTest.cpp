// The headless visuals: unit actions and synergy casts land at once, with no wait.
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/ArcherCondition.h"
#include "battle/BattleMode_ActiveSynergyAction.h"
#include "battle/HealerCondition.h"
#include "battle/SummonerCondition.h"
#include "battle/headless/SimulatorSynergyVisual_Archer.h"
#include "battle/headless/SimulatorSynergyVisual_Healer.h"
#include "battle/headless/SimulatorSynergyVisual_Knight.h"
#include "battle/headless/SimulatorSynergyVisual_Summoner.h"
#include "battle/headless/SimulatorSynergyVisual_Thief.h"
#include "battle/headless/SimulatorSynergyVisual_Wizard.h"
#include "battle/headless/SimulatorVisual.h"
#include "tests/battle/BattleTestSupport.h"

namespace plumvale::test {
namespace {

/// A synergy effect that counts its landings.
class CountingEffect final : public ActiveSkillAbilityAction {
public:
    // Keeps a reference to the test's own counter, so landings stay visible after the cast has
    // taken over the effect. The counter must outlive every use of it.
    explicit CountingEffect(int& landed) : landed_(landed) {}
    bool ProcessingAction(float ratio) override {
        // A headless visual has no hit timing to split an effect over, so it must land with the
        // whole ratio in one call.
        EXPECT_EQ(ratio, 1.0f);
        ++landed_;
        return true;
    }

private:
    int& landed_;
};

class SimulatorVisualTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        left = MakeSide(GroupType::Left);
        right = MakeSide(GroupType::Right);
        attacker = MakeUnit(MakeInfo("attacker", JobType::Archer, AttackType::Physic, SkillTarget::Enemy,
                                     {Row(EnumAbilityType::ATK_True, RangeType::Target_1, 25)}),
                            {{Stats::P_ATK, 40}});
        target = MakeUnit(MakeInfo("target", JobType::Knight));
        left->AddCharacter(attacker, 3);
        right->AddCharacter(target, 4);
        // Both units share one visual, which the fixture's pointer keeps alive for the whole test.
        attacker->visual = headless;
        target->visual = headless;
    }

    // Replaces the current cast with a new one holding a single counting effect. The counter is
    // not cleared, so a test that casts repeatedly resets it itself.
    void SynergyCastOn(const std::shared_ptr<BattleMode_Character>& unit) {
        auto effect = std::make_shared<CountingEffect>(landed);
        effect->target = unit;
        cast = std::make_shared<BattleMode_ActiveSynergyAction>();
        cast->AddAction(effect);
    }

    std::shared_ptr<SimulatorVisual> headless = std::make_shared<SimulatorVisual>();
    std::shared_ptr<BattleMode_CharacterGroup> left, right;
    std::shared_ptr<BattleMode_Character> attacker, target;
    std::shared_ptr<BattleMode_ActiveSynergyAction> cast;
    int landed = 0;
};

TEST_F(SimulatorVisualTest, BasicAttackLandsWholeInsideTheCallWithoutAWait) {
    auto attack = std::make_shared<BattleMode_BasicAttack>(attacker, target, AttackType::Physic, 40, 1.0f);
    // The zero is the wait the caller would have to keep. The damage is already done when the call
    // returns: 1000 - 40 = 960.
    EXPECT_EQ(headless->Show_BasicAttack(attack), 0.0f);
    EXPECT_EQ(target->Cur_HP, 960);
    EXPECT_TRUE(attack->firstproc);
}

TEST_F(SimulatorVisualTest, SkillCastLandsAsOneFullHit) {
    auto action = attacker->ActiveSkill->GetAction(attacker, target, *right);
    EXPECT_EQ(headless->Show_ActiveSkill(action), 0.0f);
    // The skill's one row deals 25, so a single full hit leaves 1000 - 25 = 975. The attack value
    // of 40 does not enter.
    EXPECT_EQ(target->Cur_HP, 975);
}

TEST_F(SimulatorVisualTest, UnitsActInTheFrameTheyAreDueWithoutAnyWait) {
    // No time remaining makes both units due, so they act even though the calls below pass a time
    // step of 0.
    attacker->RemainTime = 0.0f;
    target->RemainTime = 0.0f;
    auto core = std::make_shared<BattleMode_Core>(left, right, [](GroupType) {});
    cores_.push_back(core);
    EXPECT_EQ(attacker->ActionExecute(0.0f, {left, right}), 0.0f);
    EXPECT_EQ(target->ActionExecute(0.0f, {left, right}), 0.0f);
    EXPECT_EQ(target->Cur_HP, 960);
    // The target strikes back in the same frame. Only a loss is checked, since this test sets no
    // attack value for the target.
    EXPECT_LT(attacker->Cur_HP, 1000);
}

TEST_F(SimulatorVisualTest, SynergyDebuffIsNotSupportedHeadless) {
    // The call is refused with an exception instead of being silently ignored.
    EXPECT_THROW(headless->AddSynergyDebuff(BuffStats::CRIT), std::logic_error);
}

TEST_F(SimulatorVisualTest, SimulatorLogWritesToTheDebugLog) {
    headless->SimulatorLog("headless line");
    EXPECT_TRUE(Logs().Contains("headless line"));
}

TEST_F(SimulatorVisualTest, PlainSynergyVisualsPlayTheCastAtOnce) {
    auto log = std::make_shared<SimulationLog>();
    std::vector<std::shared_ptr<SimulatorSynergyVisual_Base>> visuals = {
        std::make_shared<SimulatorSynergyVisual_Knight>(log), std::make_shared<SimulatorSynergyVisual_Thief>(log),
        std::make_shared<SimulatorSynergyVisual_Wizard>(log)};
    for (const auto& visual : visuals) {
        // The counter is shared by the three visuals, so it starts again for each one and exactly
        // one landing is expected.
        landed = 0;
        SynergyCastOn(target);
        EXPECT_EQ(visual->ShowActionEffect(nullptr, cast), 0.0f);
        EXPECT_EQ(landed, 1);
        EXPECT_EQ(visual->simulationLog, log);
        // These visuals accept a null record in all three calls and write nothing, which the empty
        // log after the loop confirms.
        visual->SendCondition(nullptr);
        visual->OnLoopStart(nullptr);
        visual->OnLoopEnd(nullptr);
    }
    EXPECT_TRUE(log->log.empty());
}

TEST_F(SimulatorVisualTest, ArcherVisualPlaysOnlyArcherCastsAndReportsTheStack) {
    SimulatorSynergyVisual_Archer archer(std::make_shared<SimulationLog>());
    SynergyCastOn(target);
    // A record of another type and a null record are both turned away: the call still returns no
    // wait, but the effect does not land.
    EXPECT_EQ(archer.ShowActionEffect(std::make_shared<SynergyCondition>(), cast), 0.0f);
    EXPECT_EQ(archer.ShowActionEffect(nullptr, cast), 0.0f);
    EXPECT_EQ(landed, 0);

    auto record = std::make_shared<ArcherCondition>(attacker);
    record->Stack = 2;
    archer.SendCondition(record);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, "attacker stack : 2"), 1u);
    record->Stack = 0;
    // Playing the cast also reports the record, so the line for stack 0 appears without a separate
    // SendCondition.
    EXPECT_EQ(archer.ShowActionEffect(record, cast), 0.0f);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, "attacker stack : 0"), 1u);
}

TEST_F(SimulatorVisualTest, HealerVisualWritesTheHitCountOnTheUnitHitLast) {
    auto log = std::make_shared<SimulationLog>();
    // The healer visual writes to the log of the unit that was hit, so the target needs one of its
    // own.
    target->simulationLog = log;
    SimulatorSynergyVisual_Healer healer(log);
    auto record = std::make_shared<HealerCondition>(5, GroupType::Right);
    record->IsActive = true;
    record->HitCount = 3;
    record->HitCharacter = target;
    healer.SendCondition(record);
    EXPECT_EQ(log->log, ",Right/Healer,target,None,hit : 3/5\n");

    // A hit unit without a log writes nothing; a switched-off record only a debug line.
    record->HitCharacter = attacker;
    healer.SendCondition(record);
    record->IsActive = false;
    healer.SendCondition(record);
    EXPECT_EQ(log->log, ",Right/Healer,target,None,hit : 3/5\n");
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, "Healer synergy off : Right"), 1u);

    // Playing a cast also reports the record, here after the counter restarted.
    record->IsActive = true;
    record->HitCount = 0;
    record->HitCharacter = target;
    // The cast lands on the attacker, while the report still names the target: the log line
    // follows HitCharacter, not the target of the effect.
    SynergyCastOn(attacker);
    EXPECT_EQ(healer.ShowActionEffect(record, cast), 0.0f);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(log->log, ",Right/Healer,target,None,hit : 3/5\n,Right/Healer,target,None,hit : 0/5\n");
}

TEST_F(SimulatorVisualTest, SummonerVisualReportsSwitchingOnAndOff) {
    // No simulation log is needed here, as this visual's reports go to the debug log.
    SimulatorSynergyVisual_Summoner summoner(nullptr);
    auto record = std::make_shared<SummonerCondition>(GroupType::Left, 4.0f);
    summoner.OnLoopStart(record);
    summoner.SendCondition(record);  // still on: nothing
    record->IsActive = false;
    summoner.OnLoopStart(record);  // off: nothing
    summoner.SendCondition(record);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, "Summoner synergy on : Left, every 4 s"), 1u);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, "Summoner synergy off : Left"), 1u);
    SynergyCastOn(target);
    // The record is switched off by now, yet the cast still plays: whether the synergy is active
    // decides only what is reported.
    EXPECT_EQ(summoner.ShowActionEffect(record, cast), 0.0f);
    EXPECT_EQ(landed, 1);
}

}  // namespace
}  // namespace plumvale::test
