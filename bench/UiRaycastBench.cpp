// UI ray casts over a screen of 2,000 widgets: 20 full-screen panels stacked on one overlay
// canvas, each a canvas group holding a 10 x 10 grid of images (with a label on every tenth),
// as stacked lobby panels and popups are. Arg: how many panels are open; the closed ones are at
// alpha 0 with ray casts off, as the panel base leaves them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"

namespace {

constexpr int kPanels = 20;
constexpr int kGrid = 10;  // kGrid x kGrid cells per panel: 2,000 images in all, plus labels

struct Screenful {
    std::vector<engine::CanvasGroup*> groups;
    int widgets = 0;
};

Screenful Build(int openPanels) {
    Screenful s;
    engine::RectTransform& root = engine::RectTransform::Create("Canvas");
    auto& canvas = root.GetGameObject().AddComponent<engine::Canvas>();
    root.GetGameObject().AddComponent<engine::UiRaycaster>();
    canvas.SyncToScreen();
    const engine::Vector2 cell{1920.0f / kGrid, 1080.0f / kGrid};
    for (int p = 0; p < kPanels; ++p) {
        engine::RectTransform& panel = engine::RectTransform::Create("Panel" + std::to_string(p), root);
        panel.SetAnchors({0, 0}, {1, 1});
        panel.SetSizeDelta({0, 0});
        auto& group = panel.GetGameObject().AddComponent<engine::CanvasGroup>();
        bool open = p >= kPanels - openPanels;
        group.SetAlpha(open ? 1.0f : 0.0f);
        group.blocksRaycasts = open;
        s.groups.push_back(&group);
        for (int i = 0; i < kGrid * kGrid; ++i) {
            engine::RectTransform& r = engine::RectTransform::Create("Cell", panel);
            r.SetAnchors({0, 0}, {0, 0});
            r.SetPivot({0, 0});
            r.SetSizeDelta({cell.x - 4, cell.y - 4});
            r.SetAnchoredPosition({static_cast<float>(i % kGrid) * cell.x, static_cast<float>(i / kGrid) * cell.y});
            r.GetGameObject().AddComponent<engine::Image>();
            ++s.widgets;
            if (i % 10 == 0) {
                engine::RectTransform& label = engine::RectTransform::Create("Label", r);
                label.GetGameObject().AddComponent<engine::Text>().raycastTarget = false;
            }
        }
    }
    return s;
}

void BM_UiRaycast2000Widgets(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine;
    Screenful screen = Build(static_cast<int>(state.range(0)));
    engine.Tick(1.0 / 60.0);
    const engine::Vector2 points[] = {{100, 50}, {960, 540}, {1800, 1000}, {500, 900}};
    std::size_t hits = 0;
    std::size_t casts = 0;
    for (auto _ : state) {
        for (const auto& p : points) {
            auto found = engine::UiEventSystem::RaycastAll(p);
            hits += found.size();
            ++casts;
            benchmark::DoNotOptimize(found.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(casts));
    state.counters["widgets"] = static_cast<double>(screen.widgets);
    state.counters["hits_per_cast"] = casts > 0 ? static_cast<double>(hits) / static_cast<double>(casts) : 0.0;
    state.SetLabel("items = ray casts");
}
BENCHMARK(BM_UiRaycast2000Widgets)->Arg(1)->Arg(kPanels);

}  // namespace

BENCHMARK_MAIN();
