// The battle loop: attack timing, visual waits outside battle time, a frozen world, synergy
// queues, deaths in the state step, repeated results and a seeded battle's replay.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "battle/AttackDot.h"
#include "battle/BattleMode_ActiveSynergyAction.h"
#include "battle/BattleMode_GroupSynergyManager.h"
#include "engine/core/SeededRandom.h"
#include "engine/core/Time.h"
#include "tests/battle/BattleTestSupport.h"

namespace plumvale::test {
namespace {

/// Counts the synergy casts it plays and lands them at once.
class CountingSynergyVisual final : public ISynergyVisual {
public:
    int played = 0;
    // Seconds handed back to the battle loop for each cast played; the loop waits for them before
    // units act.
    float pause = 0.0f;
    void OnLoopStart(const std::shared_ptr<SynergyCondition>&) override {}
    void OnLoopEnd(const std::shared_ptr<SynergyCondition>&) override {}
    void SendCondition(const std::shared_ptr<SynergyCondition>&) override {}
    void OnCharacterDead(BattleMode_Character&) override {}
    float ShowActionEffect(const std::shared_ptr<SynergyCondition>&,
                           const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) override {
        ++played;
        // Lands the action inside the call, so a test sees the effect as soon as the cast counts
        // as played.
        if (action) action->ProcessAction();
        return pause;
    }
    void ShowAuraEffects(const std::vector<std::shared_ptr<BattleMode_Character>>&, int) override {}
    void ShowSpawnEffects(const std::vector<std::shared_ptr<BattleMode_Character>>&, int) override {}
    void ShowSpawnEffects(BattleMode_Character&, int) override {}
};

class BattleLoopTest : public BattleTest {
protected:
    // Keeps one battle's parts together. `results` collects the sides the core reports, and these
    // are the losing sides: when the only left unit dies, Left is added.
    struct Battle {
        std::shared_ptr<BattleMode_CharacterGroup> left, right;
        std::shared_ptr<BattleMode_Core> core;
        std::vector<GroupType> results;
    };

    // Sides built from the given units (placed on cells 3, 4, ...), with a core reporting into
    // `battle.results`.
    Battle& Make(std::vector<std::shared_ptr<BattleMode_Character>> leftUnits,
                 std::vector<std::shared_ptr<BattleMode_Character>> rightUnits,
                 std::shared_ptr<engine::RandomSource> random = nullptr,
                 BattleMode_CharacterGroup::SynergyVisuals synergy = {}) {
        // Each battle is allocated on its own because the core's callback keeps a raw pointer to
        // it. The address, and the reference returned below, hold while `battles_` grows and end
        // with TearDown.
        auto battle = std::make_unique<Battle>();
        battle->left = std::make_shared<BattleMode_CharacterGroup>(GroupType::Left, synergy);
        battle->right = std::make_shared<BattleMode_CharacterGroup>(GroupType::Right, synergy);
        int cell = 3;
        for (auto& unit : leftUnits) battle->left->AddCharacter(unit, cell++);
        cell = 3;
        for (auto& unit : rightUnits) battle->right->AddCharacter(unit, cell++);
        Battle* raw = battle.get();
        battle->core = std::make_shared<BattleMode_Core>(
            battle->left, battle->right, [raw](GroupType side) { raw->results.push_back(side); }, std::move(random));
        battles_.push_back(std::move(battle));
        return *raw;
    }

    // A target that does not strike back: its first attack would come after 100 seconds, longer
    // than these battles run.
    std::shared_ptr<BattleMode_Character> Dummy(const std::string& id, float hp = 1000.0f) {
        return MakeUnit(MakeInfo(id, JobType::Knight), {{Stats::HP, hp}, {Stats::AttackDelay, 100.0f}});
    }

    void TearDown() override {
        // Cores and units go before the base fixture's own teardown.
        battles_.clear();
        BattleTest::TearDown();
    }

