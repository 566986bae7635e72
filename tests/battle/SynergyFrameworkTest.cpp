// The synergy framework: members by character, steps, average power, spawn and aura calls,
// grades, units without a job, and the queue played at the start of the next frame.
#include <gtest/gtest.h>

#include "battle/BattleMode_JobSynergy.h"
#include "tests/battle/SynergyTestSupport.h"

namespace plumvale::test {
namespace {

using UnitList = std::vector<std::shared_ptr<BattleMode_Character>>;

// Adds no state of its own. Sides are built with the quiet tables, so the recorded events come
// from membership and steps and not from stat bonuses.
class SynergyFrameworkTest : public SynergyTest {};

TEST_F(SynergyFrameworkTest, CopiesOfOneCharacterCountOnceAsTheStrongest) {
    auto& side = MakeSynergySide(GroupType::Left);
    auto weak = Powered("k1", JobType::Knight, 500);
    auto strong = Powered("k1", JobType::Knight, 600);
    auto other = Powered("k2", JobType::Knight, 700);
    Place(side, {weak, other});
    // Two different characters make step 1. The average is (500 + 700) / 2 = 600.
    ASSERT_EQ(side.Synergy(JobType::Knight).Step, 1);
    EXPECT_EQ(side.Synergy(JobType::Knight).avg_overall, 600);

    Place(side, {strong});
    auto& knights = side.Synergy(JobType::Knight);
    // The stronger copy does not take over the weak one's position: the weak one leaves the
    // counted list and the new one is appended, so the order becomes other, strong.
    EXPECT_EQ(*knights.effectedCharacters, (UnitList{other, strong}));
    // The replaced copy stays on the side and in this list; it only stops counting. That lets it
    // be promoted again later, and its grade falls to 0 in the meantime.
    EXPECT_EQ(knights.allCharacters, (UnitList{weak, other, strong}));
    EXPECT_EQ(knights.Step, 1);
    EXPECT_EQ(knights.avg_overall, 650);
    EXPECT_EQ(weak->JobSynergyGrade, 0);
    EXPECT_EQ(strong->JobSynergyGrade, 1);
    // The step stayed and the new copy is counted: the single-unit burst, the aura, and the
    // knights' HP record.
    const auto& events = side.Visual(JobType::Knight).events;
    // Only the last three events are compared, because the two earlier placements have left their
    // own events in the list.
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"spawn1 k1 1", "aura 2 1", "send"}));

    // An equal copy keeps the one already counted.
    auto equal = Powered("k2", JobType::Knight, 700);
    Place(side, {equal});
    EXPECT_EQ(*knights.effectedCharacters, (UnitList{other, strong}));
    EXPECT_EQ(equal->JobSynergyGrade, 0);
}

TEST_F(SynergyFrameworkTest, RemovingTheCountedCopyPromotesTheBestRemainingOne) {
    auto& side = MakeSynergySide(GroupType::Left);
    auto a = Powered("w1", JobType::Wizard, 300);
    auto b = Powered("w1", JobType::Wizard, 800);
    auto c = Powered("w1", JobType::Wizard, 500);
    auto d = Powered("w2", JobType::Wizard, 1000);
    // Placed one by one, b (800) replaces a (300), c (500) is too weak to replace b, and d joins
    // as a second character, which gives b, d.
    Place(side, {a, b, c, d});
    auto& wizards = side.Synergy(JobType::Wizard);
    ASSERT_EQ(*wizards.effectedCharacters, (UnitList{b, d}));

    side.group->RemoveCharacter(a);  // not counted: only the unit list changes
    EXPECT_EQ(*wizards.effectedCharacters, (UnitList{b, d}));
    EXPECT_EQ(wizards.allCharacters, (UnitList{b, c, d}));
    EXPECT_EQ(side.Visual(JobType::Wizard).events.back(), "aura 2 1");

    // With a already gone, c is the only copy of w1 left. It is appended behind d, and the average
    // becomes (1000 + 500) / 2 = 750. The member count stays at two, so c receives grade 1.
    side.group->RemoveCharacter(b);
    EXPECT_EQ(*wizards.effectedCharacters, (UnitList{d, c}));
    EXPECT_EQ(wizards.avg_overall, 750);
    EXPECT_EQ(c->JobSynergyGrade, 1);
    EXPECT_EQ(b->JobSynergyGrade, 0);
}

