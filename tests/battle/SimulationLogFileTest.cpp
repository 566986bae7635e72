// The battle log's cast and synergy lines, number forms, file names from the clock and saving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/SimulationLog.h"
#include "tests/battle/BattleTestSupport.h"

namespace plumvale::test {
namespace {

namespace fs = std::filesystem;

// Checks the text that the battle log builds in memory and the file it is saved to. Entries are
// added straight to a log or through a real skill cast, then compared as whole text or split at
// commas by a small helper that drops newlines and keeps empty cells. Saving is driven by a
// replaceable folder and clock, so file names are predictable and nothing depends on the current
// time. Tests that change the time zone or the working directory put the old value back, because
// both belong to the whole process.
std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns;
    std::string column;
    for (char c : line) {
        if (c == ',') {
            columns.push_back(column);
            column.clear();
        } else if (c != '\n') {
            column += c;
        }
    }
    columns.push_back(column);
    return columns;
}

// Binary mode keeps the bytes as they are on disk, so the leading mark and the line ends can be
// compared exactly. A file that can't be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SimulationLogFileTest : public BattleTest {};

// A cast is logged as one line however many effects it has: 13 columns about the caster, one
// label, then target, effect and message for each effect, here 13 + 1 + 3 x 3 = 23.
TEST_F(SimulationLogFileTest, AThreeEffectCastWritesOneLineWithThreeRecordGroups) {
    auto left = MakeSide(GroupType::Left);
    auto right = MakeSide(GroupType::Right);
    auto caster = MakeUnit(MakeInfo("caster", JobType::Wizard, AttackType::Magic, SkillTarget::Enemy,
                                    {Row(EnumAbilityType::ATK_True, RangeType::Target_1, 30),
                                     Row(EnumAbilityType::Special_Stun, RangeType::Target_1, 0, 2),
                                     Row(EnumAbilityType::Special_Silent, RangeType::Target_1, 0, 1.5f)}));
    auto enemy = MakeUnit(MakeInfo("enemy", JobType::Knight));
    left->AddCharacter(caster, 3);
    right->AddCharacter(enemy, 4);
    auto log = std::make_shared<SimulationLog>();
    // The cast writes to the log attached to the caster, so this has to be set before the skill
    // runs.
    caster->simulationLog = log;

    caster->ActiveSkill->GetAction(caster, enemy, *right);

    const auto columns = Columns(log->log);
    ASSERT_EQ(columns.size(), 13u + 1u + 3u * 3u) << log->log;
    EXPECT_EQ(columns[1], "caster");
    EXPECT_EQ(columns[13], "액티브 스킬 시전");
    const std::vector<std::string> records(columns.begin() + 14, columns.end());
    EXPECT_EQ(records, (std::vector<std::string>{"enemy", "ATK_True", "dmg : 30 | cri : 1", "enemy", "Special_Stun",
                                                 "duration : 2", "enemy", "Special_Silent", "duration : 1.5"}));
    // Counted separately because the column helper drops newlines: a second line would be glued
    // onto the last cell and not show up as a line of its own.
    EXPECT_EQ(std::count(log->log.begin(), log->log.end(), '\n'), 1);
}

// The value 7 has no label. The column is then left out, not written empty, so every later cell
// moves one place to the left and index 13 holds the target's name instead.
TEST_F(SimulationLogFileTest, AnEffectKindOutsideTheListWritesNoLabelColumn) {
    auto unit = MakeUnit(MakeInfo("u", JobType::Knight));
    SimulationLog log;
    log.AddSkillProcLog(SimulationLog::LogType::DotDamage, *unit, {EnumAbilityType::ATK_Dot, unit, "dmg : 3"});
    log.AddSkillProcLog(static_cast<SimulationLog::LogType>(7), *unit, {EnumAbilityType::ATK_Dot, unit, "dmg : 3"});
    const auto first = Columns(log.log.substr(0, log.log.find('\n')));
    const auto second = Columns(log.log.substr(log.log.find('\n') + 1));
    EXPECT_EQ(first[13], "도트 데미지 발생");
    EXPECT_EQ(first.size(), second.size() + 1);
    EXPECT_EQ(second[13], "u");
}

// A line reads time, side/job with an optional caster, optional target, effect, message. A missing
// caster or target leaves no empty cell, so the number of columns varies. Time is different:
// without a core its cell stays, but empty.
TEST_F(SimulationLogFileTest, SynergyLinesNameSideJobAndOptionalCasterAndTarget) {
    auto left = MakeSide(GroupType::Left);
    auto right = MakeSide(GroupType::Right);
    auto archer = MakeUnit(MakeInfo("archer01", JobType::Archer));
    auto knight = MakeUnit(MakeInfo("knight01", JobType::Knight));
    left->AddCharacter(archer, 0);
    right->AddCharacter(knight, 0);
    auto core = std::make_shared<BattleMode_Core>(left, right, [](GroupType) {});
    cores_.push_back(core);
    // As a float this is slightly above 12.345, so two decimals give 12.35.
    core->totaltime = 12.345f;

    SimulationLog log;
    log.core = core;
    log.AddSynergyProcLog({JobType::Archer, GroupType::Left, EnumAbilityType::ATK_Normal, archer, knight, "dmg : 7"});
    log.AddSynergyProcLog({JobType::Knight, GroupType::Right, EnumAbilityType::None, nullptr, nullptr, "hp : +5"});
    log.core.reset();
    log.AddSynergyProcLog({JobType::Healer, GroupType::Left, EnumAbilityType::None, nullptr, archer, "hit : 2/5"});
    EXPECT_EQ(log.log,
              "12.35,Left/Archer/archer01,knight01,ATK_Normal,dmg : 7\n"
              "12.35,Right/Knight,None,hp : +5\n"
              ",Left/Healer,archer01,None,hit : 2/5\n");
}

// The general form keeps seven significant digits and turns to an exponent beyond that: 1234567 is
// written out, 12345678 becomes 1.234568E+07. The other form has exactly two decimals and never an
// exponent.
TEST_F(SimulationLogFileTest, NumbersUseTheFormatsOfTheLog) {
    struct Case {
        float value;
        const char* general;
        const char* twoDecimals;
    };
    // Exact halves round away from zero, as 0.125 to 0.13 and -2.125 to -2.13 show. The rest
    // follows the real float value: 9.995f is stored slightly below 9.995 and gives 9.99, while
    // 99.995f is stored slightly above and gives 100.00.
    const Case cases[] = {
        {0.0f, "0", "0.00"},
        {1.5f, "1.5", "1.50"},
        {40.0f, "40", "40.00"},
        {0.1f, "0.1", "0.10"},
        {1234567.0f, "1234567", "1234567.00"},
        {12345678.0f, "1.234568E+07", "12345678.00"},
        {0.00001f, "1E-05", "0.00"},
        {-2.125f, "-2.125", "-2.13"},
        {0.125f, "0.125", "0.13"},
        {9.995f, "9.995", "9.99"},
        {99.995f, "99.995", "100.00"},
        {0.375f, "0.375", "0.38"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SimulationLog::FormatFloat(c.value), c.general) << c.value;
        EXPECT_EQ(SimulationLog::FormatF2(c.value), c.twoDecimals) << c.value;
    }
}

// A tick is 100 nanoseconds, so a second is 10000000 ticks and 250 microseconds are 2500. The two
// day counts differ by 978307200 seconds, the Unix time of 2001-01-01.
TEST_F(SimulationLogFileTest, LocalTimeIsCountedInTicksFromYearOne) {
    const char* previous = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // run.
    const std::string saved = previous ? previous : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    using namespace std::chrono;
    const sys_days day = year{2001} / January / 1;
    const auto at =
        time_point_cast<system_clock::duration>(day + hours{13} + minutes{5} + seconds{7} + microseconds{250});
    // 2001-01-01 00:00 is 631139040000000000 ticks; 1970-01-01 is 621355968000000000.
    EXPECT_EQ(SimulationLog::LocalTicks(at), 631139040000000000LL + (13LL * 3600 + 5 * 60 + 7) * 10000000 + 2500);
    EXPECT_EQ(SimulationLog::LocalTicks(system_clock::time_point{}), 621355968000000000LL);
    // An unset variable is removed again instead of being set to empty text, which could mean a
    // different zone. The checks above are EXPECT, so a failing one still lets this restore run.
    if (previous) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

// The clock's number becomes the file name, and the nested folders are made on the way. The file
// starts with the UTF-8 byte order mark, which is added on writing and doesn't appear in the
// in-memory text.
TEST_F(SimulationLogFileTest, SaveNamesTheFileByTheClockAndKeepsTheText) {
    SimulationLog log;
    log.SetFolder(DataDir() / "logs" / "nested");
    log.SetClock([] { return std::int64_t{638000000000000001}; });
    log.AddLog({"a", "한글", "1.50"});
    const std::string path = log.Save();
    EXPECT_EQ(fs::path(path), DataDir() / "logs" / "nested" / "638000000000000001.csv");
    // The expected text is split in two because a hex escape takes every hex digit that follows;
    // joined, the letter a would become part of the last escape.
    EXPECT_EQ(ReadAll(path),
              "\xEF\xBB\xBF"
              "a,한글,1.50\n");
    EXPECT_EQ(log.log, "a,한글,1.50\n");
}

// A file with the same name is never replaced: saving throws, the old content stays and the
// listener isn't called.
TEST_F(SimulationLogFileTest, SavingOverAnExistingFileFailsAndLeavesIt) {
    SimulationLog log;
    log.SetFolder(DataDir());
    log.SetClock([] { return std::int64_t{42}; });
    const fs::path existing = DataDir() / "42.csv";
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // Save runs.
    std::ofstream(existing, std::ios::binary) << "kept";
    bool told = false;
    log.onAddLog = [&](const std::string&) { told = true; };
    log.AddLog({"x"});
    EXPECT_THROW(log.Save(), std::runtime_error);
    EXPECT_EQ(ReadAll(existing), "kept");
    EXPECT_FALSE(told);
}

// A regular file stands where a parent folder would be needed, so creating the path can't succeed
// whatever the permissions are.
TEST_F(SimulationLogFileTest, SaveFailsWhenTheFolderCannotBeMade) {
    const fs::path blocker = DataDir() / "file";
    std::ofstream(blocker) << "not a folder";
    SimulationLog log;
    log.SetFolder(blocker / "logs");
    bool told = false;
    log.onAddLog = [&](const std::string&) { told = true; };
    EXPECT_THROW(log.Save(), std::runtime_error);
    EXPECT_FALSE(told);
}

TEST_F(SimulationLogFileTest, DefaultFolderIsSimulatorLogInTheWorkingDirectory) {
    const auto previous = fs::current_path();
    fs::current_path(DataDir());
    SimulationLog log;
    const fs::path folder = log.Folder();
    // The old directory is restored before the check. The folder must therefore already be a full
    // path when it is read; a relative one wouldn't equal the expected path.
    fs::current_path(previous);
    EXPECT_EQ(folder, DataDir() / "SimulatorLog");
}

}  // namespace
}  // namespace plumvale::test