    std::vector<std::unique_ptr<Battle>> battles_;
};

// The attack delay not set here is one second, so at 1/32 s a frame the attacks fall on frames 32,
// 64 and 96. The next would come at 128, past the 100 frames run.
TEST_F(BattleLoopTest, FirstAttackAfterExactly32FramesThenEvery32) {
    auto attacker = MakeUnit(MakeInfo("a", JobType::Knight), {{Stats::P_ATK, 10}});
    auto& battle = Make({attacker}, {Dummy("t")});
    StartLoop(*battle.core);
    std::vector<int> attackFrames;
    for (int frame = 1; frame <= 100; ++frame) {
        const int before = VisualOf(attacker).attacks;
        Step();
        if (VisualOf(attacker).attacks != before) attackFrames.push_back(frame);
    }
    EXPECT_EQ(attackFrames, (std::vector<int>{32, 64, 96}));
    EXPECT_FLOAT_EQ(battle.core->totaltime, 100.0f / 32.0f);
}

// A wait on one unit's visual holds the turn list in the middle of a frame. Units behind it keep
// that frame's delta for later, and neither timers nor total time move during the wait.
TEST_F(BattleLoopTest, VisualWaitSuspendsTheRestOfTheTurnListOutsideBattleTime) {
    auto first = MakeUnit(MakeInfo("first", JobType::Knight), {{Stats::P_ATK, 10}});
    // The longer delay keeps this unit from attacking during the test, so the one wait comes from
    // `first`.
    auto second = MakeUnit(MakeInfo("second", JobType::Knight), {{Stats::AttackDelay, 2.0f}});
    VisualOf(first).basicWait = 0.5f;
    auto& battle = Make({first, second}, {Dummy("t")});
    StartLoop(*battle.core);

    Step(32);  // `first` attacks in frame 32 and the loop waits 0.5 s before `second` acts
    EXPECT_EQ(VisualOf(first).attacks, 1);
    EXPECT_FLOAT_EQ(second->RemainTime, 2.0f - 31.0f / 32.0f);
    // 15 of the 16 frames that 0.5 s takes. The timer of `first` has already been reset, so its
    // next second starts only once the wait is over.
    Step(15);
    EXPECT_FLOAT_EQ(second->RemainTime, 2.0f - 31.0f / 32.0f);
    EXPECT_FLOAT_EQ(first->RemainTime, 1.0f);
    EXPECT_FLOAT_EQ(battle.core->totaltime, 1.0f);
    Step(1);  // the wait ends: `second` acts with the delta of frame 32
    EXPECT_FLOAT_EQ(second->RemainTime, 2.0f - 32.0f / 32.0f);
    EXPECT_FLOAT_EQ(battle.core->totaltime, 1.0f);
    Step(1);
    // 33/32 although 49 frames have passed: the 16 waiting frames are not counted.
    EXPECT_FLOAT_EQ(battle.core->totaltime, 33.0f / 32.0f);
    EXPECT_FLOAT_EQ(first->RemainTime, 1.0f - 1.0f / 32.0f);
}

TEST_F(BattleLoopTest, FrozenWorldStandsStillButSynergyQueuesPlay) {
    auto synergy = std::make_shared<CountingSynergyVisual>();
    BattleMode_CharacterGroup::SynergyVisuals visuals;
    // One visual fills every slot on both sides, so `played` is the total over both queues.
    for (auto& v : visuals) v = synergy;
    auto attacker = MakeUnit(MakeInfo("a", JobType::Knight), {{Stats::P_ATK, 10}, {Stats::MpRecovery, 5}});
    auto target = Dummy("t");
    auto& battle = Make({attacker}, {target}, nullptr, visuals);
    engine::Time::SetTimeScale(0.0f);
    StartLoop(*battle.core);
    // 40 frames would be enough for an attack and for mana to grow if time were running.
    Step(40);
    EXPECT_FLOAT_EQ(attacker->RemainTime, 1.0f);
    EXPECT_FLOAT_EQ(attacker->Cur_MP, 0.0f);
    EXPECT_FLOAT_EQ(battle.core->totaltime, 0.0f);

    battle.left->SynergyManager().AddActionEvent(
        {JobType::Archer, nullptr, std::make_shared<BattleMode_ActiveSynergyAction>()});
    battle.right->SynergyManager().AddActionEvent(
        {JobType::Thief, nullptr, std::make_shared<BattleMode_ActiveSynergyAction>()});
    Step(1);
    // One cast from each side: the queues are worked off even when the frame's battle time is
    // zero.
    EXPECT_EQ(synergy->played, 2);
    EXPECT_FALSE(battle.left->SynergyManager().IsSynergyActionExist());
    EXPECT_EQ(VisualOf(attacker).attacks, 0);

    engine::Time::SetTimeScale(1.0f);
    // One frame more than the timer's 32, and well short of a second attack.
    Step(33);
    EXPECT_EQ(VisualOf(attacker).attacks, 1);
}

// The pauses of casts played together do not add up. Three casts of 0.25 s hold the loop for 8
// frames and not 24.
TEST_F(BattleLoopTest, SynergyPauseIsWaitedOnceBeforeUnitsAct) {
    auto synergy = std::make_shared<CountingSynergyVisual>();
    synergy->pause = 0.25f;
    BattleMode_CharacterGroup::SynergyVisuals visuals;
    for (auto& v : visuals) v = synergy;
    auto attacker = MakeUnit(MakeInfo("a", JobType::Knight), {{Stats::P_ATK, 10}});
    auto& battle = Make({attacker}, {Dummy("t")}, nullptr, visuals);
    for (int i = 0; i < 3; ++i) {
        battle.left->SynergyManager().AddActionEvent(
            {JobType::Knight, nullptr, std::make_shared<BattleMode_ActiveSynergyAction>()});
    }
    StartLoop(*battle.core);  // plays all three at once, then waits 0.25 s: until frame 8
    EXPECT_EQ(synergy->played, 3);
    Step(7);
    EXPECT_FLOAT_EQ(attacker->RemainTime, 1.0f);
    Step(1);  // resumes and goes on with frame 8's delta
    EXPECT_FLOAT_EQ(attacker->RemainTime, 1.0f - 1.0f / 32.0f);
}

// States are worked through before the turn list. Here the deadly tick and the attack fall due in
// the same frame, and the tick wins.
TEST_F(BattleLoopTest, UnitKilledByDamageOverTimeDoesNotActThatFrame) {
    auto victim = MakeUnit(MakeInfo("victim", JobType::Knight), {{Stats::P_ATK, 10}});
    auto poisoner = Dummy("poisoner");
    auto& battle = Make({victim}, {poisoner});
    victim->RemainTime = 1.0f / 32.0f;  // due in the first stepped frame
    auto dot = std::make_shared<AttackDot::GenerateAction>();
    dot->caster = poisoner;
    dot->target = victim;
    dot->dotdmgs = {{1.0f / 32.0f, 5000}};
    dot->ProcessingAction(1.0f);

    StartLoop(*battle.core);
    Step(1);
    EXPECT_EQ(victim->Cur_HP, 0);
    EXPECT_EQ(VisualOf(victim).attacks, 0);
    // The callback is told the side that lost, and a single time.
    EXPECT_EQ(battle.results, std::vector<GroupType>{GroupType::Left});
}

// The attacker wipes out the right side after one second, and the tick set for 1.5 s then kills
// the attacker. The loop must run on after the first result for the second to arrive, and the
// effect must tick on although its caster is dead.
TEST_F(BattleLoopTest, BothSidesWipedAreBothReportedInOrder) {
    auto attacker = MakeUnit(MakeInfo("a", JobType::Knight), {{Stats::P_ATK, 5000}});
    auto target = Dummy("t", 100.0f);
    auto& battle = Make({attacker}, {target});
    auto dot = std::make_shared<AttackDot::GenerateAction>();
    dot->caster = target;
    dot->target = attacker;
    dot->dotdmgs = {{1.5f, 5000}};
    dot->ProcessingAction(1.0f);

    StartLoop(*battle.core);
    ASSERT_TRUE(RunUntil(200, [&] { return battle.results.size() == 2; }));
    EXPECT_EQ(battle.results, (std::vector<GroupType>{GroupType::Right, GroupType::Left}));
}

TEST_F(BattleLoopTest, RoutineEndsQuietlyWhenItsCoreIsDestroyed) {
    auto attacker = MakeUnit(MakeInfo("a", JobType::Knight), {{Stats::P_ATK, 10}});
    VisualOf(attacker).basicWait = 0.25f;
    auto& battle = Make({attacker}, {Dummy("t")});
    auto& runner = StartLoop(*battle.core);
    Step(40);  // inside the wait after the first attack
    // Drops the core while its routine still exists. The routine must notice this and end by
    // itself, without another attack.
    battle.core.reset();
    Step(40);
    EXPECT_FALSE(runner.handle.IsRunning());
    EXPECT_EQ(VisualOf(attacker).attacks, 1);
}

// Units whose timers are equal are shuffled. A fair draw puts `a` first in about 20 of 40 rounds
// with a deviation near 3.2, so the bounds lie more than four deviations away and a fixed order
// still fails.
TEST_F(BattleLoopTest, UnitsWithEqualTimersActInEitherOrder) {
    auto a = MakeUnit(MakeInfo("a", JobType::Knight), {{Stats::P_ATK, 1}});
    auto b = MakeUnit(MakeInfo("b", JobType::Knight), {{Stats::P_ATK, 1}});
    std::vector<std::string> order;
    VisualOf(a).onAttack = [&] { order.push_back("a"); };
    VisualOf(b).onAttack = [&] { order.push_back("b"); };
    // Enough HP to survive all the rounds, so the battle does not end early.
    auto& battle = Make({a, b}, {Dummy("t", 1.0e6f)});
    StartLoop(*battle.core);
    int aFirst = 0;
    for (int round = 0; round < 40; ++round) {
        order.clear();
        Step(32);
        ASSERT_EQ(order.size(), 2u);
        if (order.front() == "a") ++aFirst;
    }
    EXPECT_GT(aFirst, 5);
    EXPECT_LT(aFirst, 35);
}

// A fixed seed replays the same battle: same loser after the same number of frames.
TEST_F(BattleLoopTest, SeededOneOnOneBattleReplays) {
    auto run = [&](std::uint64_t seed) {
        auto a = MakeUnit(MakeInfo("a", JobType::Knight, AttackType::Physic, SkillTarget::Enemy,
                                   {Row(EnumAbilityType::ATK_Normal, RangeType::Target_1, 60)}),
                          {{Stats::HP, 600},
                           {Stats::P_ATK, 40},
                           {Stats::CRIT, 0.3f},
                           {Stats::CDI, 2.0f},
                           {Stats::MpRecovery, 20},
                           {Stats::AttackDelay, 0.75f}});
        auto b = MakeUnit(MakeInfo("b", JobType::Knight, AttackType::Magic), {{Stats::HP, 700},
                                                                              {Stats::M_ATK, 45},
                                                                              {Stats::CRIT, 0.25f},
                                                                              {Stats::CDI, 1.5f},
                                                                              {Stats::P_DEF, 20},
                                                                              {Stats::AttackDelay, 0.75f}});
        auto& battle = Make({a}, {b}, std::make_shared<engine::SeededRandom>(seed));
        Step();  // both runs start inside a frame of the same delta
        auto& runner = StartLoop(*battle.core);
        int frames = 0;
        // The cap ends a battle that nobody loses; the check after the loop then fails instead of
        // the test hanging.
        while (battle.results.empty() && frames < 10000) {
            Step();
            ++frames;
        }
        // The battle stays in `battles_` until TearDown, so its loop has to be stopped or it would
        // run along during the second battle.
        runner.handle.Stop();
        EXPECT_FALSE(battle.results.empty());
        return std::make_pair(battle.results, frames);
    };
    const auto first = run(7);
    const auto second = run(7);
    EXPECT_EQ(first, second);
}

// The turn list sorts by one integer key; it must order exactly as (timer, place) compare as
// floats and integers, and mark equal timers (the runs shuffled) by equal upper halves.
TEST(TurnKeyTest, KeysOrderAsTimerThenPlace) {
    const float inf = std::numeric_limits<float>::infinity();
    // Picked for the edges of the float order: both zeros, the smallest values next to zero,
    // values near the largest, and the infinities.
    std::vector<float> timers = {0.0f,    -0.0f,    1.0f, -1.0f, 0.5f,         1.0e-45f,    -1.0e-45f,
                                 3.4e38f, -3.4e38f, inf,  -inf,  0.016666668f, 0.98333335f, -0.016666668f};
    engine::SeededRandom random(11);
    for (int i = 0; i < 400; ++i) timers.push_back(random.Range(-4.0f, 4.0f));
    // Random bit patterns reach exponents that the even range above hardly touches. NaN is left
    // out because it has no order to compare with.
    for (int i = 0; i < 400; ++i) {
        const auto bits = static_cast<std::uint32_t>(random.NextBits());
        const float any = std::bit_cast<float>(bits);
        if (!std::isnan(any)) timers.push_back(any);
    }
    for (const float a : timers) {
        for (const float b : timers) {
            // The places are tried in rising, equal and falling order, so the place must decide
            // between equal timers and must not outweigh unequal ones.
            for (const auto& [placeA, placeB] : {std::pair{0u, 1u}, std::pair{5u, 5u}, std::pair{7u, 2u}}) {
                const std::uint64_t keyA = BattleMode_Core::TurnKey(a, placeA);
                const std::uint64_t keyB = BattleMode_Core::TurnKey(b, placeB);
                const bool before = a < b || (a == b && placeA < placeB);
                ASSERT_EQ(keyA < keyB, before) << a << "@" << placeA << " vs " << b << "@" << placeB;
                // 0.0 and -0.0 compare equal but differ in their bits, so the key has to fold them
                // together or such a pair would not be shuffled.
                ASSERT_EQ((keyA >> 32) == (keyB >> 32), a == b) << a << " vs " << b;
            }
        }
    }
}

}  // namespace
}  // namespace plumvale::test
