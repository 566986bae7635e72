// Headless battles on the sample data: line-up checks, a whole battle to its result, the cap,
// replays by seed and the shape of the log a real battle writes.
#include "battle/headless/HeadlessBattle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/battle_sim/SampleLineups.h"
#include "assets/AddressablesManager.h"
#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_Core.h"
#include "gamedata/tables/GameDataManager.h"
#include "tests/support/fixture/EngineTest.h"

namespace plumvale {
namespace {

// Plays battles directly through HeadlessBattle, built from two line-ups and a Settings, on game
// data that the fixture loads before each test. Line-up tests call Validate for the messages and
// then check that the constructor throws for the same input. Battle tests call Run and compare the
// returned result with the two sides, the core and the shared text log. Unit supplies valid
// entries for tests to spoil one field at a time, and Seeded fixes the random draws so that
// outcomes can be asserted. Lines and Columns cut the log into fields for the layout test.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits at each comma and knows no quoting, so a comma inside a text would shift the fields after
// it. Empty fields are kept: "1.25,,x" gives three columns, the middle one empty.
std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns;
    std::string column;
    for (char c : line) {
        if (c == ',') {
            columns.push_back(column);
            column.clear();
        } else {
            column += c;
        }
    }
    // The last field has no comma behind it and is added here even when empty. The result
    // therefore has at least one entry, and callers may read columns[0] without a size check.
    columns.push_back(column);
    return columns;
}

// Builds a character without any growth, with the same values the line-up parser uses for missing
// keys. Artifacts start at -1 because 0 is already an artifact's first grade.
HeadlessUnit Unit(const std::string& id, int cell, int rank = 1) {
    HeadlessUnit unit;
    unit.character.Character_ID = id;
    unit.character.Character_Rank = rank;
    unit.character.ActiveSkill_Level = 0;
    unit.character.Affinity_Level = 0;
    unit.character.Artifact_1_Level = -1;
    unit.character.Artifact_2_Level = -1;
    unit.cell = cell;
    return unit;
}

class HeadlessBattleTest : public engine::test::EngineTest {
protected:
    // The catalogue folder, which lies in the build tree, is set before the tables are loaded so
    // that the load uses it. A fatal failure here makes the test framework skip the test body, so
    // no test goes on without sheet data.
    void SetUp() override {
        EngineTest::SetUp();
        AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" / "catalogue");
        GameDataManager::Instance()->LoadAllDatas();
        ASSERT_NE(GameDataManager::Instance()->Sheetdata(), nullptr);
    }

