// The battle runner's command line: the default battle, replays by seed, and its errors.
#include <gtest/gtest.h>

#include "tests/app/battle_sim/BattleSimSupport.h"

namespace plumvale::test {
namespace {

// Runs the command-line runner inside the test process through the fixture's Run and judges it by
// exit code, the two captured streams and the files in the fixture's folder. Code 0 goes with a
// summary on the output stream, 1 with input or a log path that could not be used, and 2 with
// malformed arguments. Line-up files are written with WriteFile before Run, because the runner
// receives only their paths. Runs that play a battle either log into the fixture's folder or pass
// --no-log. Most printed text is matched by fragment, so wording around a fragment may change but
// the fragment itself may not.
bool Contains(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

TEST_F(BattleSimTest, TheDefaultBattlePrintsAWinnerTheTimeTheFramesAndEveryUnit) {
    const auto logs = folder_ / "logs";
    // The value of --log-ticks becomes the log's file name, here 1000.csv, so the test knows which
    // file to open.
    const Outcome run = Run({"--log-dir", logs.string(), "--log-ticks", "1000"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_TRUE(Contains(run.out, "(drawn; pass --seed to replay)")) << run.out;
    // Without --seed the outcome differs between runs, so either side is accepted as the winner.
    EXPECT_TRUE(Contains(run.out, "winner: Left\n") || Contains(run.out, "winner: Right\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "battle time: ")) << run.out;
    EXPECT_TRUE(Contains(run.out, "frames: ")) << run.out;
    for (const char* id : {"hero_bramble", "hero_clover", "mon_golem", "hero_willow"}) {
        EXPECT_TRUE(Contains(run.out, id)) << id;
    }
    EXPECT_TRUE(Contains(run.out, "log: " + (logs / "1000.csv").string() + "\n")) << run.out;
    const std::string csv = ReadAll(logs / "1000.csv");
    // A search with rfind from position 0 can match only at the very start, so a result of 0 means
    // that the log begins with the UTF-8 byte order mark.
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_TRUE(Contains(csv, "일반 공격 보냄"));
}

TEST_F(BattleSimTest, TwoRunsWithTheSameSeedWriteByteIdenticalLogs) {
    // Both runs name their log 5.csv. They need separate folders, because the runner refuses to
    // replace an existing log.
    const Outcome first = Run({"--seed", "77", "--log-dir", (folder_ / "a").string(), "--log-ticks", "5"});
    const Outcome second = Run({"--seed", "77", "--log-dir", (folder_ / "b").string(), "--log-ticks", "5"});
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(second.code, 0) << second.err;
    const std::string a = ReadAll(folder_ / "a" / "5.csv");
    // ReadAll gives an empty string for a file it cannot open, so without this check two missing
    // logs would compare as equal.
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, ReadAll(folder_ / "b" / "5.csv"));
    // The printed results agree too, apart from the log's folder.
    EXPECT_EQ(first.out.substr(0, first.out.find("log: ")), second.out.substr(0, second.out.find("log: ")));
}

TEST_F(BattleSimTest, AnExistingLogFileIsNotOverwritten) {
    // The name has to match the --log-ticks value 9 below, so that the runner finds its log path
    // already taken.
    const std::string kept = WriteFile("9.csv", "kept");
    const Outcome run = Run({"--seed", "1", "--log-dir", folder_.string(), "--log-ticks", "9"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(Contains(run.err, "already exists")) << run.err;
    EXPECT_EQ(ReadAll(kept), "kept");
    // The summary names no log it could not write.
    EXPECT_FALSE(Contains(run.out, "log: ")) << run.out;
    // The summary is still printed with exit code 1: a refused log does not suppress the battle's
    // result.
    EXPECT_TRUE(Contains(run.out, "frames: ")) << run.out;
}

TEST_F(BattleSimTest, LineupFilesReplaceTheSamples) {
    const std::string left = WriteFile("left.json", R"({"units": [{"id": "hero_cinder", "cell": 1, "rank": 3}]})");
    const std::string right = WriteFile("right.json", R"({"units": [{"id": "mon_slime", "cell": 4}]})");
    // The fixed seed makes the winner assertable. Keys left out of the files take the parser's
    // defaults, so the slime fights at rank 1.
    const Outcome run = Run({"--left", left, "--right", right, "--seed", "4", "--no-log"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "winner: Left\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "hero_cinder")) << run.out;
    // This hero belongs to the sample line-up, so its absence shows that the file replaces the
    // sample and is not added to it.
    EXPECT_FALSE(Contains(run.out, "hero_bramble")) << run.out;
    EXPECT_FALSE(Contains(run.out, "log: ")) << run.out;
}

TEST_F(BattleSimTest, InputErrorsGiveAClearMessageAndExitCodeOne) {
    const std::string unknown = WriteFile("unknown.json", R"({"units": [{"id": "hero_nobody", "cell": 1}]})");
    const std::string badCell = WriteFile("cell.json", R"({"units": [{"id": "hero_quill", "cell": 12}]})");
    const std::string broken = WriteFile("broken.json", R"({"units": [)");
    const std::string pieces =
        WriteFile("pieces.json", R"({"units": [{"id": "hero_quill", "cell": 1, "pieceLevel": 1000000}]})");
    const std::string missing = (folder_ / "missing.json").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Messages count units from 1, while paths such as units[0] count from 0; in the pieceLevel
    // case both name the same unit.
    const Case cases[] = {
        {{"--left", missing}, missing + ": no such line-up file"},
        {{"--right", unknown}, "right unit 1 (\"hero_nobody\"): unknown character id"},
        {{"--left", badCell}, "left unit 1 (\"hero_quill\"): invalid cell 12 (cells are 0 to 11)"},
        {{"--left", broken}, "broken.json: not valid JSON"},
        {{"--left", pieces},
         "left unit 1 (\"hero_quill\"): units[0].pieceLevel 1000000 is above the highest the data allow, 10"},
        {{"--data", (folder_ / "nowhere").string()}, "no such asset catalogue"},
    };
    for (const Case& c : cases) {
        auto args = c.args;
        // The log folder is named but not created here, so its absence after the run shows that
        // the input was refused before any log was prepared.
        args.insert(args.end(), {"--seed", "1", "--log-dir", (folder_ / "logs").string()});
        const Outcome run = Run(args);
        EXPECT_EQ(run.code, 1) << c.message;
        EXPECT_EQ(run.err.rfind("battle_sim: ", 0), 0u) << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        EXPECT_FALSE(Contains(run.out, "winner")) << run.out;
        EXPECT_FALSE(std::filesystem::exists(folder_ / "logs")) << c.message;
    }
}

TEST_F(BattleSimTest, UsageErrorsExitWithTwoAndPrintTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--seed"},
        {"--seed", "-3"},
        {"--seed", "12x"},
        {"--delta", "0"},
        {"--delta", "1/0"},
        {"--delta", "fast"},
        {"--max-time", "-1"},
        {"--log-ticks", "-1"},
        // Deltas below 0.0001 s: the capped run would still take millions of frames.
        {"--delta", "2e-7", "--max-time", "0.001", "--no-log"},
        {"--delta", "1e-8", "--max-time", "0.001", "--no-log"},
        {"--delta", "0.00009", "--max-time", "0.001", "--no-log"},
    };
    // Usage errors are told apart from input errors by code 2 and by the usage text on the error
    // stream.
    for (const auto& args : cases) {
        const Outcome run = Run(args);
        EXPECT_EQ(run.code, 2) << args[0];
        EXPECT_TRUE(Contains(run.err, "usage: battle_sim")) << run.err;
    }
    // Help that was asked for is a success: it exits with 0 and goes to the output stream.
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(Contains(help.out, "--left FILE"));
}

TEST_F(BattleSimTest, AFractionalDeltaAndACapAreHonoured) {
    const Outcome run = Run({"--seed", "2", "--delta", "1/30", "--max-time", "0.5", "--no-log"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "frame delta: 0.033333 s, battle-time cap: 0.50 s")) << run.out;
    EXPECT_TRUE(Contains(run.out, "winner: none (battle-time cap reached)")) << run.out;
}

TEST_F(BattleSimTest, NoFramePassesTheCapAndTheClockKeepsSmallDeltas) {
    struct Case {
        const char* delta;
        const char* cap;
        const char* time;
        const char* frames;
    };
    // The frame count is the number of whole deltas that fit in the cap. 0.5 s at 1/30 s gives 15,
    // the last ending exactly on the cap, and a delta of 1 s does not fit in 0.5 s even once. The
    // 20000 steps of 0.0001 s must still add up to 2.00 s without gaining or losing a frame. The
    // newline closing each fragment keeps "frames: 2" from matching "frames: 20000".
    const Case cases[] = {
        {"1/30", "0.5", "battle time: 0.50 s\n", "frames: 15\n"},
        {"1/10", "0.25", "battle time: 0.20 s\n", "frames: 2\n"},  // a third frame would end at 0.3 s
        {"0.0001", "2", "battle time: 2.00 s\n", "frames: 20000\n"},
        {"1", "0.5", "battle time: 0.00 s\n", "frames: 0\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = Run({"--seed", "2", "--delta", c.delta, "--max-time", c.cap, "--no-log"});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_TRUE(Contains(run.out, "winner: none (battle-time cap reached)")) << run.out;
        EXPECT_TRUE(Contains(run.out, c.time)) << c.delta << "\n" << run.out;
        EXPECT_TRUE(Contains(run.out, c.frames)) << c.delta << "\n" << run.out;
    }
}

TEST_F(BattleSimTest, BothSidesFallingInOneFrameNameNoWinner) {
    // Two mirrored casters of damage over time whose last ticks land in the same frame.
    const std::string side = R"({"units": [{"id": "hero_quill", "cell": 7, "rank": 2}]})";
    // The double fall depends on this seed together with this line-up. HeadlessBattleTest uses the
    // same pair, so a rule change that moves the outcome affects both tests.
    const Outcome run = Run({"--left", WriteFile("left.json", side), "--right", WriteFile("right.json", side), "--seed",
                             "939881", "--no-log"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "winner: none (both sides fell in the same frame)\n")) << run.out;
    EXPECT_FALSE(Contains(run.out, "winner: Left")) << run.out;
    EXPECT_FALSE(Contains(run.out, "winner: Right")) << run.out;
    // The trailing "0/" is the unit's remaining health before its maximum. The spaces are part of
    // the match, so changing the table's column widths breaks these two checks.
    EXPECT_TRUE(Contains(run.out, "  Left   7     hero_quill      2     0/")) << run.out;
    EXPECT_TRUE(Contains(run.out, "  Right  7     hero_quill      2     0/")) << run.out;
}

}  // namespace
}  // namespace plumvale::test
