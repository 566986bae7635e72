// Headless battle throughput: whole 8-against-8 sample battles with and without the CSV log,
// their set-up alone, and one frame of the battle loop. Counters:
//   x_real_time    simulated battle seconds per wall-clock second
//   battles/s      whole battles (set-up included) per second
//   ns/frame       wall time of the battles divided by their frames
//   allocs/battle  heap allocations of one battle, set-up included (counting allocator)
//   loop_allocs    heap allocations after the first frame, per battle: the steady frame loop
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "app/battle_sim/SampleLineups.h"
#include "assets/AddressablesManager.h"
#include "battle/headless/HeadlessBattle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "gamedata/tables/GameDataManager.h"

#include "CountingAllocator.h"

namespace {

using plumvale::HeadlessBattle;
using plumvale::SampleLineups;

using plumvale::bench::Allocations;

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
    std::uint64_t allocations = 0;
    std::uint64_t loopAllocations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        HeadlessBattle battle(left, right, Settings(seed++, withLog));
        battle.Step();
        const std::uint64_t afterFirstFrame = Allocations();
        const auto& result = battle.Run();
        loopAllocations += Allocations() - afterFirstFrame;
        allocations += Allocations() - before;
        simulated += static_cast<double>(result.battleTime);
        frames += static_cast<double>(result.frames);
        benchmark::DoNotOptimize(result.winner);
    }
    const double wallNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["battles/s"] = benchmark::Counter(iterations, benchmark::Counter::kIsRate);
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["ns/frame"] = benchmark::Counter(wallNs / frames);
    state.counters["frames/battle"] = benchmark::Counter(frames / iterations);
    state.counters["allocs/battle"] = benchmark::Counter(static_cast<double>(allocations) / iterations);
    state.counters["loop_allocs"] = benchmark::Counter(static_cast<double>(loopAllocations) / iterations);
}
BENCHMARK(BM_HeadlessBattle)->ArgName("log")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The set-up alone: both sides built, the battle not run.
void BM_HeadlessBattleSetUp(benchmark::State& state) {
    const auto left = SampleLineups::Left();
    const auto right = SampleLineups::Right();
    std::uint64_t seed = 1;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        HeadlessBattle battle(left, right, Settings(seed++, false));
        benchmark::DoNotOptimize(&battle);
        allocations += Allocations() - before;
    }
    state.counters["allocs/battle"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HeadlessBattleSetUp)->Unit(benchmark::kMicrosecond);

// One frame of the battle loop (every unit ticks its states and acts). A finished battle is
// replaced by a fresh one, and started, outside the timing.
void BM_BattleFrame(benchmark::State& state) {
    const auto left = SampleLineups::Left();
    const auto right = SampleLineups::Right();
    std::uint64_t seed = 1;
    auto fresh = [&] {
        auto battle = std::make_unique<HeadlessBattle>(left, right, Settings(seed++, false));
        battle->Step();
        return battle;
    };
    auto battle = fresh();
    const double delta = HeadlessBattle::Settings{}.frameDelta;
    double simulated = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        const bool goesOn = battle->Step();
        allocations += Allocations() - before;
        simulated += delta;
        if (!goesOn) {
            state.PauseTiming();
            battle = fresh();
            state.ResumeTiming();
        }
    }
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kNanosecond);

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