    // Only the seed is set. Frame delta and cap keep their defaults, and the frame counts expected
    // below rely on a delta of 1/60 s.
    static HeadlessBattle::Settings Seeded(std::uint64_t seed) {
        HeadlessBattle::Settings settings;
        settings.seed = seed;
        return settings;
    }
};

TEST_F(HeadlessBattleTest, LineupProblemsNameTheSideTheUnitAndTheReason) {
    struct Case {
        HeadlessLineup lineup;
        std::string problem;
    };
    HeadlessUnit badLevel = Unit("hero_quill", 0);
    badLevel.pieceLevel = -1;
    HeadlessUnit badArtifact = Unit("hero_quill", 0);
    badArtifact.character.Artifact_2_Level = -2;
    // The sample data: 10 piece-level rows; a hero's skill has 4 prices, 5 gifts, and each
    // artifact 5 grades (levels 0 to 4); a monster has no prices, gifts or artifacts.
    auto grown = [](const char* id, auto grow) {
        // The unit is valid until `grow` changes it, so the changed field is the only problem. The
        // check for exactly one message depends on that.
        HeadlessUnit unit = Unit(id, 0);
        grow(unit);
        return HeadlessLineup{unit};
    };
    const HeadlessLineup pieceTooHigh = grown("hero_quill", [](HeadlessUnit& u) { u.pieceLevel = 1000000; });
    // This is the largest 32-bit int, so the limit check must not add to the level before
    // comparing it.
    const HeadlessLineup skillTooHigh =
        grown("hero_quill", [](HeadlessUnit& u) { u.character.ActiveSkill_Level = 2147483647; });
    const HeadlessLineup affinityTooHigh = grown("hero_quill", [](HeadlessUnit& u) { u.character.Affinity_Level = 6; });
    const HeadlessLineup artifactTooHigh =
        grown("hero_quill", [](HeadlessUnit& u) { u.character.Artifact_1_Level = 999999; });
    // With no artifacts to own, a monster's highest allowed level is -1, so even grade 0 is
    // refused. Its skill level may still be 0, which is why the next case uses 1.
    const HeadlessLineup monsterArtifact = grown("mon_bat", [](HeadlessUnit& u) { u.character.Artifact_2_Level = 0; });
    const HeadlessLineup monsterSkill = grown("mon_bat", [](HeadlessUnit& u) { u.character.ActiveSkill_Level = 1; });
    const std::string longId(5000, 'x');
    // An empty line-up is a problem of the side and names no unit. When two units share a cell,
    // the later one is reported. An overlong id is cut to its first 80 characters plus "...",
    // which keeps the message short.
    const Case cases[] = {
        {{}, "right line-up: no unit"},
        {{Unit("hero_nobody", 0)}, "right unit 1 (\"hero_nobody\"): unknown character id"},
        {{Unit("hero_quill", -1)}, "invalid cell -1"},
        {{Unit("hero_quill", 12)}, "invalid cell 12"},
        {{Unit("hero_quill", 4), Unit("hero_ember", 4)}, "right unit 2 (\"hero_ember\"): cell 4 is already taken"},
        {{Unit("hero_quill", 0, 0)}, "invalid rank 0"},
        {{Unit("hero_quill", 0, 4)}, "invalid rank 4"},
        {{badLevel}, "a level is negative"},
        {{badArtifact}, "artifact level is below -1"},
        {pieceTooHigh,
         "right unit 1 (\"hero_quill\"): units[0].pieceLevel 1000000 is above the highest the data "
         "allow, 10"},
        {skillTooHigh, "units[0].skillLevel 2147483647 is above the highest the data allow, 4"},
        {affinityTooHigh, "units[0].affinityLevel 6 is above the highest the data allow, 5"},
        {artifactTooHigh, "units[0].artifacts[0] 999999 is above the highest the data allow, 4"},
        {monsterArtifact,
         "right unit 1 (\"mon_bat\"): units[0].artifacts[1] 0 is above the highest the data allow, -1"},
        {monsterSkill, "units[0].skillLevel 1 is above the highest the data allow, 0"},
        {{Unit(longId, 0)}, "right unit 1 (\"" + longId.substr(0, 80) + "...\"): unknown character id"},
    };
    for (const Case& c : cases) {
        const auto problems = HeadlessBattle::Validate(c.lineup, GroupType::Right);
        // Stops the test before problems[0] is read from an empty list, and also refuses follow-up
        // messages about the same mistake.
        ASSERT_EQ(problems.size(), 1u) << c.problem;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        // The left side is the valid sample, so the exception can only come from the right line-up
        // under test.
        EXPECT_THROW(HeadlessBattle(SampleLineups::Left(), c.lineup, Seeded(1)), std::invalid_argument) << c.problem;
    }
    // The highest levels themselves are taken.
    HeadlessUnit top = Unit("hero_quill", 0, 3);
    // The limits are inclusive and come from the sample tables, so adding rows there changes the
    // values to use here and in the messages above.
    top.pieceLevel = 10;
    top.character.ActiveSkill_Level = 4;
    top.character.Affinity_Level = 5;
    top.character.Artifact_1_Level = 4;
    top.character.Artifact_2_Level = 4;
    EXPECT_TRUE(HeadlessBattle::Validate({top}, GroupType::Right).empty());
    EXPECT_TRUE(HeadlessBattle::Validate(SampleLineups::Left(), GroupType::Left).empty());
    EXPECT_TRUE(HeadlessBattle::Validate(SampleLineups::Right(), GroupType::Right).empty());
}

TEST_F(HeadlessBattleTest, BadSettingsAreRejected) {
    HeadlessBattle::Settings zeroDelta = Seeded(1);
    zeroDelta.frameDelta = 0.0;
    EXPECT_THROW(HeadlessBattle(SampleLineups::Left(), SampleLineups::Right(), zeroDelta), std::invalid_argument);
    HeadlessBattle::Settings tinyDelta = Seeded(1);
    // A positive delta can be refused too, so the check has to be more than a test for zero.
    tinyDelta.frameDelta = 2e-7;
    EXPECT_THROW(HeadlessBattle(SampleLineups::Left(), SampleLineups::Right(), tinyDelta), std::invalid_argument);
    HeadlessBattle::Settings noCap = Seeded(1);
    noCap.maxBattleSeconds = -1.0f;
    EXPECT_THROW(HeadlessBattle(SampleLineups::Left(), SampleLineups::Right(), noCap), std::invalid_argument);
}

TEST_F(HeadlessBattleTest, SidesAreBuiltFromTheLineupsWithOneSharedLog) {
    HeadlessBattle battle(SampleLineups::Left(), SampleLineups::Right(), Seeded(3));
    const auto units = battle.Left()->Get_AllCharacter(false);
    const auto lineup = SampleLineups::Left();
    ASSERT_EQ(units.size(), lineup.size());
    // Units must come back in line-up order, since each is compared with the entry of the same
    // index. No step has run yet, so health is still full.
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(units[i]->uid, lineup[i].character.Character_ID);
        EXPECT_EQ(units[i]->PositionIndex, lineup[i].cell);
        EXPECT_EQ(units[i]->Rank, 1);
        EXPECT_EQ(units[i]->simulationLog, battle.Log());
        EXPECT_EQ(units[i]->Cur_HP, units[i]->Max_HP());
        EXPECT_TRUE(units[i]->visual.IsAlive());
    }
    // The log holds its core through a weak reference that has to be locked, so this also shows
    // that the core is still alive.
    EXPECT_EQ(battle.Log()->core.lock(), battle.Core());
}

