// Test support for the battle runner: a clean process state per test, a scratch folder and
// the runner's main function with captured output.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/battle_sim/BattleSim.h"
#include "engine/core/ResetHooks.h"

namespace plumvale::test {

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
        folder_ = std::filesystem::temp_directory_path() /
                  ("plumvale-battle-sim-" + std::string(info->test_suite_name()) + "-" + info->name());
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
