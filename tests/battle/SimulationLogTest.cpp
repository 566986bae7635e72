// The developer battle log: the lines a battle writes and the saved file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/SimulationLog.h"
#include "tests/battle/BattleTestSupport.h"

namespace plumvale::test {
namespace {

// Drives one basic attack and two hand-made skill records into the log, then cuts the text back
// into lines and columns, so each check depends on a value's position in its row. The last test
// saves an empty log to disk and compares the raw bytes.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits on every comma and knows no quoting, so a comma inside a text would shift all later
// columns; the damage detail separates its parts with a bar and stays in one column. Empty columns
// in the middle are kept, but an empty one at the very end is dropped.
std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns;
    std::istringstream in(line);
    for (std::string column; std::getline(in, column, ',');) columns.push_back(column);
    return columns;
}

class SimulationLogTest : public BattleTest {};

TEST_F(SimulationLogTest, BasicAttackWritesTheSentAndReceivedLines) {
    auto left = MakeSide(GroupType::Left);
    auto right = MakeSide(GroupType::Right);
    auto attacker = MakeUnit(MakeInfo("archer01", JobType::Archer), {{Stats::P_ATK, 40}});
    auto target = MakeUnit(MakeInfo("knight01", JobType::Knight));
    left->AddCharacter(attacker, 3);
    right->AddCharacter(target, 3);
    auto core = std::make_shared<BattleMode_Core>(left, right, [](GroupType) {});
    cores_.push_back(core);
    auto log = std::make_shared<SimulationLog>();
    log->core = core;
    attacker->simulationLog = log;
    target->simulationLog = log;
    // With no waiting time left, a step of 0 seconds is enough for the attack to go off.
    attacker->RemainTime = 0.0f;
    core->totaltime = 1.5f;
    attacker->ActionExecute(0.0f, {left, right});

    const auto lines = Lines(log->log);
    ASSERT_EQ(lines.size(), 2u);
    const auto sent = Columns(lines[0]);
    ASSERT_EQ(sent.size(), 17u);
    EXPECT_EQ(sent[0], "1.50");
    EXPECT_EQ(sent[1], "archer01");
    EXPECT_EQ(sent[3], "1000/1000");
    EXPECT_EQ(sent[4], "0.00/100");
    EXPECT_EQ(sent[6], "40");
    EXPECT_EQ(sent[13], "일반 공격 보냄");
    EXPECT_EQ(sent[14], "knight01");
    EXPECT_EQ(sent[15], "None");
    EXPECT_EQ(sent[16], "dmg : 40 | cri : 1");
    const auto received = Columns(lines[1]);
    EXPECT_EQ(received[1], "knight01");
    // 1000 - 40 = 960: the received line already shows the target's HP after the hit.
    EXPECT_EQ(received[3], "960/1000");
    EXPECT_EQ(received[13], "일반 공격 받음");
    EXPECT_EQ(received[14], "archer01");
    EXPECT_EQ(received[16], "dmg : 40");
}

TEST_F(SimulationLogTest, RecordWithoutTargetLeavesItsColumnOut) {
    SimulationLog log;
    auto unit = MakeUnit(MakeInfo("u", JobType::Knight));
    // The two records differ only in their target, so the one column between them can only be the
    // target's.
    log.AddSkillProcLog(SimulationLog::LogType::Special, *unit, {EnumAbilityType::Special_Heal, nullptr, "heal : 5"});
    log.AddSkillProcLog(SimulationLog::LogType::Special, *unit, {EnumAbilityType::Special_Heal, unit, "heal : 5"});
    const auto lines = Lines(log.log);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Columns(lines[0]).size() + 1, Columns(lines[1]).size());
    EXPECT_EQ(Columns(lines[0])[0], "");  // no core: empty time column
    EXPECT_EQ(Columns(lines[0])[13], "특수 스킬");
}

TEST_F(SimulationLogTest, EmptyLogSavesTheFixedTextWithAByteOrderMark) {
    // The save folder is created under the working directory, so the test moves into its data
    // folder for the save and back before any check can fail.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(DataDir());
    SimulationLog log;
    std::string told;
    log.onAddLog = [&](const std::string& text) { told = text; };
    const std::string path = log.Save();
    std::filesystem::current_path(previous);

    std::ifstream in(path, std::ios::binary);
    // Read in binary mode so that the three bytes of the mark and the text after them are compared
    // exactly as stored.
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "\xEF\xBB\xBF한글이,좋아");
    EXPECT_EQ(told, "로그파일 생성 " + path);
    EXPECT_EQ(std::filesystem::path(path).parent_path().filename(), "SimulatorLog");
    EXPECT_EQ(std::filesystem::path(path).extension(), ".csv");
}

}  // namespace
}  // namespace plumvale::test