TEST_F(SynergyFrameworkTest, StepsFollowTheMemberCountAndStopAtThree) {
    auto& side = MakeSynergySide(GroupType::Right);
    std::vector<int> steps;
    UnitList placed;
    for (int i = 1; i <= 8; ++i) {
        auto unit = Powered("a" + std::to_string(i), JobType::Archer, 100);
        Place(side, {unit});
        placed.push_back(unit);
        // Read after each single placement, so the list shows the step for every count from 1 to
        // 8: it rises at 2, 4 and 6 members and then stays.
        steps.push_back(side.group->GetJobStep(JobType::Archer));
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3}));
    // A step change reaches the units already counted as well; the first archer joined at step 0
    // and also ends at grade 3.
    for (const auto& unit : placed) EXPECT_EQ(unit->JobSynergyGrade, 3);
    // The enemy side shows auras but never bursts.
    EXPECT_EQ(side.Visual(JobType::Archer).Count("aura 8 3"), 1);
    // rfind with position 0 tests for a prefix, which catches both the group form "spawn" and the
    // single-unit form "spawn1".
    for (const auto& event : side.Visual(JobType::Archer).events) EXPECT_EQ(event.rfind("spawn", 0), std::string::npos);
}

TEST_F(SynergyFrameworkTest, PlayerSideBurstsOnlyWhenTheStepChangesOrACountedUnitJoins) {
    auto& side = MakeSynergySide(GroupType::Left);
    auto& visual = side.Visual(JobType::Thief);
    auto t1 = Powered("t1", JobType::Thief, 100);
    auto t2 = Powered("t2", JobType::Thief, 100);
    auto t3 = Powered("t3", JobType::Thief, 100);
    Place(side, {t1, t2, t3});
    // t1 joins without a step change and bursts alone, t2 lifts the step to 1 so the whole group
    // bursts, and t3 leaves the step at 1 and bursts alone again. Each burst comes before its
    // aura.
    EXPECT_EQ(visual.events, (std::vector<std::string>{"spawn1 t1 0", "aura 1 0", "spawn 2 1", "aura 2 1",
                                                       "spawn1 t3 1", "aura 3 1"}));
    // Drops the placement events so the removals can be compared as a complete list.
    visual.events.clear();
    side.group->RemoveCharacter(t3);  // 3 to 2 members keeps step 1: no burst
    side.group->RemoveCharacter(t2);  // 2 to 1 passes step 0
    EXPECT_EQ(visual.events, (std::vector<std::string>{"aura 2 1", "spawn 1 0", "aura 1 0"}));
}

TEST_F(SynergyFrameworkTest, AverageCombatPowerRoundsTowardZero) {
    auto& side = MakeSynergySide(GroupType::Left);
    Place(side, {Powered("h1", JobType::Healer, 100), Powered("h2", JobType::Healer, 101)});
    // 201 / 2 = 100.5 is cut to 100.
    EXPECT_EQ(side.Synergy(JobType::Healer).avg_overall, 100);
    Place(side, {Powered("h3", JobType::Healer, 102)});
    // The average is taken from the members again: 303 / 3 = 101. Carrying the truncated 100
    // forward would give 302 / 3, cut to 100.
    EXPECT_EQ(side.Synergy(JobType::Healer).avg_overall, 101);
}

TEST_F(SynergyFrameworkTest, UnitWithoutAJobJoinsNoSynergy) {
    auto& side = MakeSynergySide(GroupType::Left);
    auto none = Powered("n", JobType::None, 100);
    // A job value outside the six synergies must behave like None instead of being used as an
    // index.
    auto unknown = Powered("u", static_cast<JobType>(9), 100);
    Place(side, {none, unknown});
    // Removal has to cope with a unit that no synergy knows, just as placement does.
    side.group->RemoveCharacter(none);
    for (int job = 0; job < 6; ++job) {
        EXPECT_TRUE(side.visuals[static_cast<std::size_t>(job)]->events.empty());
        EXPECT_TRUE(side.Synergy(static_cast<JobType>(job)).allCharacters.empty());
    }
    EXPECT_EQ(side.group->GetJobStep(JobType::None), 0);
    // Asked through the manager because Side::Synergy dereferences the result, which is null for
    // this job.
    EXPECT_EQ(side.Manager().Synergy(JobType::None), nullptr);
    EXPECT_EQ(side.group->characters, (UnitList{unknown}));
}

