// Engine core costs that should not grow with unrelated work: destroying and deactivating
// objects while other routines are alive elsewhere. Arg: the number of unrelated routines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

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

void Unrelated(benchmark::internal::Benchmark* b) {
    b->ArgName("routines")->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Destroy1000)->Apply(Unrelated);
BENCHMARK(BM_Deactivate1000)->Apply(Unrelated);
BENCHMARK(BM_Frame)->Apply(Unrelated);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::Log::SetStderrMinLevel(engine::LogLevel::Warning);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