TEST_F(HeadlessBattleTest, ABattleRunsToItsResultWithTheLoserWiped) {
    HeadlessBattle battle(SampleLineups::Left(), SampleLineups::Right(), Seeded(11));
    // There is no result until the battle has ended.
    EXPECT_EQ(battle.Result(), nullptr);
    const HeadlessResult& result = battle.Run();
    // These two checks are fatal because the code below picks the winning and losing side from the
    // result.
    ASSERT_FALSE(result.timedOut);
    ASSERT_NE(result.winner, GroupType::None);
    EXPECT_EQ(result.loser, Opposite(result.winner));
    const auto& loser = result.loser == GroupType::Left ? battle.Left() : battle.Right();
    const auto& winner = result.winner == GroupType::Left ? battle.Left() : battle.Right();
    // Passing true leaves out fallen units, so a wiped side gives an empty list.
    EXPECT_TRUE(loser->Get_AllCharacter(true).empty());
    EXPECT_FALSE(winner->Get_AllCharacter(true).empty());
    EXPECT_GT(result.battleTime, 1.0f);
    // Every tick adds one frame delta; the step that starts the routine may add one more.
    EXPECT_NEAR(result.battleTime, static_cast<float>(result.frames) / 60.0f, 0.02f);
    // The result lists both sides, left before right, and keeps the fallen.
    ASSERT_EQ(result.units.size(), 16u);
    EXPECT_EQ(result.units.front().uid, "hero_bramble");
    EXPECT_EQ(result.units.back().side, GroupType::Right);
    // Comparing addresses shows that a second Run hands back the stored result and does not play
    // again.
    EXPECT_EQ(&battle.Run(), &result);
    EXPECT_FALSE(battle.Step());
    EXPECT_EQ(battle.Result(), &result);
    EXPECT_EQ(battle.Result()->frames, result.frames);
}

