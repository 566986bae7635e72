// Sides and targeting: area shapes, counted targets, job priority, taunts and friend ties.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "assets/AddressablesManager.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle/DurationAggro.h"
#include "engine/core/SeededRandom.h"
#include "gamedata/tables/BattleModePriority.h"
#include "tests/battle/BattleTestSupport.h"

namespace plumvale::test {
namespace {

// Checks which units a side offers as targets and in what order. The fixture's tests fill a
// BattleMode_CharacterGroup through MakeSide, MakeUnit and AddCharacter, change hit points or add
// taunts, and then look at the lists the side returns. Where equals may come in either order, one
// test counts leaders over many calls, and another runs ReferenceEnemyOrder beside the side with
// an equally seeded generator. Tests that need a different priority table switch the catalogue
// folder before they create a side. The shuffle test at the end works on plain integers and needs
// no side.
class TargetingTest : public BattleTest {
protected:
    // A full side: cell i holds a knight with HP 1000 + 100 i, so combat power rises with the cell.
    std::shared_ptr<BattleMode_CharacterGroup> FullSide() {
        auto side = MakeSide(GroupType::Right);
        for (int cell = 0; cell < 12; ++cell) {
            // HP runs from 1000 on cell 0 to 2100 on cell 11. All twelve share one job, so the job
            // table cannot reorder them and combat power alone decides, without ties.
            auto unit = MakeUnit(MakeInfo("k" + std::to_string(cell), JobType::Knight),
                                 {{Stats::HP, 1000.0f + 100.0f * static_cast<float>(cell)}});
            side->AddCharacter(unit, cell);
        }
        return side;
    }

    // Reduces units to their cells in the order received, so a comparison checks the order as well
    // as the choice. The entries must not be null.
    static std::vector<int> Cells(const BattleMode_CharacterGroup::UnitList& units) {
        std::vector<int> cells;
        for (const auto& unit : units) cells.push_back(unit->PositionIndex);
        return cells;
    }

