// The presented battle beside the headless one: whole 8-against-8 sample battles of the same
// seed, each side's cost measured on its own. Counters:
//   headless_us   wall time of one headless battle, set-up included
//   presented_us  wall time of one presented battle (pieces, roots, sequences, cut-ins, directors)
//   ratio         presented_us / headless_us
//   allocs/frame  heap allocations of the presented battle's loop per engine frame
//   median_frame_allocs  the median frame's: what a steady frame (no action started) allocates
// Arg: 1 lands every action whole when its root starts (--instant-hits), 0 plays the sample
// sequences as written. Each battle gets a fresh engine with the static data and the preferences
// store open, outside the timing;
// one battle of each kind runs before the timed ones (what is read once per process is read).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "CountingAllocator.h"
#include "app/battle_sim/PresentedBattle.h"
#include "app/battle_sim/SampleLineups.h"
#include "assets/AddressablesManager.h"
#include "battle/headless/HeadlessBattle.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"
#include "engine/store/PlayerPrefs.h"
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
    // The preferences store is opened once per process in the game; the reset above closed it.
    engine::PlayerPrefs::Shared();
    return engine;
}

/// The allocation count at the end of each engine frame while `recording`.
struct FrameAllocations {
    bool recording = false;
    std::vector<std::uint64_t> marks;

    void Install() {
        marks.reserve(1u << 16);
        engine::EngineSystems::Register(engine::SystemPhase::EndOfFrame, "bench.frame-allocations", [this] {
            if (recording && marks.size() < marks.capacity()) marks.push_back(plumvale::bench::Allocations());
        });
    }
};

void BM_PresentedAgainstHeadless(benchmark::State& state) {
    const bool instant = state.range(0) != 0;
    const auto left = SampleLineups::Left();
    const auto right = SampleLineups::Right();
    std::uint64_t seed = 1;
    double headlessNs = 0.0;
    double presentedNs = 0.0;
    static FrameAllocations frames;
    if (frames.marks.capacity() == 0) frames.Install();
    {
        auto warm = FreshEngine();
        HeadlessBattle::Settings settings;
        settings.withLog = false;
        HeadlessBattle(left, right, settings).Run();
        PresentedBattle(left, right, PresentedBattle::Settings{settings, instant}).Run();
    }
    std::vector<std::uint64_t> perFrame;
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
        frames.marks.clear();
        frames.recording = true;
        benchmark::DoNotOptimize(presented.Run().winner);
        frames.recording = false;
        const auto end = Clock::now();
        headlessNs += std::chrono::duration<double, std::nano>(presentedStart - headlessStart).count();
        presentedNs += std::chrono::duration<double, std::nano>(end - presentedStart).count();

        state.PauseTiming();
        for (std::size_t i = 1; i < frames.marks.size(); ++i) perFrame.push_back(frames.marks[i] - frames.marks[i - 1]);
        engine.reset();
        state.ResumeTiming();
    }
    if (!perFrame.empty()) {
        std::uint64_t total = 0;
        for (std::uint64_t n : perFrame) total += n;
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(total) / static_cast<double>(perFrame.size()));
        std::nth_element(perFrame.begin(), perFrame.begin() + static_cast<std::ptrdiff_t>(perFrame.size() / 2),
                         perFrame.end());
        state.counters["median_frame_allocs"] = benchmark::Counter(static_cast<double>(perFrame[perFrame.size() / 2]));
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
