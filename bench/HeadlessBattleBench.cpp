// Headless battle throughput: whole 8-against-8 sample battles, and the cost of one frame of the
// battle loop. "sim_s/wall_s" is simulated battle seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/battle_sim/SampleLineups.h"
#include "battle/headless/HeadlessBattle.h"
#include "client/assets/AddressablesManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "gamedata/tables/GameDataManager.h"

namespace {

using plumvale::HeadlessBattle;
using plumvale::SampleLineups;

HeadlessBattle::Settings Settings(std::uint64_t seed, bool withLog) {
    HeadlessBattle::Settings settings;
    settings.seed = seed;
    settings.withLog = withLog;
    return settings;
}

// Whole battles: building both sides, running to the result. Arg: 1 with the CSV log attached.
void BM_HeadlessBattle(benchmark::State& state) {
    const bool withLog = state.range(0) != 0;
    const auto left = SampleLineups::Left();
    const auto right = SampleLineups::Right();
    std::uint64_t seed = 1;
    double simulated = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        HeadlessBattle battle(left, right, Settings(seed++, withLog));
        const auto& result = battle.Run();
        simulated += result.battleTime;
        frames += static_cast<double>(result.frames);
        benchmark::DoNotOptimize(result.winner);
    }
    state.counters["battles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["sim_s/wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames/battle"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessBattle)->ArgName("log")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the battle loop (every unit ticks its states and acts). A finished battle is
// replaced by a fresh one outside the timing.
void BM_BattleFrame(benchmark::State& state) {
    const auto left = SampleLineups::Left();
    const auto right = SampleLineups::Right();
    std::uint64_t seed = 1;
    auto battle = std::make_unique<HeadlessBattle>(left, right, Settings(seed++, false));
    const double delta = HeadlessBattle::Settings{}.frameDelta;
    double simulated = 0.0;
    for (auto _ : state) {
        if (!battle->Step()) {
            state.PauseTiming();
            battle = std::make_unique<HeadlessBattle>(left, right, Settings(seed++, false));
            state.ResumeTiming();
            continue;
        }
        simulated += delta;
    }
    state.counters["sim_s/wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::Log::SetStderrMinLevel(engine::LogLevel::Warning);
    engine::Engine engine;
    plumvale::AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" /
                                                      "catalogue");
    auto* data = plumvale::GameDataManager::Instance();
    if (data != nullptr) data->LoadAllDatas();
    if (data == nullptr || data->Sheetdata() == nullptr || data->Sheetdata()->Failed()) {
        std::fprintf(stderr, "battle_bench: the sample data could not be loaded\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
