// The presented battle beside the headless one: whole 8-against-8 sample battles of the same
// seed, each side's cost measured on its own. Counters:
//   headless_us   wall time of one headless battle, set-up included
//   presented_us  wall time of one presented battle (pieces, roots, sequences, cut-ins, directors)
//   ratio         presented_us / headless_us
// Arg: 1 lands every action whole when its root starts (--instant-hits), 0 plays the sample
// sequences as written. Each battle gets a fresh engine with the static data, outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/battle_sim/PresentedBattle.h"
#include "app/battle_sim/SampleLineups.h"
#include "assets/AddressablesManager.h"
#include "battle/headless/HeadlessBattle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"
#include "gamedata/tables/GameDataManager.h"

namespace {

using plumvale::HeadlessBattle;
using plumvale::PresentedBattle;
using plumvale::SampleLineups;
using Clock = std::chrono::steady_clock;

std::unique_ptr<engine::Engine> FreshEngine() {
    engine::ResetHooks::RunAll();
    auto engine = std::make_unique<engine::Engine>();
    plumvale::AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" /
                                                      "catalogue");
    plumvale::GameDataManager::Instance()->LoadAllDatas();
    return engine;
}

void BM_PresentedAgainstHeadless(benchmark::State& state) {
    const bool instant = state.range(0) != 0;
    const auto left = SampleLineups::Left();
    const auto right = SampleLineups::Right();
    std::uint64_t seed = 1;
    double headlessNs = 0.0;
    double presentedNs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = FreshEngine();
        HeadlessBattle::Settings settings;
        settings.seed = seed++;
        settings.withLog = false;
        state.ResumeTiming();

        const auto headlessStart = Clock::now();
        HeadlessBattle headless(left, right, settings);
        benchmark::DoNotOptimize(headless.Run().winner);
        const auto presentedStart = Clock::now();
        PresentedBattle presented(left, right, PresentedBattle::Settings{settings, instant});
        benchmark::DoNotOptimize(presented.Run().winner);
        const auto end = Clock::now();
        headlessNs += std::chrono::duration<double, std::nano>(presentedStart - headlessStart).count();
        presentedNs += std::chrono::duration<double, std::nano>(end - presentedStart).count();

        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["headless_us"] = benchmark::Counter(headlessNs / iterations / 1000.0);
    state.counters["presented_us"] = benchmark::Counter(presentedNs / iterations / 1000.0);
    state.counters["ratio"] = benchmark::Counter(headlessNs > 0.0 ? presentedNs / headlessNs : 0.0);
}
BENCHMARK(BM_PresentedAgainstHeadless)->ArgName("instant")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::Log::SetStderrMinLevel(engine::LogLevel::Warning);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::ResetHooks::RunAll();
    return 0;
}
