// The presented battle: with instant hits it is the headless battle (summary and log), recorded
// as a golden run; with the sample sequences as written it keeps the presentation's rules.
#include <gtest/gtest.h>

#include <sstream>

#include "app/battle_sim/LineupFile.h"
#include "app/battle_sim/PresentedBattle.h"
#include "assets/AddressablesManager.h"
#include "engine/core/Engine.h"
#include "gamedata/tables/GameDataManager.h"
#include "tests/app/battle_sim/BattleSimSupport.h"

namespace plumvale::test {
namespace {

/// Line-ups without knights and healers, whose casts differ between the two visuals.
std::vector<std::string> LineupArgs() {
    return {"--left", (GoldenFolder() / "presented_left.json").string(), "--right",
            (GoldenFolder() / "presented_right.json").string()};
}

/// The summary without the lines that may differ (engine frames, the log's path).
std::string Comparable(const std::string& out) {
    std::istringstream in(out);
    std::string line;
    std::string kept;
    while (std::getline(in, line)) {
        // rfind with position 0 matches at the start of the line alone, so a line that merely
        // contains "log:" further on is kept and compared.
        if (line.rfind("frames:", 0) == 0 || line.rfind("log:", 0) == 0) continue;
        kept += line + "\n";
    }
    return kept;
}

// Both values stay text because they go straight onto the runner's command line, the step as a
// fraction such as "1/60".
struct Case {
    const char* delta;
    const char* seed;
};

class PresentedRunTest : public BattleSimTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PresentedRunTest, InstantHitsGiveTheHeadlessBattle) {
    const Case& run = GetParam();
    // The two runs differ in their log folder, so the second cannot overwrite the first one's
    // 1.csv before the comparison; the presentation flags are added afterwards to the second list
    // alone.
    auto args = [&](const std::string& folder) {
        std::vector<std::string> a = {
            "--seed", run.seed, "--delta", run.delta, "--log-dir", (folder_ / folder).string(), "--log-ticks", "1"};
        for (const auto& extra : LineupArgs()) a.push_back(extra);
        return a;
    };
    const Outcome headless = Run(args("headless"));
    auto presentedArgs = args("presented");
    presentedArgs.push_back("--presented");
    presentedArgs.push_back("--instant-hits");
    const Outcome presented = Run(presentedArgs);
    ASSERT_EQ(headless.code, 0) << headless.err;
    ASSERT_EQ(presented.code, 0) << presented.err;
    EXPECT_EQ(presented.err, "");
    EXPECT_NE(headless.out.find("winner: "), std::string::npos);
    EXPECT_EQ(Comparable(presented.out), Comparable(headless.out));
    // Two empty logs would compare equal, so the headless log must have content before the
    // comparison means anything.
    const std::string headlessLog = ReadAll(folder_ / "headless" / "1.csv");
    ASSERT_FALSE(headlessLog.empty());
    // Comparing inside EXPECT_TRUE keeps a failure to one sentence; EXPECT_EQ would print both
    // per-tick logs in full.
    EXPECT_TRUE(ReadAll(folder_ / "presented" / "1.csv") == headlessLog) << "the battle logs differ";
}

INSTANTIATE_TEST_SUITE_P(Steps, PresentedRunTest,
                         ::testing::Values(Case{"1/60", "5"}, Case{"1/60", "2024"}, Case{"1/32", "11"},
                                           Case{"1/30", "7"}));

class PresentedGoldenTest : public BattleSimTest {};

TEST_F(PresentedGoldenTest, TheInstantPresentedRunKeepsItsRecording) {
    std::vector<std::string> args = {"--seed",         "5",           "--delta", "1/60",        "--log-dir",
                                     folder_.string(), "--log-ticks", "1",       "--presented", "--instant-hits"};
    for (const auto& extra : LineupArgs()) args.push_back(extra);
    const Outcome run = Run(args);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string actual = ReadAll(folder_ / "1.csv");
    const auto expectedPath = GoldenFolder() / "presented.csv";
    // This comes before the check that the recording exists, so the first recording can be made
    // from nothing. The skip keeps a rewriting run from being counted as a passed comparison.
    if (UpdatingGoldens()) {
        std::ofstream(expectedPath, std::ios::binary | std::ios::trunc) << actual;
        GTEST_SKIP() << "rewrote " << expectedPath;
    }
    ASSERT_TRUE(std::filesystem::exists(expectedPath)) << "record it with PLUMVALE_UPDATE_GOLDENS=1";
    EXPECT_TRUE(actual == ReadAll(expectedPath)) << "presented.csv differs from the run";
}

TEST_F(PresentedGoldenTest, InstantHitsNeedThePresentation) {
    const Outcome run = Run({"--instant-hits"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("--instant-hits needs --presented"), std::string::npos);
}

/// The battle with the sample sequences as written: hits split over time, skill cut-ins.
class PresentedRulesTest : public BattleSimTest {
protected:
    /// A fresh engine with the static data: the presentation finds its scene parts by type.
    void FreshEngine() {
        // The old engine is destroyed before the hooks run and the new one is built, so two
        // engines never overlap when the loop below calls this for its second line-up.
        engine_.reset();
        engine::ResetHooks::RunAll();
        engine_ = std::make_unique<engine::Engine>();
        AddressablesManager::SetCatalogueFolder(BattleSim::DefaultDataFolder());
        GameDataManager::Instance()->LoadAllDatas();
    }
    // The engine goes first, while whatever the base fixture takes down is still in place.
    void TearDown() override {
        engine_.reset();
        BattleSimTest::TearDown();
    }
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(PresentedRulesTest, CutInsFreezeTheBattleAndEveryHitLandsOnce) {
    struct Lineups {
        const char* left;
        const char* right;
        double delta;
    };
    for (const Lineups c : {Lineups{"presented_left.json", "presented_right.json", 1.0 / 60.0},
                            Lineups{"support_left.json", "support_right.json", 1.0 / 32.0}}) {
        FreshEngine();
        PresentedBattle::Settings settings;
        settings.battle.seed = 3;
        settings.battle.frameDelta = c.delta;
        settings.battle.withLog = false;
        settings.observe = true;
        PresentedBattle battle(LineupFile::Read(GoldenFolder() / c.left), LineupFile::Read(GoldenFolder() / c.right),
                               settings);
        const HeadlessResult& result = battle.Run();
        const auto& seen = battle.Seen();
        SCOPED_TRACE(c.left);
        EXPECT_FALSE(seen.stalled);
        EXPECT_FALSE(result.timedOut);
        EXPECT_GE(result.reports, 1);
        // Without a cut-in the freeze checks below would hold trivially, so the line-ups must
        // produce at least one.
        ASSERT_GT(seen.cutIns, 0);
        EXPECT_FALSE(seen.timeMovedInCutIn);
        EXPECT_EQ(seen.loopStepsInCutIn, 0);
        ASSERT_FALSE(seen.resumeAfterCutIn.empty());
        for (double resume : seen.resumeAfterCutIn) {
            // 0.3 s of game time at speed 1, ended by the first frame that reaches it.
            EXPECT_GE(resume, 0.3 - 1e-6);
            // The pause ends on a frame boundary, so it may overshoot by up to one frame. At 1/32
            // s, 0.3 s is 9.6 frames, so the tenth frame ends it at 0.3125 s, below the bound of
            // 0.33125 s. The 1e-6 absorbs rounding in the summed steps.
            EXPECT_LE(resume, 0.3 + c.delta + 1e-6);
        }
        // The units act again only once a cast's pause is over.
        ASSERT_FALSE(seen.afterSynergyPause.empty());
        for (double pause : seen.afterSynergyPause) {
            EXPECT_GE(pause, 1.5 - 1e-6);
            // Here 1.5 s is a whole number of frames at both steps, 90 at 1/60 and 48 at 1/32. The
            // extra frame allows for a sum that rounds to just under 1.5.
            EXPECT_LE(pause, 1.5 + c.delta + 1e-6);
        }
        EXPECT_GT(seen.rootsSeen, 0);
        EXPECT_LE(seen.maxActionShare, 1.0f + 1e-5f);
        // A largest share of zero would satisfy the upper bound without any action having been
        // measured.
        EXPECT_GT(seen.maxActionShare, 0.0f);
        EXPECT_LE(seen.maxSynergyLandings, 1);
        // Strictly more frames than loop frames: part of the run has to be spent outside the
        // battle loop.
        EXPECT_GT(result.frames, seen.loopFrames);
    }
}

}  // namespace
}  // namespace plumvale::test
