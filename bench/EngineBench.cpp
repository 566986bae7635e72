// Engine core costs that should not grow with unrelated work: destroying and deactivating
// objects while other routines are alive elsewhere (Arg: the number of unrelated routines), an
// idle frame beside inactive objects (Arg: how many) and a lookup of a type the scene lacks
// (Arg: the scene's objects). Counter allocs/frame: heap allocations of one frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "CountingAllocator.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"

namespace {

constexpr int kObjects = 1000;
constexpr double kFrame = 1.0 / 60.0;

class Plain final : public engine::Component {};

// Owns the unrelated routines; each waits far beyond the benchmark's run.
class Holder final : public engine::Component {
public:
    void StartIdle(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) StartRoutine(Idle());
    }

private:
    static engine::Routine Idle() {
        for (;;) co_await engine::WaitForSeconds(1.0e9f);
    }
};

void StartUnrelated(benchmark::State& state) {
    engine::GameObject::Create("Holder").AddComponent<Holder>().StartIdle(state.range(0));
}

std::vector<engine::GameObject*> CreatePlain() {
    std::vector<engine::GameObject*> objects;
    objects.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        auto& object = engine::GameObject::Create("Plain");
        object.AddComponent<Plain>();
        objects.push_back(&object);
    }
    return objects;
}

// Destroy on 1,000 one-component objects, then the frame that carries the destroys out.
// BM_Frame gives the part of that frame which does not depend on the destroys.
void BM_Destroy1000(benchmark::State& state) {
    engine::Engine engine;
    StartUnrelated(state);
    engine.Tick(kFrame);
    for (auto _ : state) {
        state.PauseTiming();
        auto objects = CreatePlain();
        engine.Tick(kFrame);
        state.ResumeTiming();
        for (auto* object : objects) engine::Destroy(*object);
        engine.Tick(kFrame);
    }
}

// SetActive(false) on 1,000 one-component root objects (carried out at once, no frame).
void BM_Deactivate1000(benchmark::State& state) {
    engine::Engine engine;
    StartUnrelated(state);
    auto objects = CreatePlain();
    engine.Tick(kFrame);
    for (auto _ : state) {
        for (auto* object : objects) object->SetActive(false);
        state.PauseTiming();
        for (auto* object : objects) object->SetActive(true);
        state.ResumeTiming();
    }
}

// One frame with only the unrelated routines alive.
void BM_Frame(benchmark::State& state) {
    engine::Engine engine;
    StartUnrelated(state);
    for (auto _ : state) engine.Tick(kFrame);
}

class Counter final : public engine::Component {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};

class Missing final : public engine::Component {};

// One frame of 1,000 active objects that update, beside Arg inactive ones with the same component.
void BM_IdleFrame(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kObjects; ++i) engine::GameObject::Create("Active").AddComponent<Counter>();
    auto& shelf = engine::GameObject::Create("Shelf");
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        // Half on inactive roots, half under an inactive parent.
        auto& object = engine::GameObject::Create("Inactive", i % 2 == 0 ? nullptr : &shelf);
        object.AddComponent<Counter>();
        if (i % 2 == 0) object.SetActive(false);
    }
    shelf.SetActive(false);
    engine.Tick(kFrame);
    engine.Tick(kFrame);
    const std::uint64_t before = plumvale::bench::Allocations();
    for (auto _ : state) engine.Tick(kFrame);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(plumvale::bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}

// FindObjectOfType of a type no object has, in a scene of Arg objects (each with a component).
void BM_LookupMissing(benchmark::State& state) {
    engine::Engine engine;
    for (std::int64_t i = 0; i < state.range(0); ++i) engine::GameObject::Create("Plain").AddComponent<Plain>();
    for (auto _ : state) benchmark::DoNotOptimize(engine.FindObjectOfType<Missing>());
}

void Unrelated(benchmark::internal::Benchmark* b) {
    b->ArgName("routines")->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Destroy1000)->Apply(Unrelated);
BENCHMARK(BM_Deactivate1000)->Apply(Unrelated);
BENCHMARK(BM_Frame)->Apply(Unrelated);
BENCHMARK(BM_IdleFrame)->ArgName("inactive")->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupMissing)->ArgName("objects")->Arg(10)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::Log::SetStderrMinLevel(engine::LogLevel::Warning);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
