// The maze floor's result strategy.
#include "battle_scene/MazeResultCallbacks.h"

#include <utility>

#include "battle_scene/BattleResultHooks.h"
#include "battle_scene/PanelVictory.h"
#include "battle_scene/SceneLoadScreen.h"
#include "core/PrintLog.h"
#include "engine/text/Localization.h"
#include "gamedata/definitions/GoodsData.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "ui/MessageBox.h"

namespace plumvale {

// Settles a won maze floor between the server, the player's data and the victory panel.
// OnGameComplete either queues the reset box or sends the clear report; a successful reply credits
// the rewards, replaces the locally stored floor and then opens the panel, after the victory
// sequence if one was given. The stored floor links the steps: it decides whether the special
// reward counts, and later whether the lobby opens the maze panel. Callbacks carry a shared
// pointer to this object, so it outlives the round flow's own reference while a reply is pending.
void MazeResultCallbacks::OnGameComplete(PlayVictory playVictory) {
    // Kept in a member because the reply arrives after this call returns. A retry passes a copy
    // back in by value, so the move here cannot empty its own source.
    pendingVictory_ = std::move(playVictory);
    if (BattleResultHooks::MazeValidator().CheckValidate()) {
        MessageBox::MessageData data;
        data.type = eMessageBoxType::Confirm;
        data.title = engine::Localization::GetTranslation("MessageBox/Title_MazeReset");
        data.msg = engine::Localization::GetTranslation("MessageBox/Desc_MazeReset");
        std::shared_ptr<InGameResultCallbacks> keep = weak_from_this().lock();
        data.onResult = [this, keep](bool) { LoadLobby(); };
        MessageBox::Instance()->AddMessage(std::move(data));
        return;
    }
    SendClear();
}

void MazeResultCallbacks::SendClear() {
    pt::PtString request;
    request.set_value(settingInfo.stageToken);
    std::shared_ptr<InGameResultCallbacks> keep = weak_from_this().lock();
    RestAPIRequest::Instance()->Req_MazeStageClear(
        request,
        [this, keep](const pt::PtMazeResult& res) {
            if (res.code() == pt::SUCCEED) {
                ResualtMazeStageClearSucceed(res, pendingVictory_);
                return;
            }
            // The retry goes through OnGameComplete rather than SendClear, so the day is validated
            // again before a second report.
            RestAPIRequest::Instance()->RetryAlert(res.code(),
                                                   RetryAction(this, "MazeResultCallbacks::OnGameComplete",
                                                               [this, keep] { OnGameComplete(pendingVictory_); }));
        },
        true, false);
}

// The special flag belongs to the floor just won, so it must be read before the reply's stage
// overwrites the local one further down.
void MazeResultCallbacks::ResualtMazeStageClearSucceed(const pt::PtMazeResult& res, const PlayVictory& playVictory) {
    UserDataManager& user = UserDataManager::Instance();
    std::shared_ptr<pt::PtMazeMeta> maze = user.mazedata;
    bool special = false;
    if (maze == nullptr || !maze->has_stage()) {
        PrintLog::LogWarning("[MazeResultCallbacks] no local maze floor; the floor counts as ordinary");
    } else {
        special = maze->stage().isspecial();
    }
    // The panel lists exactly what was credited: an ordinary floor's `special` stays out.
    pt::PtMazeResult shown = res;
    user.Add_Rewards(GoodsInfo::GoodsData(res.reward()), 1);
    if (special) {
        user.Add_Rewards(GoodsInfo::GoodsData(res.special()), 1);
    } else {
        shown.clear_special();
    }
    if (maze == nullptr) {
        maze = std::make_shared<pt::PtMazeMeta>();
        user.mazedata = maze;
    }
    if (res.has_stage()) {
        *maze->mutable_stage() = res.stage();
    } else {
        // A reply without a stage ends the run: has_stage() turns false, and OpenLobbyUIDepths
        // then stops at the dungeon panel.
        maze->clear_stage();
    }
    std::shared_ptr<InGameResultCallbacks> keep = weak_from_this().lock();
    // Holds its own copy of the result, since the victory sequence may call it after this method
    // and the reply are gone.
    auto open = [keep, shown] {
        if (PanelVictory* panel = PanelVictory::FindInScene()) {
            panel->Open(shown, false);
        } else {
            PrintLog::LogError("[MazeResultCallbacks] no PanelReward in the scene");
        }
    };
    if (playVictory) {
        playVictory(open);
    } else {
        open();
    }
}

void MazeResultCallbacks::OpenLobbyUIDepths() {
    ILobbyDepths& lobby = BattleResultHooks::LobbyDepths();
    lobby.OpenDungeon();
    lobby.SetDungeon();
    auto maze = UserDataManager::Instance().mazedata;
    if (maze != nullptr && maze->has_stage()) lobby.OpenMaze();
}

void MazeResultCallbacks::RetryStage() {
    std::shared_ptr<InGameResultCallbacks> keep = weak_from_this().lock();
    RestAPIRequest::Instance()->Req_MazeStageStart(
        [this, keep](const pt::PtStringResp& reply) {
            SceneLoadScreen::FindOrCreate().LoadInGameMaze(settingInfo.userPartySetting, settingInfo.stageInfo,
                                                           settingInfo.StartCost, reply.value());
        },
        true, true);
}

void MazeResultCallbacks::SetNextStage() { PrintLog::LogError("[MazeResultCallbacks] a maze floor has no next stage"); }

}  // namespace plumvale