    // Builds the taunt entry by hand, with the unit as both its target and its caster, and runs it
    // at once. The unit has to stand on a side first, because the entry ends up in that side's
    // aggro_action_list.
    void Taunt(const std::shared_ptr<BattleMode_Character>& unit) {
        auto entry = std::make_shared<DurationAggro::GenerateAction>();
        entry->target = unit;
        entry->caster = unit;
        entry->duration = 5.0f;
        entry->ProcessingAction(1.0f);
    }
};

TEST_F(TargetingTest, ShapesAndCountsAtCells0And4And11) {
    auto side = FullSide();
    struct Case {
        RangeType type;
        int cell;
        std::vector<int> cells;
    };
    // Target_12 is expected in cell order although combat power rises with the cell: taking the
    // whole side does not sort it the way Target_3 does.
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Cells form rows of three, so cell c lies in row c / 3 and column c % 3. Shapes are listed
    // column by column, the highest row first: Range_5 at cell 4 gives 6, 3, 0, then 7, 4, 1, then
    // 8, 5, 2. Cells off the board are dropped, not wrapped: cell 11 is row 3, column 2, so
    // Range_2 there gives only 10 and 11.
    const Case cases[] = {
        {RangeType::Range_1, 0, {3, 0}},
        {RangeType::Range_1, 4, {7, 4, 1}},
        {RangeType::Range_1, 11, {11, 8}},
        {RangeType::Range_2, 0, {0, 1}},
        {RangeType::Range_2, 4, {3, 4, 5}},
        {RangeType::Range_2, 11, {10, 11}},
        {RangeType::Range_3, 0, {3, 0, 1}},
        {RangeType::Range_3, 4, {3, 7, 4, 1, 5}},
        {RangeType::Range_3, 11, {10, 11, 8}},
        {RangeType::Range_4, 0, {0, 4}},
        {RangeType::Range_4, 4, {6, 0, 4, 8, 2}},
        {RangeType::Range_4, 11, {7, 11}},
        {RangeType::Range_5, 0, {3, 0, 4, 1}},
        {RangeType::Range_5, 4, {6, 3, 0, 7, 4, 1, 8, 5, 2}},
        {RangeType::Range_5, 11, {10, 7, 11, 8}},
        {RangeType::Target_1, 0, {0}},
        {RangeType::Target_1, 4, {4}},
        {RangeType::Target_1, 11, {11}},
        {RangeType::Target_3, 0, {11, 10, 9}},  // enemy priority: highest combat power first
        {RangeType::Target_3, 4, {11, 10, 9}},
        {RangeType::Target_3, 11, {11, 10, 9}},
        {RangeType::Target_12, 0, all},
        {RangeType::Target_12, 4, all},
        {RangeType::Target_12, 11, all},
        {RangeType::None, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MemberName(c.type) + " at " + std::to_string(c.cell));
        // Passing Random does not loosen the expected order. Against enemies, Target_3 follows the
        // enemy priority of the Knight job, where the combat powers all differ and no tie is left
        // to chance.
        EXPECT_EQ(Cells(side->GetRangeCharacters(c.type, c.cell, true, SkillTarget::Enemy, SkillTargetPriority::Random,
                                                 JobType::Knight)),
                  c.cells);
    }
}

TEST_F(TargetingTest, DeadUnitsInAShapeAreSkippedOnlyWhenAskedForTheLiving) {
    auto side = FullSide();
    // Setting Cur_HP directly leaves the unit standing on cell 1, so whether it is listed depends
    // on the third argument alone.
    side->CharacterAt(1)->Cur_HP = 0;
    EXPECT_EQ(Cells(side->GetRangeCharacters(RangeType::Range_2, 0, true, SkillTarget::Enemy,
                                             SkillTargetPriority::Random, JobType::Knight)),
              std::vector<int>{0});
    EXPECT_EQ(Cells(side->GetRangeCharacters(RangeType::Range_2, 0, false, SkillTarget::Enemy,
                                             SkillTargetPriority::Random, JobType::Knight)),
              (std::vector<int>{0, 1}));
    EXPECT_TRUE(side->GetRangeCharacters(RangeType::Target_1, 1, true, SkillTarget::Enemy, SkillTargetPriority::Random,
                                         JobType::Knight)
                    .empty());
}

TEST_F(TargetingTest, LoneTargetAndEmptyCell) {
    auto side = MakeSide(GroupType::Right);
    auto only = MakeUnit(MakeInfo("only", JobType::Knight));
    side->AddCharacter(only, 4);
    // Range_2 around cell 4 covers 3, 4 and 5. The two empty cells leave no null entries behind.
    EXPECT_EQ(Cells(side->GetRangeCharacters(RangeType::Range_2, 4, true, SkillTarget::Enemy,
                                             SkillTargetPriority::Random, JobType::Knight)),
              std::vector<int>{4});
    EXPECT_TRUE(side->GetRangeCharacters(RangeType::Target_1, 7, true, SkillTarget::Enemy, SkillTargetPriority::Random,
                                         JobType::Knight)
                    .empty());
}

TEST_F(TargetingTest, SelfCountListsTheOthersThenTheCaster) {
    auto side = MakeSide(GroupType::Left);
    auto caster = MakeUnit(MakeInfo("caster", JobType::Healer));
    auto other = MakeUnit(MakeInfo("other", JobType::Knight));
    side->AddCharacter(caster, 0);
    side->AddCharacter(other, 5);
    // For Self, the cell argument tells which unit is the caster. It comes after the others
    // whatever the priority says, and asking for three with only two units present gives a shorter
    // list.
    auto got = side->GetRangeCharacters(RangeType::Target_3, 0, true, SkillTarget::Self, SkillTargetPriority::Low_HP,
                                        JobType::Healer);
    EXPECT_EQ(got, (BattleMode_CharacterGroup::UnitList{other, caster}));

    // A failed search for the caster is reported in the log but is not fatal: the list still comes
    // back, without a null in the caster's place.
    auto missing = side->GetRangeCharacters(RangeType::Target_3, 9, true, SkillTarget::Self,
                                            SkillTargetPriority::Low_HP, JobType::Healer);
    EXPECT_EQ(missing.size(), 2u);  // nobody stands on cell 9: only the others
    EXPECT_TRUE(Logs().Contains("자기 자신이 없다구요?"));
}

TEST_F(TargetingTest, EnemyPriorityFollowsTheJobTableThenCombatPower) {
    auto side = MakeSide(GroupType::Right);
    // The knight is the strongest unit by far, yet it is expected last: the job's rank outweighs
    // combat power, which only orders units of one job, as with the healers at 900 and 500.
    auto knight = MakeUnit(MakeInfo("knight", JobType::Knight), {{Stats::HP, 5000}});
    auto weakHealer = MakeUnit(MakeInfo("healer1", JobType::Healer), {{Stats::HP, 500}});
    auto strongHealer = MakeUnit(MakeInfo("healer2", JobType::Healer), {{Stats::HP, 900}});
    auto wizard = MakeUnit(MakeInfo("wizard", JobType::Wizard));
    for (auto& [unit, cell] : std::vector<std::pair<std::shared_ptr<BattleMode_Character>, int>>{
             {knight, 0}, {weakHealer, 1}, {strongHealer, 2}, {wizard, 3}}) {
        side->AddCharacter(unit, cell);
    }
    // Archers want healers, then wizards, then knights.
    EXPECT_EQ(side->Get_EnemyPriority(JobType::Archer),
              (BattleMode_CharacterGroup::UnitList{strongHealer, weakHealer, wizard, knight}));

    // A job without a record in the table finds nobody.
    auto summoner = MakeUnit(MakeInfo("summoner", JobType::Summoner));
    EXPECT_TRUE(side->Get_EnemyPriority(JobType::Summoner).empty());
    // An empty priority list turns into a null attack target, so callers have to cope with having
    // nobody to attack.
    EXPECT_EQ(summoner->Get_AttackTarget(*side), nullptr);
}

TEST_F(TargetingTest, NewestLivingTauntComesFirstAndDeadTauntersAreIgnored) {
    auto side = MakeSide(GroupType::Right);
    auto a = MakeUnit(MakeInfo("a", JobType::Knight), {{Stats::HP, 1000}});
    auto b = MakeUnit(MakeInfo("b", JobType::Knight), {{Stats::HP, 2000}});
    auto c = MakeUnit(MakeInfo("c", JobType::Knight), {{Stats::HP, 3000}});
    side->AddCharacter(a, 0);
    side->AddCharacter(b, 1);
    side->AddCharacter(c, 2);
    using List = BattleMode_CharacterGroup::UnitList;
    EXPECT_EQ(side->Get_EnemyPriority(JobType::Knight), (List{c, b, a}));

    Taunt(a);
    Taunt(b);
    EXPECT_EQ(side->aggro_action_list.size(), 2u);
    // Living taunters are put in front of the ordinary order, not moved out of it, so they appear
    // twice: b, a from the taunts, then c, b, a by combat power.
    EXPECT_EQ(side->Get_EnemyPriority(JobType::Knight), (List{b, a, c, b, a}));

    b->Cur_HP = 0;
    // A dead unit drops out of both parts. Its taunt entry is skipped while reading, and the next
    // living taunter moves up.
    EXPECT_EQ(side->Get_EnemyPriority(JobType::Knight), (List{a, c, a}));
    a->Cur_HP = 0;
    EXPECT_EQ(side->Get_EnemyPriority(JobType::Knight), (List{c}));

    // An ended taunt leaves the side's list.
    c->Cur_HP = 3000;
    Taunt(c);
    c->StateExecute(5.0f);
    // The taunt of c made three entries, and advancing c by its full 5 seconds removes that one.
    // The entries of a and b remain, because only the time of c was advanced.
    EXPECT_EQ(side->aggro_action_list.size(), 2u);
}

TEST_F(TargetingTest, EqualCombatPowerAndEqualRatiosComeInEitherOrder) {
    auto side = MakeSide(GroupType::Left);
    auto first = MakeUnit(MakeInfo("first", JobType::Knight));
    auto second = MakeUnit(MakeInfo("second", JobType::Knight));
    side->AddCharacter(first, 0);
    side->AddCharacter(second, 1);
    ASSERT_EQ(first->overall, second->overall);
    std::map<BattleMode_Character*, int> enemyFirst;
    std::map<BattleMode_Character*, int> lowHpFirst;
    for (int i = 0; i < 400; ++i) {
        ++enemyFirst[side->Get_EnemyPriority(JobType::Knight).front().get()];
        ++lowHpFirst[side->Get_FriendPriority(SkillTargetPriority::Low_HP).front().get()];
    }
    for (auto* unit : {first.get(), second.get()}) {
        // With a fair tie each unit should lead about 200 of the 400 calls, with a standard
        // deviation of 10. The bound of 140 lies six deviations below that, so chance alone
        // practically never fails the test, while a fixed order gives one unit 0.
        EXPECT_GT(enemyFirst[unit], 140);
        EXPECT_GT(lowHpFirst[unit], 140);
    }
}

TEST_F(TargetingTest, FriendPriorityOrdersByLowestRatio) {
    auto side = MakeSide(GroupType::Left);
    auto full = MakeUnit(MakeInfo("full", JobType::Knight));
    auto hurt = MakeUnit(MakeInfo("hurt", JobType::Knight));
    auto dead = MakeUnit(MakeInfo("dead", JobType::Knight));
    side->AddCharacter(full, 0);
    side->AddCharacter(hurt, 1);
    side->AddCharacter(dead, 2);
    hurt->Cur_HP = 400;
    dead->Cur_HP = 0;
    full->Cur_MP = 10;
    using List = BattleMode_CharacterGroup::UnitList;
    EXPECT_EQ(side->Get_FriendPriority(SkillTargetPriority::Low_HP), (List{hurt, full}));
    // Only full was given MP, so hurt has the lower MP ratio as well and leads again. The dead
    // unit is left out for this priority too.
    EXPECT_EQ(side->Get_FriendPriority(SkillTargetPriority::Low_MP), (List{hurt, full}));
    // The unit passed as second argument goes to the front whatever its ratio: full at 1.0 leads
    // hurt at 0.4. Unlike a taunter in the enemy order, it is not repeated further down.
    EXPECT_EQ(side->Get_FriendPriority(SkillTargetPriority::Low_HP, full), (List{full, hurt}));
    EXPECT_FLOAT_EQ(hurt->remainhpratio, 0.4f);
}

// The enemy order as it was first written: for each job of the record, that job's living units
// in placement order, sorted by combat power with ties shuffled.
std::vector<BattleMode_Character*> ReferenceEnemyOrder(const BattleMode_CharacterGroup& side, JobType attacker,
                                                       engine::RandomSource& random) {
    std::vector<BattleMode_Character*> order;
    // The table is used without a null check, so call this only when the priority asset can be
    // loaded.
    const auto table = BattleModePriority::priority();
    for (const auto& record : table->jobpriority) {
        if (record.target != attacker) continue;
        for (JobType job : record.priority) {
            // Units are gathered in placement order before sorting. This matters for ties: the
            // same draws give the same result only if both listings start from the same sequence.
            std::vector<BattleMode_Character*> ofJob;
            for (const auto& unit : side.characters) {
                if (unit->Cur_HP > 0 && unit->Job() == job) ofJob.push_back(unit.get());
            }
            BattleMode_CharacterGroup::SortWithRandomTies(
                ofJob, [](const BattleMode_Character* u) { return u->overall; }, [](int a, int b) { return a > b; },
                random);
            // Nothing is filtered out here, so a job that the record names twice contributes its
            // units twice, each time with fresh draws for its ties.
            order.insert(order.end(), ofJob.begin(), ofJob.end());
        }
        // Only the first record for the attacker's job counts; later ones are ignored.
        break;
    }
    return order;
}

// A table that lists a job twice, a job without units and a number outside the jobs: the order
// and every draw are those of the plain listing, round after round while units fall.
TEST_F(TargetingTest, EnemyOrderListsAndDrawsAsThePlainListing) {
    const std::filesystem::path source = std::string(PLUMVALE_SOURCE_DIR) + "/tests/battle/data/catalogue/GameDatas";
    const std::filesystem::path folder = DataDir() / "catalogue";
    std::filesystem::create_directories(folder / "GameDatas");
    // The new folder takes the place of the whole catalogue, so the constant values are copied in
    // beside the priority table.
    std::filesystem::copy_file(source / "CharacterConstValue.json", folder / "GameDatas/CharacterConstValue.json");
    // The numbers 4 and 0 each stand twice in the list, so living units of those jobs are listed,
    // and their ties drawn, twice in one call.
    const std::string table = R"({"jobpriority": [{"target": 0, "priority": [4, 0, 9, 4, 6, 5, 1, 0]}]})";
    std::ofstream(folder / "GameDatas/BattleModePriority.json") << table;
    // Writes one catalogue entry as JSON. The size is the byte size of the real file, so both data
    // files must be complete before the catalogue is put together.
    auto entry = [](const std::string& name, const std::string& type, std::uintmax_t size) {
        return R"({"address": "GameDatas/)" + name + R"(.asset", "kind": "json", "type": ")" + type +
               R"(", "labels": ["default"], "size": )" + std::to_string(size) + R"(, "path": "GameDatas/)" + name +
               R"(.json"})";
    };
    std::ofstream(folder / "catalogue.json")
        << R"({"format": 1, "entries": [)"
        << entry("CharacterConstValue", "ConstValueSO",
                 std::filesystem::file_size(folder / "GameDatas/CharacterConstValue.json"))
        << ", " << entry("BattleModePriority", "BattleMode_PrioritySO", table.size()) << "]}";
    AddressablesManager::SetCatalogueFolder(folder.string());

    auto side = MakeSide(GroupType::Right);
    // Equal stats give equal combat power: ties among the knights and among the healers.
    const std::vector<std::pair<JobType, float>> units = {
        {JobType::Knight, 1000}, {JobType::Healer, 800}, {JobType::Knight, 1000}, {JobType::Wizard, 900},
        {JobType::Healer, 800},  {JobType::None, 700},   {JobType::Knight, 1000}, {JobType::Healer, 950},
        {JobType::Knight, 1200}, {JobType::None, 700},   {JobType::Thief, 600},   {JobType::Wizard, 900},
    };
    std::vector<std::shared_ptr<BattleMode_Character>> placed;
    for (std::size_t i = 0; i < units.size(); ++i) {
        placed.push_back(MakeUnit(MakeInfo("u" + std::to_string(i), units[i].first), {{Stats::HP, units[i].second}}));
        side->AddCharacter(placed.back(), static_cast<int>(i));
    }
    // ReferenceEnemyOrder reads the table unchecked, so the test stops here if the catalogue did
    // not deliver it.
    ASSERT_NE(BattleModePriority::Peek(), nullptr);
    // Two generators with the same seed: one is handed to the side, the other drives the
    // reference. One draw too many or too few on either side would shift the rounds that follow.
    auto drawn = std::make_shared<engine::SeededRandom>(17);
    engine::SeededRandom reference(17);
    side->SetRandom(drawn);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<BattleMode_Character*> got;
        for (const auto& unit : side->Get_EnemyPriority(JobType::Knight)) got.push_back(unit.get());
        ASSERT_EQ(got, ReferenceEnemyOrder(*side, JobType::Knight, reference));
        // Asking for the first enemy alone must give the front of the full listing and also use up
        // the same draws. That is why the reference builds the whole order again instead of
        // reusing the earlier one.
        BattleMode_Character* first = side->FirstEnemyFor(JobType::Knight);
        const auto again = ReferenceEnemyOrder(*side, JobType::Knight, reference);
        ASSERT_EQ(first, again.empty() ? nullptr : again.front());
        // One unit falls after every sixth round: u0 after round 5, u1 after round 11, up to u9
        // after round 59. The lists thus shrink while ties are still being drawn.
        if (round % 6 == 5) placed[static_cast<std::size_t>(round / 6)]->Cur_HP = 0;
    }
    // Equal next bits show that both generators have stood at the same point up to the end,
    // including the last call.
    EXPECT_EQ(drawn->NextBits(), reference.NextBits());
}

