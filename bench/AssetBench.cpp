// Asset catalogue costs: opening the sample catalogue, reading a template file, and
// instantiating the message-box template of the built-in resources and the fighter piece.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle_view/BattleViewComponentTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// These benchmarks time the steps from a manifest on disk to live objects: open, load, then copy.
// The two copying cases hand a loaded template to the shared Instantiate loop, and each creates
// its Engine before loading and keeps it alive until that loop has ended. A catalogue or template
// that can't be had is reported through SkipWithError followed by a return, so that benchmark ends
// with a message and the others can still run.
const std::filesystem::path kCatalogue = std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" / "catalogue";
constexpr double kFrame = 1.0 / 60.0;
constexpr int kBatch = 256;

// Reading and checking the sample manifest (every entry), as the game does at start-up.
void BM_OpenCatalogue(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        auto catalogue = engine::AssetCatalogue::Open(kCatalogue);
        if (!catalogue) {
            // SkipWithError only marks the run as failed and does not leave the function, so the
            // return is what keeps the null catalogue from being read below.
            state.SkipWithError("the sample catalogue did not open");
            return;
        }
        benchmark::DoNotOptimize(catalogue->Entries().size());
    }
}
BENCHMARK(BM_OpenCatalogue);

// Reading the fighter piece's template file (uncached, no dependencies shared).
void BM_ReadTemplate(benchmark::State& state) {
    auto catalogue = engine::AssetCatalogue::Open(kCatalogue);
    if (!catalogue) {
        state.SkipWithError("the sample catalogue did not open");
        return;
    }
    for (auto _ : state) {
        // The handle lives for one pass, so its destruction is timed together with the load.
        engine::AssetHandle handle = catalogue->Load("Ingame_Resources/Characters/Character.prefab");
        benchmark::DoNotOptimize(handle.Object());
    }
}
BENCHMARK(BM_ReadTemplate);

// One instantiation of a loaded template; the copies are destroyed between batches, untimed.
void Instantiate(benchmark::State& state, const engine::ObjectTemplate& tpl, engine::Engine& engine) {
    std::vector<engine::GameObject*> made;
    // Reserving a full batch up front keeps push_back from growing the vector inside the timed
    // part; clear() later keeps that capacity.
    made.reserve(kBatch);
    for (auto _ : state) {
        made.push_back(&tpl.Instantiate());
        // Emptying at 256 copies bounds how many are alive at once. With 600 iterations this runs
        // after copies 256 and 512, and the last 88 are still alive when the loop ends.
        if (made.size() == kBatch) {
            state.PauseTiming();
            for (engine::GameObject* object : made) engine::Destroy(*object);
            made.clear();
            // Destroy takes effect in a frame, so this tick carries the batch's destroys out while
            // the clock is stopped.
            engine.Tick(kFrame);
            state.ResumeTiming();
        }
    }
    // Reports how many nodes the template's tree has, so times of templates of different size can
    // be compared.
    state.counters["objects"] = static_cast<double>(tpl.Tree().Nodes().size());
}

void BM_InstantiateMessageBox(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine;
    auto tpl = engine::Assets::LoadBuiltin<engine::ObjectTemplate>("GUI/Canvas_MsgBox");
    if (tpl == nullptr) {
        state.SkipWithError("the built-in GUI/Canvas_MsgBox is missing");
        return;
    }
    Instantiate(state, *tpl, engine);
}
BENCHMARK(BM_InstantiateMessageBox);

void BM_InstantiateFighterPiece(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine;
    plumvale::RegisterBattleViewComponentTypes();
    if (!engine::Assets::OpenCatalogue(kCatalogue)) {
        state.SkipWithError("the sample catalogue did not open");
        return;
    }
    engine::AssetHandle handle =
        engine::Assets::Load<engine::ObjectTemplate>("Ingame_Resources/Characters/Character.prefab");
    if (!handle.IsValid()) {
        state.SkipWithError("the fighter piece did not load");
        return;
    }
    Instantiate(state, *handle.Get<engine::ObjectTemplate>(), engine);
    // The template reference passed to Instantiate comes from this handle, so it is released only
    // after the loop.
    handle.Release();
}
BENCHMARK(BM_InstantiateFighterPiece);

}  // namespace

BENCHMARK_MAIN();
