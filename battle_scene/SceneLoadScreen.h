// SceneLoadScreen: the loader between the lobby and the battle scene: the loading canvas with a
// character figure, the scene load, the preload of every asset of the battle and the hand-over
// of the battle's record to the round flow.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_scene/AssetPathList.h"
#include "battle_scene/ILobbyLoader.h"
#include "battle_scene/InteractiveCanvas.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "gamedata/tables/StageInfo.h"
#include "gamedata/tables/VillageDifficulty.h"
#include "protocol/Messages.h"

namespace plumvale {

class BattleMode_CharacterGroup;

/// A component on a root object that survives scene loads, so one load carries over into the
/// next scene. One load at a time. Main thread only.
class SceneLoadScreen final : public engine::Component, public ILobbyLoader {
public:
    using Action = std::function<void()>;
    static constexpr const char* kObjectName = "SceneLoadScreen";
    static constexpr const char* kCanvasTemplate = "GUI/Prefabs/SceneLoadCanvas.prefab";
    static constexpr const char* kPieceTemplate = "Ingame_Resources/Characters/Character.prefab";
    static constexpr const char* kBattleBgm = "Ingame_Resources/Sound/BGM/BGM_WorldTree_Day.wav";
    static constexpr const char* kSimulatorMap = "Ingame_Resources/Map/WorldTree_Snow.prefab";
    static constexpr const char* kRankUpEffectPath = "Ingame_Resources/Effects/";

    /// The existing loader, else a new object "SceneLoadScreen" with one.
    static SceneLoadScreen& FindOrCreate();
    /// The scene address of a scene name ("InGame" -> "Scenes/InGame.scene").
    static std::string ScenePath(const std::string& sceneName);

    engine::Ref<InteractiveCanvas> interactiveCanvas;
    /// The canvas template's address while a load holds it; empty otherwise.
    std::string prefab_canvas;
    const std::string scenePath;
    /// Whole seconds of the canvas fade.
    std::int32_t fadeDuration = 1;

    /// Stage battle: preloads, then `SetLoadedStageDatas` with these values after the fade-out.
    void LoadInGame(std::vector<std::string> party, StageDatas::StageInfo info, pt::PtStageType type,
                    VillageDifficulty diff, std::int32_t startCost, std::string token);
    void LoadInGameMaze(std::vector<std::string> party, StageDatas::StageInfo info, std::int32_t startCost,
                        std::string token);
    void LoadTutorial(std::vector<std::string> party, StageDatas::StageInfo info, pt::PtStageType type,
                      VillageDifficulty diff, std::int32_t startCost, std::string token);
    /// The developer simulator: the living characters of both groups preloaded as enemies, then
    /// the flow's simulator entry after the fade-out.
    void LoadVisualSimul(std::shared_ptr<BattleMode_CharacterGroup> group_left,
                         std::shared_ptr<BattleMode_CharacterGroup> group_right);
    /// The lobby: `onComplete` once the scene has loaded (before the fade-out starts),
    /// `onFadeInComplete` once the canvas has faded out. Either may be empty.
    void LoadLobbyScene(Action onComplete, Action onFadeInComplete) override;

    /// Fills `set` (its two lists) with the battle's assets: the piece template and the battle
    /// music, the party, every enemy of every round, the rounds' maps, music and videos, the
    /// rank-up effects.
    static void CollectLoadList(const std::vector<std::string>& party, const StageDatas::StageInfo& info,
                                PreloadSet& set);
    /// One character's assets. A party member uses its owned record's worn costume for the
    /// spot data and effects; an enemy the basic costume.
    static void CollectCharacter(const std::string& id, bool partyMember, PreloadSet& set);
    /// Loads the canvas template (cached by the asset loader).
    bool LoadCanvasPrefabAsync();

    /// The battle load routine: canvas in, scene, the two preloads, canvas out, each step's
    /// callback in between (any may be empty).
    engine::Routine LoadInGameRoutine(std::string sceneName, PreloadSet set, Action onSceneLoaded,
                                      Action onAssetsLoaded, Action onFadedOut);
    /// Whether a load is under way.
    bool IsLoading() const { return loading_; }

protected:
    /// Registers the battle scene's components, which its scene file holds, and keeps a root
    /// loader across scene loads.
    void Awake() override;

private:
    void StartBattleLoad(std::vector<std::string> party, const StageDatas::StageInfo& info,
                         std::function<void()> onFadedOut);
    engine::Routine LoadLobbyRoutine(Action onComplete, Action onFadeInComplete);
    void MakeCanvas();
    engine::Sequence FadeInOutInteractiveCanvas(bool show);
    void ReleaseCanvas();

    bool loading_ = false;
};

}  // namespace plumvale
