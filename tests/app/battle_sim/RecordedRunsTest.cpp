// Recorded runs: the golden runs and the sample battles of seeds 1 to 240 must keep writing the
// same CSV log and printing the same summary, byte for byte. recorded_runs.md5 holds one line
// per run: its name, the MD5 of the log file and the MD5 of the printed summary (with the log
// folder written as "<log-dir>"). After an intended change of the rules, the log or the
// summary, rewrite it with
//     PLUMVALE_UPDATE_GOLDENS=1 ctest -R RecordedRunsTest
// and say in the commit why the runs changed.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "core/DataEncoding.h"
#include "tests/app/battle_sim/BattleSimSupport.h"

namespace plumvale::test {
namespace {

constexpr int kSeeds = 240;
constexpr int kShards = 8;

std::filesystem::path DigestFile() {
    return std::filesystem::path(PLUMVALE_SOURCE_DIR) / "tests/app/battle_sim/recorded_runs.md5";
}

std::string Hex(const DataEncoding::Md5Digest& digest) {
    std::string text;
    char pair[3];
    for (std::uint8_t byte : digest) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class RecordedRunsTest : public BattleSimTest, public ::testing::WithParamInterface<int> {
protected:
    // name -> "csv-md5 summary-md5"
    static std::map<std::string, std::string> ReadDigests() {
        std::map<std::string, std::string> digests;
        std::istringstream in(ReadAll(DigestFile()));
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            const auto space = line.find(' ');
            if (space != std::string::npos) digests[line.substr(0, space)] = line.substr(space + 1);
        }
        return digests;
    }

    // The digests of one run of the runner whose log goes to `logs`/`ticks`.csv.
    std::string Digest(const std::vector<std::string>& args, const std::filesystem::path& logs,
                       const std::string& ticks) {
        const Outcome run = Run(args);
        EXPECT_EQ(run.code, 0) << run.err;
        // Paths differ between checkouts; the digest covers what the runner says about them.
        const std::string summary =
            Replaced(Replaced(run.out, logs.string(), "<log-dir>"), GoldenFolder().string(), "<golden-dir>");
        return Hex(DataEncoding::Md5(ReadAll(logs / (ticks + ".csv")))) + " " + Hex(DataEncoding::Md5(summary));
    }

    std::string GoldenDigest(const Golden& golden) {
        const auto logs = folder_ / (std::string("golden-") + golden.name);
        return Digest(GoldenArgs(golden, logs), logs, "1");
    }

    std::string SeedDigest(int seed) {
        const std::string text = std::to_string(seed);
        const auto logs = folder_ / ("seed-" + text);
        return Digest({"--seed", text, "--log-dir", logs.string(), "--log-ticks", text}, logs, text);
    }

    // The runs of one shard: the goldens go with shard 0, the seeds are dealt round.
    std::vector<std::pair<std::string, std::string>> Runs(int shard, bool all) {
        std::vector<std::pair<std::string, std::string>> runs;
        if (all || shard == 0) {
            for (const Golden& golden : kGoldens) runs.emplace_back(std::string("golden:") + golden.name, "");
        }
        for (int seed = 1; seed <= kSeeds; ++seed) {
            if (all || seed % kShards == shard) runs.emplace_back("seed:" + std::to_string(seed), "");
        }
        for (auto& [name, digest] : runs) {
            if (name.rfind("golden:", 0) == 0) {
                for (const Golden& golden : kGoldens) {
                    if (name == std::string("golden:") + golden.name) digest = GoldenDigest(golden);
                }
            } else {
                digest = SeedDigest(std::stoi(name.substr(5)));
            }
        }
        return runs;
    }
};

TEST_P(RecordedRunsTest, LogsAndSummariesMatchTheRecording) {
    const int shard = GetParam();
    if (UpdatingGoldens()) {
        if (shard != 0) GTEST_SKIP() << "shard 0 rewrites every run";
        std::ofstream out(DigestFile(), std::ios::binary | std::ios::trunc);
        out << "# run, MD5 of the CSV log, MD5 of the printed summary; see RecordedRunsTest.cpp\n";
        for (const auto& [name, digest] : Runs(shard, true)) out << name << " " << digest << "\n";
        GTEST_SKIP() << "rewrote " << DigestFile();
    }
    const auto recorded = ReadDigests();
    ASSERT_FALSE(recorded.empty()) << DigestFile() << " is missing; record it with PLUMVALE_UPDATE_GOLDENS=1";
    for (const auto& [name, digest] : Runs(shard, false)) {
        const auto it = recorded.find(name);
        ASSERT_NE(it, recorded.end()) << name << " is not recorded";
        EXPECT_EQ(digest, it->second) << name << " no longer writes the recorded log or summary";
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RecordedRunsTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace plumvale::test
