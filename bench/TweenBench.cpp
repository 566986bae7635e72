// The tween layer's per-frame cost: advancing 10,000 live tweens by one frame. Each benchmark
// ticks a whole engine frame; BM_Frame10000Gauges is that frame with the same components and no
// tweens, so the difference is the tweens' share.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60.0;

class Gauge final : public engine::Component {
public:
    float Value() const { return value_; }
    void SetValue(float value) { value_ = value; }

private:
    float value_ = 0.0f;
};

std::vector<Gauge*> MakeGauges() {
    std::vector<Gauge*> gauges;
    auto& holder = engine::GameObject::Create("Holder");
    for (int i = 0; i < kTweens; ++i) gauges.push_back(&holder.AddComponent<Gauge>());
    return gauges;
}

/// Ticks one frame per iteration after a first frame that starts every tween; reports how many
/// tweens were live and how many were advanced per second.
void RunFrames(engine::Engine& engine, benchmark::State& state) {
    engine.Tick(kFrame);
    for (auto _ : state) engine.Tick(kFrame);
    state.counters["tweens"] = engine::Tweens::ActiveCount();
    state.counters["tweens/s"] =
        benchmark::Counter(static_cast<double>(kTweens) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_Frame10000Gauges(benchmark::State& state) {
    engine::Engine engine;
    MakeGauges();
    engine.Tick(kFrame);
    for (auto _ : state) engine.Tick(kFrame);
}
BENCHMARK(BM_Frame10000Gauges)->Unit(benchmark::kMicrosecond);

// Float tweens on 10,000 components through member getters and setters, endless loops so every
// one is live in every frame; the ease rotates through the list.
void BM_Advance10000FloatTweens(benchmark::State& state) {
    engine::Engine engine;
    const std::vector<Gauge*> gauges = MakeGauges();
    for (int i = 0; i < kTweens; ++i) {
        engine::Tweens::To(*gauges[i], &Gauge::Value, &Gauge::SetValue, 1.0f, 0.5f + i % 7 * 0.1f)
            .SetEase(*engine::EaseFromCode(1 + i % 35))
            .SetLoops(-1, engine::LoopMode::BackAndForth);
    }
    RunFrames(engine, state);
}
BENCHMARK(BM_Advance10000FloatTweens)->Unit(benchmark::kMicrosecond);

// World-position moves of 10,000 objects (children, so each write goes through a parent).
void BM_Advance10000Moves(benchmark::State& state) {
    engine::Engine engine;
    auto& root = engine::GameObject::Create("Root");
    for (int i = 0; i < kTweens; ++i) {
        auto& object = engine::GameObject::Create("Mover", &root);
        engine::Tweens::Move(object, {static_cast<float>(i % 100), 5.0f, 0.0f}, 1.0f)
            .SetLoops(-1, engine::LoopMode::BackAndForth);
    }
    RunFrames(engine, state);
}
BENCHMARK(BM_Advance10000Moves)->Unit(benchmark::kMicrosecond);

// 1,000 sequences of ten items each (a fade and a move per item, an interval between items).
void BM_Advance1000Sequences(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kTweens / 10; ++i) {
        auto& object = engine::GameObject::Create("Seq");
        auto& gauge = object.AddComponent<Gauge>();
        engine::Sequence s = engine::Tweens::NewSequence().SetLoops(-1);
        for (int k = 0; k < 5; ++k) {
            s.Append(engine::Tweens::To(gauge, &Gauge::Value, &Gauge::SetValue, k % 2 ? 0.0f : 1.0f, 0.2f));
            s.Join(engine::Tweens::MoveAxis(object, engine::Axis::X, static_cast<float>(k), 0.3f));
            s.AppendInterval(0.05f);
        }
    }
    engine.Tick(kFrame);
    for (auto _ : state) engine.Tick(kFrame);
    state.counters["sequences"] = engine::Tweens::ActiveCount();
}
BENCHMARK(BM_Advance1000Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrMinLevel(engine::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