TEST_F(SynergyFrameworkTest, BattleEndForgetsMembersButKeepsTheStepAndClearingForgetsAll) {
    auto& left = MakeSynergySide(GroupType::Left);
    auto& right = MakeSynergySide(GroupType::Right);
    Place(left, {Powered("s1", JobType::Summoner, 100), Powered("s2", JobType::Summoner, 300)});
    Place(right, {Powered("e", JobType::Knight, 100)});
    StartBattle(left, right);
    // Called on the manager directly, without running a battle loop, so only the left side's end
    // handling is under test.
    left.Manager().OnLoopEnd();
    auto& summoners = left.Synergy(JobType::Summoner);
    EXPECT_TRUE(summoners.effectedCharacters->empty());
    EXPECT_EQ(summoners.avg_overall, 0);
    // The step outlives the counted members: the list and average are reset while Step stays at 1
    // and both units remain in allCharacters.
    EXPECT_EQ(summoners.Step, 1);
    EXPECT_EQ(summoners.allCharacters.size(), 2u);

    // Queued only so that clearing the side has something to discard; the last check fails if a
    // cast survives into the next line-up.
    left.Manager().AddActionEvent({JobType::Summoner, nullptr, std::make_shared<BattleMode_ActiveSynergyAction>()});
    left.group->ClearCharacters();
    EXPECT_EQ(summoners.Step, 0);
    EXPECT_TRUE(summoners.allCharacters.empty());
    EXPECT_FALSE(left.Manager().IsSynergyActionExist());
}

// Casts queued during a frame play at the start of the next one, the player's side first, with
// a single wait for the longest pause.
TEST_F(SynergyFrameworkTest, QueuesPlayInOrderWithOneWaitForTheLongestPause) {
    auto& left = MakeSynergySide(GroupType::Left);
    auto& right = MakeSynergySide(GroupType::Right);
    // One journal serves the visuals of both sides, since separate event lists could not show the
    // order between left and right.
    std::vector<std::string> journal;
    const std::array<std::pair<JobType, float>, 3> pauses{
        {{JobType::Archer, 0.5f}, {JobType::Thief, 1.2f}, {JobType::Wizard, 0.8f}}};
    // Written out by hand because std::to_string would turn 0.5 into "0.500000".
    const std::array<std::string, 3> labels{"0.5", "1.2", "0.8"};
    for (auto* side : {&left, &right}) {
        for (std::size_t i = 0; i < pauses.size(); ++i) {
            auto& visual = side->Visual(pauses[i].first);
            visual.pause = pauses[i].second;
            visual.journal = &journal;
            visual.name = (side == &left ? "L" : "R") + labels[i];
        }
    }
    auto attacker = Powered("a", JobType::Knight, 100, {{Stats::P_ATK, 10}});
    Place(left, {attacker});
    Place(right, {Powered("t", JobType::Knight, 100, {{Stats::AttackDelay, 100}})});
    auto core = std::make_shared<BattleMode_Core>(left.group, right.group, [](GroupType) {});
    cores_.push_back(core);
    auto queue = [](const Side& side, JobType job) {
        // The cast has no targets, so playing it changes no unit and only the visual's pause
        // affects the timing.
        side.Manager().AddActionEvent({job, nullptr, std::make_shared<BattleMode_ActiveSynergyAction>()});
    };
    Step();
    StartLoop(*core);  // the first frame runs here
    queue(left, JobType::Archer);
    // Queued between the two left casts, so the expected journal shows that side comes before
    // queue time, while casts of one side keep their own order.
    queue(right, JobType::Wizard);
    queue(left, JobType::Thief);
    Step();  // frame 2 plays all three, then waits 1.2 s
    EXPECT_EQ(journal, (std::vector<std::string>{"L0.5", "L1.2", "R0.8"}));
    const float timer = attacker->RemainTime;
    // The attack timer must stand still for the whole wait. Adding up the left side's pauses would
    // already give 1.7 s, so the exact end below also proves that the longest one is used.
    Step(37);  // 1.15625 s
    EXPECT_FLOAT_EQ(attacker->RemainTime, timer);
    // The first of these steps brings the wait to 38 / 32 = 1.1875 s, still short. The second
    // reaches 1.21875 s, passes 1.2, and lets the held frame take its single 1/32 s off the timer.
    Step(2);  // past 1.2 s: frame 2 goes on
    EXPECT_FLOAT_EQ(attacker->RemainTime, timer - 1.0f / 32.0f);
    // Resuming the frame must not play the queue a second time.
    EXPECT_EQ(journal.size(), 3u);
}

}  // namespace
}  // namespace plumvale::test
