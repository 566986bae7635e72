// The registrations of the lobby, the maze entrance and the tutorial strategy, with their
// headless defaults.
#include "battle_scene/BattleResultHooks.h"

#include <string>
#include <utility>

#include "battle_scene/StageResultCallbacks.h"
#include "core/PrintLog.h"
#include "engine/core/ResetHooks.h"
#include "net/RestAPIRequest.h"
#include "player/DayRule.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

// Stands in for the lobby by writing each call to the log. The village number is its only state:
// it starts at 1 and goes up by one with each `NextVillage`, so callers that read it back see
// their own steps.
class LoggedLobbyDepths final : public ILobbyDepths {
public:
    void OpenDungeon() override { Log("OpenDungeon"); }
    void SetDungeon() override { Log("SetDungeon"); }
    void OpenMaze() override { Log("OpenMaze"); }
    void SetThemeTheater(bool fromResult) override { Log(fromResult ? "SetThemeTheater true" : "SetThemeTheater"); }
    void SetStageSelection(pt::PtStageType stageType) override {
        Log("SetStageSelection " + std::to_string(static_cast<int>(stageType)));
    }
    int CurrentVillageNumber() const override { return village_; }
    void NextVillage() override {
        ++village_;
        Log("NextVillage");
    }
    void ChangeStageByIndex(int index) override { Log("ChangeStageByIndex " + std::to_string(index)); }
    void OpenCharacterList() override { Log("OpenCharacterList"); }

private:
    static void Log(const std::string& what) { PrintLog::Log("[Lobby] " + what); }
    int village_ = 1;
};

// Refills the player's maze entry when its timestamp lies on an earlier day: one chance, nothing
// consumed, no stages. Without maze data, or with a timestamp that is not from an earlier day, it
// changes nothing and answers false.
class DayRuleMazeValidator final : public IMazeValidator {
public:
    bool CheckValidate() override {
        auto maze = UserDataManager::Instance().mazedata;
        if (maze == nullptr || !DayRule::IsEarlierDay(maze->timestamp())) return false;
        maze->set_chance(1);
        maze->set_consumption(0);
        maze->clear_stage();
        return true;
    }
};

// The tutorial battle reports like a stage; it offers no retry, next stage or lobby panels.
class HeadlessTutorialResult final : public StageResultCallbacks {
public:
    using StageResultCallbacks::StageResultCallbacks;
    // These three do nothing; every other operation, the reporting of the result included, is the
    // stage strategy's own.
    void OpenLobbyUIDepths() override {}
    void RetryStage() override {}
    void SetNextStage() override {}
};

// An empty pointer or function means that the default applies. The two default objects are held by
// value, so references to them stay valid for the whole run, while a reference to a registered
// object lasts only as long as that object has an owner.
struct Registry {
    std::shared_ptr<ILobbyDepths> lobby;
    std::shared_ptr<IMazeValidator> maze;
    BattleResultHooks::StrategyFactory tutorial;
    std::function<void()> levelUp;
    std::function<void()> lobbyReturn;
    LoggedLobbyDepths defaultLobby;
    DayRuleMazeValidator defaultMaze;
};

// Created on first use, so no other static object has to exist before it. The initialiser runs
// once and registers `Reset` once with the engine's reset hooks, however often this is called.
Registry& Hooks() {
    static Registry& registry = []() -> Registry& {
        static Registry created;
        engine::ResetHooks::Register("BattleResultHooks", &BattleResultHooks::Reset);
        return created;
    }();
    return registry;
}

}  // namespace

void BattleResultHooks::SetLobbyDepths(std::shared_ptr<ILobbyDepths> lobby) { Hooks().lobby = std::move(lobby); }
void BattleResultHooks::SetMazeValidator(std::shared_ptr<IMazeValidator> validator) {
    Hooks().maze = std::move(validator);
}
void BattleResultHooks::SetTutorialStrategy(StrategyFactory factory) { Hooks().tutorial = std::move(factory); }

ILobbyDepths& BattleResultHooks::LobbyDepths() {
    return Hooks().lobby != nullptr ? *Hooks().lobby : Hooks().defaultLobby;
}

IMazeValidator& BattleResultHooks::MazeValidator() {
    return Hooks().maze != nullptr ? *Hooks().maze : Hooks().defaultMaze;
}

std::shared_ptr<InGameResultCallbacks> BattleResultHooks::MakeTutorialStrategy(
    StageSettingInfo info, InGameResultCallbacks::LoadLobbyFn loadLobby) {
    // Both branches move the arguments, but only one of them runs, so neither sees emptied values.
    if (Hooks().tutorial) return Hooks().tutorial(std::move(info), std::move(loadLobby));
    return std::make_shared<HeadlessTutorialResult>(std::move(info), std::move(loadLobby));
}

void BattleResultHooks::SetLevelUpCheck(std::function<void()> check) { Hooks().levelUp = std::move(check); }

// A registered check replaces the default request entirely; the two never run together.
void BattleResultHooks::RunLevelUpCheck() {
    if (Hooks().levelUp) {
        Hooks().levelUp();
        return;
    }
    // 1 | 4 is 5, the mask of parts to ask for. The player's data changes only when the callback
    // receives the reply, not when this method returns.
    constexpr std::int32_t kInfoAndStamina = 1 | 4;
    RestAPIRequest::Instance()->Req_UserInfo(
        kInfoAndStamina, [](const pt::PtUserResp& reply) { UserDataManager::Instance().Set_UserData(reply); });
}

void BattleResultHooks::SetLobbyReturn(std::function<void()> onReturn) { Hooks().lobbyReturn = std::move(onReturn); }

void BattleResultHooks::RunLobbyReturn() {
    if (Hooks().lobbyReturn) Hooks().lobbyReturn();
}

// Clears every registration but keeps the registry itself. The logged lobby is assigned a fresh
// value in place, which sets its village number back to 1 without invalidating references to it.
// The default maze check has no state to reset.
void BattleResultHooks::Reset() {
    Hooks().levelUp = nullptr;
    Hooks().lobbyReturn = nullptr;
    Hooks().lobby.reset();
    Hooks().maze.reset();
    Hooks().tutorial = nullptr;
    Hooks().defaultLobby = LoggedLobbyDepths();
}

}  // namespace plumvale