// Without the priority asset nobody is chosen by job; taunts still count.
TEST_F(TargetingTest, MissingPriorityTableFindsNoTargetByJob) {
    AddressablesManager::SetCatalogueFolder(std::string(PLUMVALE_SOURCE_DIR) +
                                            "/tests/battle/data/catalogue-nopriority");
    // The expected error is announced before anything asks for the missing table.
    ExpectError("GameDatas/BattleModePriority.asset");
    auto side = MakeSide(GroupType::Right);
    EXPECT_EQ(BattleMode_CharacterGroup::priority(), nullptr);
    auto unit = MakeUnit(MakeInfo("u", JobType::Knight));
    side->AddCharacter(unit, 0);
    auto attacker = MakeUnit(MakeInfo("a", JobType::Knight));
    EXPECT_EQ(attacker->Get_AttackTarget(*side), nullptr);
    // Taunts are kept by the side itself and do not need the table, so the same attacker now finds
    // its target.
    Taunt(unit);
    EXPECT_EQ(attacker->Get_AttackTarget(*side), unit);
}

// The battle's shuffles draw from its seeded source with a shortcut for powers of two: every
// bound must give the source's own `Range` draw for draw, and a shuffle the same order either way.
TEST(SeededShuffleTest, DrawsAsTheSourcesOwnRange) {
    for (std::uint64_t seed : {1u, 7u, 240u}) {
        engine::SeededRandom fast(seed);
        engine::SeededRandom plain(seed);
        // Both generators run on through all bounds without being seeded again. A shortcut that
        // returned the right number but consumed a different amount of the stream would therefore
        // show up at a later draw.
        for (int bound = 1; bound <= 70; ++bound) {
            for (int i = 0; i < 300; ++i) {
                ASSERT_EQ(detail::SeededRange(fast, bound), plain.Range(0, bound)) << "bound " << bound;
            }
        }
    }
    for (int size : {2, 4, 5, 8, 16, 24, 33}) {
        std::vector<int> viaSeeded(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) viaSeeded[static_cast<std::size_t>(i)] = i;
        std::vector<int> viaSource = viaSeeded;
        engine::SeededRandom a(99);
        engine::SeededRandom b(99);
        // Both generators have the same concrete type. Passing this one as a RandomSource
        // reference hides that from the call, so the general path is compared with the one for
        // SeededRandom.
        engine::RandomSource& source = b;
        BattleMode_CharacterGroup::ShuffleRangeWith(viaSeeded.begin(), viaSeeded.end(), a);
        BattleMode_CharacterGroup::ShuffleRangeWith(viaSource.begin(), viaSource.end(), source);
        EXPECT_EQ(viaSeeded, viaSource) << "size " << size;
    }
}

}  // namespace
}  // namespace plumvale::test
