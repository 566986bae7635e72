// The stage party popup and the battle start.
#include "lobby/UIPopup_StagePartySetting.h"

#include <utility>

#include "battle_scene/BattleResultHooks.h"
#include "battle_scene/SceneLoadScreen.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/text/Localization.h"
#include "lobby/IMazePanel.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "ui/BGMManager.h"
#include "ui/MessageBox.h"

namespace plumvale {
namespace {

// Takes the popup from party choice to battle loading. Both `Set` overloads copy the stage, hand
// that copy to the formation and open the popup; `BattleStart` reads the selected ids, and
// `LoadInGame` sends a start request whose reply brings `HandOver` the token. The `maze` flag
// picks the path: which request is sent, which loader call is made and whether `Close` runs
// `onClose`. A battle start does not go through `Close`, so `onClose` does not run for it.
std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

void Confirm(std::string_view title, std::string_view text, std::function<void(bool)> onResult) {
    MessageBox::MessageData message;
    message.type = eMessageBoxType::Confirm;
    message.title = Tr(title);
    message.msg = Tr(text);
    message.onResult = std::move(onResult);
    MessageBox::Instance()->AddMessage(std::move(message));
}

void CloseMazePanel() {
    if (IMazePanel* panel = engine::Engine::Current().FindObjectOfType<IMazePanel>(true)) {
        panel->Close();
        return;
    }
    PrintLog::Log("[Lobby] UIPanel_Maze.Close: no maze panel in the scene");
}

}  // namespace

void UIPopup_StagePartySetting::Set(const StageDatas::StageInfo& info, pt::PtStageType stageType,
                                    VillageDifficulty difficulty, Callback closed) {
    maze = false;
    data = info;
    type = stageType;
    diff = difficulty;
    onClose = std::move(closed);
    // The formation is given the address of the member, not of the caller's `info`, so `data` must
    // be filled first.
    if (PartySettingManager* formation = partySettingMng.Get()) formation->Set(0, &data, false);
    Open();
}

void UIPopup_StagePartySetting::Set(const StageDatas::StageInfo& info) {
    data = info;
    // `type` and `diff` keep the values of an earlier village stage here, which is why `HandOver`
    // tests `maze` before it uses them.
    maze = true;
    if (PartySettingManager* formation = partySettingMng.Get()) formation->Set(0, &data, true);
    Open();
}

void UIPopup_StagePartySetting::Close() {
    if (onClose && !maze) {
        // Calls a copy, so the callback may assign a new `onClose` through `Set` without
        // destroying the function that is running.
        Callback closed = onClose;
        closed();
    }
    if (PartySettingManager* formation = partySettingMng.Get()) formation->ClearGrid();
    CanvasGroupControl::Close();
}

void UIPopup_StagePartySetting::OnButtonPreset() {
    UIPopup_PartyPresetOption* picker = popup_preset.Get();
    if (picker == nullptr) return;
    engine::Ref<PartySettingManager> formation = partySettingMng;
    picker->Set([formation](const PartyPresetItem::LineUp& ids) {
        // Without a line-up the formation gets an empty list. The lambda holds a Ref to the
        // formation instead of `this`, and checks it when the choice arrives.
        if (PartySettingManager* f = formation.Get()) f->SelectCharactersOnce(ids.value_or(std::vector<std::string>{}));
    });
}

void UIPopup_StagePartySetting::BattleStart() {
    PartySettingManager* formation = partySettingMng.Get();
    // A missing formation counts as an empty party, so both cases end in the message and no
    // request is sent.
    const std::vector<std::string> ids =
        formation != nullptr ? formation->Get_SelectedCharacterIds() : std::vector<std::string>{};
    if (ids.empty()) {
        MessageNoParty();
        return;
    }
    if (UserDataManager::Instance().tutorial) SavePartySetting(ids);
    LoadInGame(ids);
}

void UIPopup_StagePartySetting::MessageNoParty() {
    Confirm("SystemAlert/Title", "MessageBox/Desc_PartySettingNoCharacter", nullptr);
}

void UIPopup_StagePartySetting::SavePartySetting(const std::vector<std::string>& ids) {
    pt::PtSetPreset request;
    request.set_seq(0);
    for (const std::string& id : ids) request.mutable_preset()->add_lineup(id);
    // `ids` is captured by value because the reply comes after this call has returned. Any code
    // but SUCCEED leaves the local preset 0 as it was.
    RestAPIRequest::Instance()->Req_ChangePartyPreset(request, [ids](const pt::PtResponse& reply) {
        if (reply.code() == pt::SUCCEED) UserDataManager::Instance().partypreset.insert_or_assign(0, ids);
    });
}

void UIPopup_StagePartySetting::LoadInGame(const std::vector<std::string>& ids) {
    if (BGMManager* music = BGMManager::Instance()) music->Stop();
    engine::Ref<UIPopup_StagePartySetting> self(this);
    // Shared by both requests. It carries its own copy of the ids and reaches the popup through a
    // Ref, so a reply that finds no popup is dropped.
    auto handOver = [self, ids](const pt::PtStringResp& reply) {
        if (UIPopup_StagePartySetting* popup = self.Get()) popup->HandOver(ids, reply.value());
    };
    if (maze) {
        // A true result ends the start before any request; the maze panel is then closed whichever
        // answer the message gets.
        if (BattleResultHooks::MazeValidator().CheckValidate()) {
            Confirm("MessageBox/Title_MazeReset", "MessageBox/Desc_MazeReset", [](bool) { CloseMazePanel(); });
            return;
        }
        RestAPIRequest::Instance()->Req_MazeStageStart(handOver);
        return;
    }
    pt::PtStage request;
    request.set_stagetype(type);
    request.set_id(data.id);
    RestAPIRequest::Instance()->Req_StageStart(request, handOver);
}

void UIPopup_StagePartySetting::HandOver(const std::vector<std::string>& ids, const std::string& token) {
    SceneLoadScreen& loader = SceneLoadScreen::FindOrCreate();
    PartySettingManager* formation = partySettingMng.Get();
    // The ids date from the press of the start button, while the cost is read when the reply
    // arrives; it is 0 without a formation.
    const std::int32_t startCost = formation != nullptr ? formation->Cost() : 0;
    if (maze) {
        loader.LoadInGameMaze(ids, data, startCost, token);
    } else if (UserDataManager::Instance().tutorial) {
        loader.LoadInGame(ids, data, type, diff, startCost, token);
    } else {
        loader.LoadTutorial(ids, data, type, diff, startCost, token);
    }
}

void UIPopup_StagePartySetting::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    partySettingMng = map.Remap(partySettingMng);
    popup_preset = map.Remap(popup_preset);
}

}  // namespace plumvale
