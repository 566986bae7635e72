// Idle frames of the sample scenes: the lobby as the catalogue has it, and a battle's round
// preparation on the board, hand and recruiting shop of the "InGame" scene (stage 1001, the
// sample party; its pre-round script read through), with its first offers shown. Each benchmark
// loads its scene and lets it settle outside the timing, then times one engine frame (1/60 s)
// per iteration. Counters:
//   allocs/frame  heap allocations per idle frame
//   objects       objects in the loaded scenes
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "assets/AddressablesManager.h"
#include "battle_scene/BattleSceneComponentTypes.h"
#include "battle_scene/CharacterBuyNode.h"
#include "battle_scene/InGameFlowManager.h"
#include "battle_scene/PanelCharacterBuy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"
#include "engine/core/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/story/StoryEngine.h"
#include "engine/ui/UiEventSystem.h"
#include "gamedata/tables/GameDataManager.h"
#include "gamedata/tables/StageData.h"
#include "lobby/LobbyComponentTypes.h"
#include "lobby/LobbyScene.h"
#include "player/CharacterSettingData.h"
#include "player/UserDataManager.h"

namespace {

using plumvale::AddressablesManager;
constexpr double kFrame = 1.0 / 60.0;

/// A fresh engine with the sample catalogue, the static data, the preferences store and the
/// UI event system, as the client program has them by the time it reaches a scene.
std::unique_ptr<engine::Engine> FreshEngine() {
    engine::ResetHooks::RunAll();
    auto engine = std::make_unique<engine::Engine>();
    AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" / "catalogue");
    plumvale::GameDataManager::Instance()->LoadAllDatas();
    engine::PlayerPrefs::Shared();
    engine::UiEventSystem::Start();
    // As the client program has them registered by the time it loads the lobby and a battle.
    plumvale::RegisterLobbyComponentTypes();
    plumvale::RegisterBattleSceneComponentTypes();
    return engine;
}

/// Steps frames until `done` holds; false after `maxFrames`.
bool StepUntil(engine::Engine& engine, const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        engine.Tick(kFrame);
    }
    return done();
}

bool LoadScene(engine::Engine& engine, const std::string& address) {
    auto load = AddressablesManager::Instance()->LoadScene(address, false);
    return load != nullptr &&
           StepUntil(
               engine, [&] { return load->IsDone(); }, 600) &&
           load->Succeeded();
}

std::size_t ObjectCount(engine::Engine& engine) {
    std::size_t count = 0;
    engine.VisitObjects(
        [&](engine::GameObject&) {
            ++count;
            return true;
        },
        true);
    return count;
}

/// Times single frames of a settled scene and reports its allocations per frame.
void TimeIdleFrames(benchmark::State& state, engine::Engine& engine) {
    for (int frame = 0; frame < 120; ++frame) engine.Tick(kFrame);  // tweens and fades run out
    const std::uint64_t before = plumvale::bench::Allocations();
    for (auto _ : state) engine.Tick(kFrame);
    const std::uint64_t after = plumvale::bench::Allocations();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(state.iterations()));
    state.counters["objects"] = benchmark::Counter(static_cast<double>(ObjectCount(engine)));
}

void BM_IdleLobbyFrame(benchmark::State& state) {
    auto engine = FreshEngine();
    // The lobby as the client program makes it: its template with the hub and panels, for a
    // player past the tutorial whose stamina is full (nothing left to ask the server).
    plumvale::InstallLobbyScene();
    plumvale::UserDataManager& user = plumvale::UserDataManager::Instance();
    user.tutorial = true;
    if (!LoadScene(*engine, "Scenes/Lobby.scene")) {
        state.SkipWithError("the lobby scene did not load");
        return;
    }
    TimeIdleFrames(state, *engine);
}
BENCHMARK(BM_IdleLobbyFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleBattlePreparationFrame(benchmark::State& state) {
    auto engine = FreshEngine();
    const std::vector<std::string> party{"hero_bramble", "hero_cinder"};
    plumvale::UserDataManager& user = plumvale::UserDataManager::Instance();
    for (const std::string& id : party) user.characters.push_back(std::make_shared<plumvale::CharacterSettingData>(id));
    const bool loaded = LoadScene(*engine, "Scenes/InGame.scene");
    auto stage = AddressablesManager::Instance()->LoadAsset<plumvale::StageData>("GameDatas/Stages/Stage_1001.asset");
    auto* flow = engine->FindObjectOfType<plumvale::InGameFlowManager>();
    if (!loaded || stage == nullptr || flow == nullptr) {
        state.SkipWithError("the battle scene or the stage did not load");
        return;
    }
    flow->SetLoadedStageDatas("bench", party, stage->info, 0, 0, 10);
    const bool preparing = StepUntil(
        *engine,
        [&] {
            // The stage's pre-round script waits for the player at each line.
            if (engine::StoryEngine::IsWaitingForInput()) engine::StoryEngine::Continue();
            auto* shop = engine->FindObjectOfType<plumvale::PanelCharacterBuy>();
            return flow->curGameState() == plumvale::eGameState::PrePareRound && shop != nullptr &&
                   shop->NodeRects[0].Get() != nullptr && !shop->NodeRects[0]->IsEmpty();
        },
        1200);
    if (!preparing) {
        state.SkipWithError("the round preparation did not begin");
        return;
    }
    TimeIdleFrames(state, *engine);
}
BENCHMARK(BM_IdleBattlePreparationFrame)->Unit(benchmark::kMicrosecond);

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
