// Test support for the battle runner: a clean process state per test, a scratch folder and
// the runner's main function with captured output.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/battle_sim/BattleSim.h"
#include "engine/core/ResetHooks.h"

namespace plumvale::test {

/// One golden run: line-ups, seed, frame delta and cap; `<name>.csv` under golden/ is its log.
struct Golden {
    const char* name;
    const char* left;  ///< a line-up file of golden/, or "" for the sample
    const char* right;
    const char* seed;
    const char* delta;
    const char* maxTime;
};

// Names the run in test listings and failures instead of dumping the struct's bytes.
inline void PrintTo(const Golden& golden, std::ostream* out) {
    *out << golden.name << " (seed " << golden.seed << ", delta " << golden.delta << ", max time " << golden.maxTime
         << ")";
}

inline constexpr Golden kGoldens[] = {
    {"sample", "", "", "20240611", "1/60", "300"},
    {"support", "support_left.json", "support_right.json", "7", "1/32", "300"},
    {"grown", "grown_left.json", "grown_right.json", "99", "1/30", "120"},
};

/// The folder of the golden runs in the source tree.
inline std::filesystem::path GoldenFolder() {
    return std::filesystem::path(PLUMVALE_SOURCE_DIR) / "tests/app/battle_sim/golden";
}

/// The runner's arguments of a golden run, writing its log as `<logFolder>/1.csv`.
inline std::vector<std::string> GoldenArgs(const Golden& golden, const std::filesystem::path& logFolder) {
    std::vector<std::string> args = {"--seed",       golden.seed, "--delta",          golden.delta,  "--max-time",
                                     golden.maxTime, "--log-dir", logFolder.string(), "--log-ticks", "1"};
    if (*golden.left) args.insert(args.end(), {"--left", (GoldenFolder() / golden.left).string()});
    if (*golden.right) args.insert(args.end(), {"--right", (GoldenFolder() / golden.right).string()});
    return args;
}

/// Whether the recordings are to be rewritten (PLUMVALE_UPDATE_GOLDENS=1).
inline bool UpdatingGoldens() {
    const char* update = std::getenv("PLUMVALE_UPDATE_GOLDENS");
    return update != nullptr && std::string(update) == "1";
}

/// The runner makes its own engine, so these tests run without the engine fixture.
class BattleSimTest : public ::testing::Test {
protected:
    struct Outcome {
        int code = 0;
        std::string out;
        std::string err;
    };

    void SetUp() override {
        engine::ResetHooks::RunAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps runs of the suite from other build trees out of each other's folders.
        folder_ = std::filesystem::temp_directory_path() / ("plumvale-battle-sim-" + std::to_string(::getpid()) + "-" +
                                                            std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }

    void TearDown() override {
        engine::ResetHooks::RunAll();
        std::filesystem::remove_all(folder_);
    }

    Outcome Run(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = BattleSim::Main(args, out, err);
        return {code, out.str(), err.str()};
    }

    /// Writes `text` to a file of the scratch folder and returns its path.
    std::string WriteFile(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder_;
};

}  // namespace plumvale::test
