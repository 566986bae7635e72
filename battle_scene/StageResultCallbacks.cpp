// The stage result strategy: completion report, reply applied, victory panel, lobby set-up.
#include "battle_scene/StageResultCallbacks.h"

#include <string>
#include <utility>

#include "battle_scene/BattleResultHooks.h"
#include "battle_scene/PanelVictory.h"
#include "battle_scene/SceneLoadScreen.h"
#include "core/LocalSaveDataManager.h"
#include "core/PrintLog.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/PlatformSdk.h"
#include "engine/text/Localization.h"
#include "gamedata/definitions/GoodsData.h"
#include "gamedata/tables/GameDataManager.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "protocol/ResultCode.h"
#include "ui/MessageBox.h"

namespace plumvale {
namespace {

// Handles what follows a won stage: the completion report goes out, a good reply updates the
// player's data, and the victory panel opens. Control runs from SendComplete through
// OnCompleteReply to ApplyComplete, with the expired-token branch leading back to SendComplete.
// The methods share `settingInfo`, which supplies the token, stage, type and difficulty. Network
// callbacks capture `this` together with a shared pointer to the same object, so it outlives the
// request. Story notices are queued while progress is updated and shown later, when
// OpenStoryAlarmMsgBox is called.
pt::PtStageType TypeOf(const StageSettingInfo& info) { return static_cast<pt::PtStageType>(info.stageType); }
VillageDifficulty DiffOf(const StageSettingInfo& info) { return static_cast<VillageDifficulty>(info.stageDiff); }

std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

// Replaces "{0}", "{1}", ... in `format` by the arguments in order.
std::string Format(std::string format, std::initializer_list<std::string> args) {
    int index = 0;
    for (const std::string& arg : args) {
        const std::string key = "{" + std::to_string(index++) + "}";
        // The search resumes behind the inserted text, so an argument that contains its own
        // placeholder cannot make this loop endless.
        for (std::size_t at = format.find(key); at != std::string::npos; at = format.find(key, at + arg.size())) {
            format.replace(at, key.size(), arg);
        }
    }
    return format;
}

enum class NoticeKind { Adventure, Theme };

// Looks the stage up by its id written as a string; a stage without an episode row shows no box.
// Adventure titles carry chapter and episode, theme titles the translated theatre name.
void ShowStoryNotice(std::int32_t stageId, NoticeKind kind) {
    const SD_StoryModeInfo::RowData* row = GameDataManager::Instance()->Get_IsEpisodeStage(std::to_string(stageId));
    if (row == nullptr) return;
    MessageBox::MessageData data;
    data.type = eMessageBoxType::Confirm;
    data.type_msg = eMessageBox::Thumbnail;
    data.key_thumbnail = row->Thumbnail();
    data.title = Tr("UI_Lobby/StoryOpenedTitle");
    data.confirm_name = Tr("SystemText/MsgBox_Confirm");
    if (kind == NoticeKind::Adventure) {
        data.msg =
            Format("[{0}-{1}] {2}", {std::to_string(row->Chapter()), std::to_string(row->Episode()), Tr(row->Title())});
    } else {
        data.msg = Format("[{0}] {1}", {Tr("UI_Lobby/ThemaTheater"), Tr(row->Title())});
    }
    MessageBox::Instance()->AddMessage(std::move(data));
}

}  // namespace

void StageResultCallbacks::OnGameComplete(PlayVictory playVictory) { SendComplete(std::move(playVictory)); }

void StageResultCallbacks::SendComplete(PlayVictory playVictory) {
    // A copy is kept before the parameter is moved into the reply handler below, so RetryComplete
    // can send the same report with the same victory callback.
    pendingVictory_ = playVictory;
    pt::PtString request;
    request.set_value(settingInfo.stageToken);
    // Holds the object until the reply handler is destroyed; the raw `this` in the capture would
    // not do that. It works because the object is owned by a shared pointer; otherwise lock()
    // returns null and holds nothing.
    std::shared_ptr<InGameResultCallbacks> keep = weak_from_this().lock();
    RestAPIRequest::Instance()->Req_StageComplete(
        request,
        [this, keep, playVictory = std::move(playVictory)](const pt::PtStageClearRewards& reply) {
            OnCompleteReply(playVictory, reply);
        },
        true, false);
}

void StageResultCallbacks::RetryComplete() { SendComplete(pendingVictory_); }

// Success ends in ApplyComplete. Every other code is logged first and then sorted into renewing
// the token, quitting or going back to the lobby; none of these branches touches stamina, rewards
// or progress.
void StageResultCallbacks::OnCompleteReply(const PlayVictory& playVictory, const pt::PtStageClearRewards& reply) {
    const int code = reply.code();
    if (code == pt::SUCCEED) {
        ApplyComplete(playVictory, reply);
        return;
    }
    PrintLog::LogError("[StageResultCallbacks] stage complete : " + ResultCodeName(code));
    std::shared_ptr<InGameResultCallbacks> keep = weak_from_this().lock();
    switch (code) {
        case pt::TokenExpired: {
            // The expired token is renewed once and the report sent again, so the win is not lost.
            const auto& account = engine::PlatformSdk::Account();
            std::string id = account.UserId();
            std::string token = account.AccessToken();
            // Renewal needs both a user id and an access token. If either is empty, or one renewal
            // has already been tried, control falls through to the retry alert, which keeps an
            // expiring token from causing an endless loop.
            if (!resentAfterReauth_ && !id.empty() && !token.empty()) {
                // Set before the request goes out, so a second TokenExpired after the resend finds
                // it true and takes the alert path.
                resentAfterReauth_ = true;
                RestAPIRequest::Instance()->Req_Authorization(id, token, [this, keep](const pt::PtStringResp& result) {
                    if (result.code() == pt::SUCCEED) RetryComplete();
                });
                return;
            }
            RestAPIRequest::Instance()->RetryAlert(code, RetryAction::Of(this, &StageResultCallbacks::RetryComplete));
            return;
        }
        case pt::ConnDisconnected:
        case pt::ConnDuplicated:
            // The answer is ignored: whichever button closes the box, the application quits.
            MessageBox::Instance()->AddSystemMessage(static_cast<pt::PtResultCode>(code),
                                                     [](bool) { engine::Application::Quit(); });
            return;
        default:
            MessageBox::Instance()->AddSystemMessage(static_cast<pt::PtResultCode>(code),
                                                     [this, keep](bool) { LoadLobby(); });
            return;
    }
}

// The order matters: stamina is charged before OpenVictoryPanel compares what is left with the
// cost. With 10 stamina and a cost of 6, 4 remain and retry is refused; charging afterwards would
// wrongly offer it.
void StageResultCallbacks::ApplyComplete(const PlayVictory& playVictory, const pt::PtStageClearRewards& reply) {
    UserDataManager& user = UserDataManager::Instance();
    user.cur_staminapoint.value(user.cur_staminapoint.value() - settingInfo.stageInfo.requiresp);
    AddRewardData(reply);
    UpdateUserStageDatas();
    OpenVictoryPanel(playVictory, reply);
}

void StageResultCallbacks::AddRewardData(const pt::PtStageClearRewards& rewards) {
    UserDataManager& user = UserDataManager::Instance();
    // The first-clear reward is a message field that may be absent, so its presence is tested; the
    // normal reward is added without a test.
    if (rewards.has_firstclearreward()) user.Add_Rewards(GoodsInfo::GoodsData(rewards.firstclearreward()), 1);
    user.Add_Rewards(GoodsInfo::GoodsData(rewards.reward()), 1);
}

// Picks the progress field by stage type and difficulty, then raises it if this stage's id is
// higher. Progress is compared by id: with 12 stored, clearing 13 stores 13 and queues a notice,
// while clearing 13 again or an earlier stage changes nothing here.
void StageResultCallbacks::UpdateUserStageDatas() {
    UserDataManager& user = UserDataManager::Instance();
    const std::int32_t id = settingInfo.stageInfo.id;
    std::int32_t* field = nullptr;
    NoticeKind kind = NoticeKind::Adventure;
    const bool normal = DiffOf(settingInfo) == VillageDifficulty::Normal;
    const bool hard = DiffOf(settingInfo) == VillageDifficulty::Hard;
    if (TypeOf(settingInfo) == pt::Adv) {
        // Stored ahead of the progress check, so replaying an old stage also makes it the last one
        // played.
        LocalSaveDataManager::Instance().Set_LastStageId(id);
        field = normal ? &user.normalStageId : hard ? &user.hardStageId : nullptr;
    } else if (TypeOf(settingInfo) == pt::Theme) {
        user.Save_LastThemeStageID(id);
        field = normal ? &user.themeNormalStageId : hard ? &user.themeHardStageId : nullptr;
        kind = NoticeKind::Theme;
    }
    // The field stays null for other stage types and for a difficulty that is neither Normal nor
    // Hard; those leave without progress or notice.
    if (field == nullptr || *field >= id) return;
    *field = id;
    // The id and kind are captured by value, because the notice runs after this method has
    // returned.
    callback_userdata_updated.push_back([id, kind] { ShowStoryNotice(id, kind); });
}

void StageResultCallbacks::OpenVictoryPanel(const PlayVictory& playVictory, const pt::PtStageClearRewards& rewards) {
    const bool canRetry = UserDataManager::Instance().cur_staminapoint.value() >= settingInfo.stageInfo.requiresp;
    std::shared_ptr<InGameResultCallbacks> keep = weak_from_this().lock();
    // Captures copies of the reply and the retry flag, since `playVictory` may run this after the
    // reply is gone. The panel is looked up when the lambda runs, not now; if none is found, an
    // error is logged and nothing opens.
    auto open = [keep, rewards, canRetry] {
        if (PanelVictory* panel = PanelVictory::FindInScene()) {
            panel->Open(rewards, canRetry);
        } else {
            PrintLog::LogError("[StageResultCallbacks] no PanelReward in the scene");
        }
    };
    // An empty callback means there is nothing to play first, so the panel opens at once.
    if (playVictory) {
        playVictory(open);
    } else {
        open();
    }
}

void StageResultCallbacks::OpenLobbyUIDepths() {
    ILobbyDepths& lobby = BattleResultHooks::LobbyDepths();
    if (TypeOf(settingInfo) == pt::Theme) {
        lobby.OpenDungeon();
        lobby.SetThemeTheater(true);
        lobby.SetStageSelection(TypeOf(settingInfo));
    } else if (TypeOf(settingInfo) == pt::Adv) {
        lobby.SetStageSelection(TypeOf(settingInfo));
    }
}

void StageResultCallbacks::OpenStoryAlarmMsgBox() {
    // The list is moved out before it runs, so a notice that queued another one would not disturb
    // this loop, and a second call does not repeat what was shown.
    std::vector<Action> notices = std::move(callback_userdata_updated);
    // A moved-from vector is only promised to be in a valid state; clearing makes it certainly
    // empty.
    callback_userdata_updated.clear();
    for (const Action& notice : notices) notice();
}

void StageResultCallbacks::RetryStage() {
    pt::PtStage request;
    request.set_stagetype(TypeOf(settingInfo));
    request.set_id(settingInfo.stageInfo.id);
    std::shared_ptr<InGameResultCallbacks> keep = weak_from_this().lock();
    RestAPIRequest::Instance()->Req_StageStart(
        request,
        [this, keep](const pt::PtStringResp& reply) {
            SceneLoadScreen::FindOrCreate().LoadInGame(settingInfo.userPartySetting, settingInfo.stageInfo,
                                                       TypeOf(settingInfo), DiffOf(settingInfo), settingInfo.StartCost,
                                                       reply.value());
        },
        true, true);
}

// Works with the stage's position inside its village, not with its id. In a village of 10 stages,
// index 3 leads to index 4, while index 9 moves to the next village and index 0.
void StageResultCallbacks::SetNextStage() {
    ILobbyDepths& lobby = BattleResultHooks::LobbyDepths();
    const GameDataManager& data = *GameDataManager::Instance();
    const pt::PtStageType type = TypeOf(settingInfo);
    if (type == pt::Theme) {
        lobby.OpenDungeon();
        lobby.SetThemeTheater(true);
    }
    int index = data.Get_StageIndex(settingInfo.stageInfo.id, DiffOf(settingInfo));
    lobby.SetStageSelection(type);
    const SD_VillageInfo::RowData* village =
        data.Get_VillageInfoByStageId(settingInfo.stageInfo.id, DiffOf(settingInfo));
    // Stays 0 when no village is found; index + 1 is then never equal to it, so the plain step
    // forward is taken.
    std::size_t count = 0;
    if (village != nullptr) {
        count = DiffOf(settingInfo) == VillageDifficulty::Hard ? village->HardStage().size()
                                                               : village->NormalStage().size();
    }
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned
    // number. A negative index takes the other branch, where -1 becomes 0.
    if (index >= 0 && static_cast<std::size_t>(index) + 1 == count) {
        if (lobby.CurrentVillageNumber() >= data.Get_VillageCount(type)) return;
        // The village changes before the stage is selected, because index 0 is meant for the new
        // village.
        lobby.NextVillage();
        index = 0;
    } else {
        index += 1;
    }
    lobby.ChangeStageByIndex(index);
}

}  // namespace plumvale
