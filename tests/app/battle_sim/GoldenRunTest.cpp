// Golden runs: recorded line-ups with a seed and a frame delta whose CSV battle logs must stay
// byte for byte the same. After an intended change of the rules or the log, rewrite them with
//     PLUMVALE_UPDATE_GOLDENS=1 ctest -R GoldenRunTest
// and review the diff of tests/app/battle_sim/golden/*.csv before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "tests/app/battle_sim/BattleSimSupport.h"

namespace plumvale::test {
namespace {

struct Golden {
    const char* name;
    const char* left;  ///< a line-up file of golden/, or "" for the sample
    const char* right;
    const char* seed;
    const char* delta;
    const char* maxTime;
};

// Names the run in test listings and failures instead of dumping the struct's bytes.
void PrintTo(const Golden& golden, std::ostream* out) {
    *out << golden.name << " (seed " << golden.seed << ", delta " << golden.delta << ", max time " << golden.maxTime
         << ")";
}

const Golden kGoldens[] = {
    {"sample", "", "", "20240611", "1/60", "300"},
    {"support", "support_left.json", "support_right.json", "7", "1/32", "300"},
    {"grown", "grown_left.json", "grown_right.json", "99", "1/30", "120"},
};

class GoldenRunTest : public BattleSimTest, public ::testing::WithParamInterface<Golden> {};

TEST_P(GoldenRunTest, LogMatchesTheRecording) {
    const Golden& golden = GetParam();
    const std::filesystem::path source = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "tests/app/battle_sim/golden";
    std::vector<std::string> args = {"--seed",       golden.seed, "--delta",        golden.delta,  "--max-time",
                                     golden.maxTime, "--log-dir", folder_.string(), "--log-ticks", "1"};
    if (*golden.left) args.insert(args.end(), {"--left", (source / golden.left).string()});
    if (*golden.right) args.insert(args.end(), {"--right", (source / golden.right).string()});
    const Outcome run = Run(args);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string actual = ReadAll(folder_ / "1.csv");
    const std::filesystem::path expectedPath = source / (std::string(golden.name) + ".csv");

    const char* update = std::getenv("PLUMVALE_UPDATE_GOLDENS");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(expectedPath, std::ios::binary | std::ios::trunc) << actual;
        GTEST_SKIP() << "rewrote " << expectedPath;
    }
    ASSERT_TRUE(std::filesystem::exists(expectedPath)) << expectedPath << " is missing; record it with "
                                                       << "PLUMVALE_UPDATE_GOLDENS=1";
    const std::string expected = ReadAll(expectedPath);
    if (actual != expected) {
        // Point at the first differing line rather than printing two whole logs.
        std::istringstream a(actual);
        std::istringstream e(expected);
        std::string lineA;
        std::string lineE;
        int number = 1;
        while (true) {
            const bool moreA = static_cast<bool>(std::getline(a, lineA));
            const bool moreE = static_cast<bool>(std::getline(e, lineE));
            if (!moreA && !moreE) break;
            if (!moreA || !moreE || lineA != lineE) {
                FAIL() << golden.name << ".csv differs at line " << number
                       << "\n  expected: " << (moreE ? lineE : "<end>")
                       << "\n  actual:   " << (moreA ? lineA : "<end>");
            }
            ++number;
        }
        FAIL() << golden.name << ".csv differs in its line endings";
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, GoldenRunTest, ::testing::ValuesIn(kGoldens),
                         [](const ::testing::TestParamInfo<Golden>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plumvale::test