TEST_F(HeadlessBattleTest, TheBattleTimeCapEndsARunWithoutAWinner) {
    HeadlessBattle::Settings settings = Seeded(5);
    settings.maxBattleSeconds = 0.5f;
    HeadlessBattle battle(SampleLineups::Left(), SampleLineups::Right(), settings);
    const HeadlessResult& result = battle.Run();
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.winner, GroupType::None);
    // The 30th frame ends on the cap; the 31st would pass it.
    EXPECT_EQ(result.frames, 30u);
    // The reported time is held to a billionth of a second, while the core's float clock below is
    // allowed a wider tolerance.
    EXPECT_NEAR(result.battleTime, 0.5, 1e-9);
    EXPECT_NEAR(battle.Core()->totaltime, 0.5f, 1e-5f);
}

TEST_F(HeadlessBattleTest, BothSidesFallingInOneFrameLeaveNoWinner) {
    const HeadlessLineup side = {Unit("hero_quill", 7, 2)};
    HeadlessBattle battle(side, side, Seeded(939881));
    const HeadlessResult& result = battle.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.reports, 2);
    EXPECT_EQ(result.winner, GroupType::None);
    // A loser is recorded even when nobody wins, so callers must look at the winner to recognise a
    // double fall.
    EXPECT_EQ(result.loser, GroupType::Left);
    EXPECT_TRUE(battle.Left()->Get_AllCharacter(true).empty());
    EXPECT_TRUE(battle.Right()->Get_AllCharacter(true).empty());
}

TEST_F(HeadlessBattleTest, TheSameSeedReplaysTheSameBattle) {
    auto run = [&](std::uint64_t seed) {
        HeadlessBattle battle(SampleLineups::Left(), SampleLineups::Right(), Seeded(seed));
        // The result is copied because Run returns a reference to one kept by the battle, which is
        // destroyed when the lambda returns.
        const HeadlessResult result = battle.Run();
        return std::make_pair(battle.Log()->log, result.frames);
    };
    // Nothing is reset between the two battles, so the replay must not depend on anything the
    // first one left behind.
    const auto first = run(21);
    const auto second = run(21);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_FALSE(first.first.empty());
}

TEST_F(HeadlessBattleTest, ARealBattleWritesTheLineLayouts) {
    HeadlessBattle battle(SampleLineups::Left(), SampleLineups::Right(), Seeded(8));
    battle.Run();
    int sent = 0;
    int received = 0;
    for (const std::string& line : Lines(battle.Log()->log)) {
        const auto columns = Columns(line);
        // Field 13 tells the kind of entry. The size is checked first because shorter lines occur
        // and the index would be out of range.
        if (columns.size() > 13 && columns[13] == "일반 공격 보냄") {
            ++sent;
            ASSERT_EQ(columns.size(), 17u) << line;
            EXPECT_EQ(columns[15], "None");
            EXPECT_EQ(columns[16].rfind("dmg : ", 0), 0u) << line;
            EXPECT_NE(columns[16].find(" | cri : "), std::string::npos) << line;
        } else if (columns.size() > 13 && columns[13] == "일반 공격 받음") {
            ++received;
            ASSERT_EQ(columns.size(), 17u) << line;
        }
        // Every line starts with the battle time in two decimals.
        ASSERT_FALSE(columns[0].empty()) << line;
        // Counts the characters from the decimal point to the end: "12.34" has length 5 and its
        // point at 2, which gives 3.
        EXPECT_EQ(columns[0].size() - columns[0].find('.'), 3u) << line;
    }
    // Without these counts the layout checks would also pass on a log that has no matching lines.
    EXPECT_GT(sent, 10);
    EXPECT_GT(received, 0);
}

}  // namespace
}  // namespace plumvale
