// The lobby's side of the battle's return: the map calls of the result strategies and the clearing
// of the lobby's start-up check.
#include <memory>
#include <string>

#include "battle_scene/BattleResultHooks.h"
#include "characters/UIPanel_CharacterList.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyHooks.h"
#include "lobby/MazeEnterance.h"
#include "lobby/UIPanel_StageSelection.h"

namespace plumvale {
namespace {

/// Finds the stage map of the loaded lobby at each call, so it holds nothing across scenes. The
/// dungeon, the maze and the theme theatre are not in this lobby: their calls
/// are logged.
class LobbyDepths final : public ILobbyDepths {
public:
    void OpenDungeon() override { Log("OpenDungeon"); }
    void SetDungeon() override { Log("SetDungeon"); }
    void OpenMaze() override { Log("OpenMaze"); }
    void SetThemeTheater(bool fromResult) override { Log(fromResult ? "SetThemeTheater true" : "SetThemeTheater"); }
    void OpenCharacterList() override {
        engine::Engine* engine = engine::Engine::TryCurrent();
        auto* list = engine != nullptr ? engine->FindObjectOfType<UIPanel_CharacterList>(true) : nullptr;
        if (list == nullptr) {
            PrintLog::LogWarning("[Lobby] no character list in the scene");
            return;
        }
        list->Open();
    }

    void SetStageSelection(pt::PtStageType stageType) override {
        if (UIPanel_StageSelection* map = StageMap()) map->Set(stageType, true, nullptr);
    }
    int CurrentVillageNumber() const override {
        UIPanel_StageSelection* map = StageMap();
        Village* village = map != nullptr ? map->Get_CurVillage() : nullptr;
        return village != nullptr ? village->villageNum : 0;
    }
    void NextVillage() override {
        if (UIPanel_StageSelection* map = StageMap()) map->NextVillage(1, nullptr);
    }
    void ChangeStageByIndex(int index) override {
        UIPanel_StageSelection* map = StageMap();
        if (Village* village = map != nullptr ? map->Get_CurVillage() : nullptr) village->ChangeStageByIndex(index);
    }

private:
    static UIPanel_StageSelection* StageMap() {
        engine::Engine* engine = engine::Engine::TryCurrent();
        auto* map = engine != nullptr ? engine->FindObjectOfType<UIPanel_StageSelection>(true) : nullptr;
        if (map == nullptr) PrintLog::LogWarning("[Lobby] no stage map in the scene");
        return map;
    }
    static void Log(const std::string& what) { PrintLog::Log("[Lobby] " + what + ": not in this lobby"); }
};

}  // namespace

void LobbyHooks::RegisterBattleReturn() {
    BattleResultHooks::SetLobbyDepths(std::make_shared<LobbyDepths>());
    BattleResultHooks::SetLobbyReturn([] { Lobby::NeedCheck = false; });
    MazeEnterance::RegisterMazeValidator();
}

}  // namespace plumvale
