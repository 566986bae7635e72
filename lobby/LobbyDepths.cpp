// The lobby's side of the battle's return: the map calls of the result strategies and the clearing
// of the lobby's start-up check; the lobby's jump target, the theme theatre.
#include <memory>
#include <string>
#include <string_view>

#include "battle_scene/BattleResultHooks.h"
#include "characters/UIPanel_CharacterList.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyHooks.h"
#include "lobby/MazeEnterance.h"
#include "lobby/SceneLookup.h"
#include "lobby/UIPanel_Dungeon.h"
#include "lobby/UIPanel_StageSelection.h"
#include "lobby/UIPanel_ThemeTheater.h"
#include "ui/UIJumpProc.h"

namespace plumvale {
namespace {

/// The loaded lobby's panel T, or none (logged).
template <class T>
T* LobbyPanel(const char* name) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    T* panel = engine != nullptr ? engine->FindObjectOfType<T>(true) : nullptr;
    if (panel == nullptr) PrintLog::LogWarning(std::string("[Lobby] no ") + name + " in the scene");
    return panel;
}

/// Finds the panels of the loaded lobby at each call, so it holds nothing across scenes.
class LobbyDepths final : public ILobbyDepths {
public:
    void OpenDungeon() override {
        if (auto* dungeon = LobbyPanel<UIPanel_Dungeon>("dungeon panel")) dungeon->ImmediateltyOpen();
    }
    void SetDungeon() override {
        if (auto* dungeon = LobbyPanel<UIPanel_Dungeon>("dungeon panel")) dungeon->Set();
    }
    void OpenMaze() override {
        if (auto* dungeon = LobbyPanel<UIPanel_Dungeon>("dungeon panel")) dungeon->OnClickMaze();
    }
    void SetThemeTheater(bool fromResult) override {
        if (auto* theatre = LobbyPanel<UIPanel_ThemeTheater>("theme theatre")) theatre->Set(fromResult);
    }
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
};

/// Answers the theme jump with the scene's theme theatre and passes every other jump on to the
/// targets registered before it.
class LobbyJumpTargets final : public IUIJumpTargets {
public:
    explicit LobbyJumpTargets(std::shared_ptr<IUIJumpTargets> next) : next_(std::move(next)) {}

    bool OpenShopCategory(int index) override { return next_ != nullptr && next_->OpenShopCategory(index); }
    bool OpenGachaDefault() override { return next_ != nullptr && next_->OpenGachaDefault(); }
    int GachaPageCount(std::string_view category) override {
        return next_ != nullptr ? next_->GachaPageCount(category) : -1;
    }
    bool OpenGacha(std::string_view category, int index) override {
        return next_ != nullptr && next_->OpenGacha(category, index);
    }
    bool OpenTheme() override {
        UIPanel_ThemeTheater* theatre = lobby::FindInScene(theatre_);
        if (theatre == nullptr) return next_ != nullptr && next_->OpenTheme();
        theatre->Set(false);
        return true;
    }

private:
    std::shared_ptr<IUIJumpTargets> next_;
    engine::Ref<UIPanel_ThemeTheater> theatre_;
};

/// Registered once while it is held: the targets registered after it (the shop's) wrap it.
void RegisterJumpTargets() {
    static std::weak_ptr<LobbyJumpTargets> registered;
    if (!registered.expired()) return;
    auto targets = std::make_shared<LobbyJumpTargets>(UIJumpProc::RegisteredTargets());
    registered = targets;
    UIJumpProc::SetTargets(std::move(targets));
}

}  // namespace

void LobbyHooks::RegisterBattleReturn() {
    BattleResultHooks::SetLobbyDepths(std::make_shared<LobbyDepths>());
    BattleResultHooks::SetLobbyReturn([] { Lobby::NeedCheck = false; });
    RegisterJumpTargets();
    MazeEnterance::RegisterMazeValidator();
}

}  // namespace plumvale
