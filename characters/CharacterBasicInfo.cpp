// The management screen's header and the representative character request.
#include "characters/CharacterBasicInfo.h"

#include <utility>

#include "assets/AddressablesManager.h"
#include "characters/CharacterGrowthTab.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "ui/MessageBox.h"

namespace plumvale {
namespace {

// Fills the character header, keeps its level and power texts current and requests a change of
// representative. Set stores the record and its id, passes the stats to the detail popup and draws
// everything; the other methods work on what it stored, so it must come first. After a growth,
// RefreshInfos updates only the parts that growth changes. The representative button sends the
// stored id and, on success, updates the player's data before the header.
void LoadIcon(const std::string& address, engine::Image* image) {
    if (image != nullptr) AddressablesManager::Instance()->LoadAsset_Image(address, *image, true);
}

}  // namespace

// Returns the kept popup, or searches the scene and keeps the result. It can return null, so
// callers test it, and the search is repeated on the next call.
Popup_CharacterStatDetail* CharacterBasicInfo::Detail() {
    if (Popup_CharacterStatDetail* kept = popupDetail.Get()) return kept;
    popupDetail = engine::Engine::Current().FindObjectOfType<Popup_CharacterStatDetail>(true);
    return popupDetail.Get();
}

// Uses no member state, so other screens can pass their own widgets, any of which may be null.
// Name and costume are written before the info check and so appear even without an info row; the
// remaining widgets then keep their earlier content.
void CharacterBasicInfo::FillIdentity(const CharacterSettingData& character, engine::Text* name, engine::Text* costume,
                                      engine::Image* jobIcon, engine::Text* job, engine::Image* tribeIcon,
                                      engine::Text* tribe, SpineUI* figure) {
    const CharacterDatas::CharacterInfo* info = character.infodata();
    if (name != nullptr) name->text = CharacterGrowthTab::Tr("CharacterName/" + character.id);
    if (costume != nullptr) costume->text = character.Get_CostumeName();
    if (info == nullptr) return;
    LoadIcon(info->Get_JobIconPath(false), jobIcon);
    LoadIcon(info->Get_TribeIconPath(false), tribeIcon);
    if (job != nullptr) job->text = info->Get_JobName();
    if (tribe != nullptr) tribe->text = info->Get_TribeName();
    if (figure != nullptr) figure->Set(info->Get_PathSpine(), 1, character.Get_CostumeSkinname());
}

void CharacterBasicInfo::Set(std::shared_ptr<CharacterSettingData> character) {
    if (character == nullptr) return;
    // The popup gets its stats here, before it is opened, because OnClickDetailStat only opens it.
    // This also has to come before the record is moved into curdata, which leaves the parameter
    // empty.
    if (Popup_CharacterStatDetail* detail = Detail()) detail->SetStat(*character);
    curdata = std::move(character);
    curID = curdata->id;
    FillIdentity(*curdata, txt_name.Get(), txt_costume.Get(), img_jobicon.Get(), txt_job.Get(), img_tribeicon.Get(),
                 txt_tribe.Get(), sg_character.Get());
    ShowLevels();
    const CharacterDatas::CharacterInfo* info = curdata->infodata();
    const std::string grade = info != nullptr ? info->Get_GradeName() : std::string();
    for (const auto& text : txts_grade) {
        if (engine::Text* t = text.Get()) t->text = grade;
    }
    // Compared by id, so the button and mark start in the right state for each character set.
    ShowRepresentative(UserDataManager::Instance().represent_character.ValueOrEmpty() == curID);
}

void CharacterBasicInfo::ShowLevels() {
    if (curdata == nullptr) return;
    if (engine::Text* t = txt_affinity.Get()) {
        // The stored affinity level starts at 0 and is shown one higher, so a stored 0 reads as 1.
        t->text =
            engine::Format(CharacterGrowthTab::Tr("UI_Lobby/Level_CharacterManagement"), curdata->affinity_level + 1);
    }
    if (engine::Text* t = txt_overall.Get()) t->text = engine::NumberFormat::Format(curdata->overall, "N0");
}

void CharacterBasicInfo::RefreshInfos() {
    if (curdata == nullptr) return;
    if (Popup_CharacterStatDetail* detail = Detail()) detail->SetStat(*curdata);
    // Must come before ShowLevels, which prints the stored combat power and does not compute it.
    curdata->ReCalcOverall();
    ShowLevels();
}

// The button is disabled for the current representative, so it cannot be chosen again.
void CharacterBasicInfo::ShowRepresentative(bool isRepresentative) {
    if (ButtonDirecting* button = btn_select.Get()) button->SetInteractable(!isRepresentative);
    if (engine::GameObject* mark = image_select.Get()) mark->SetActive(isRepresentative);
}

void CharacterBasicInfo::OnClickRepresentButton() {
    if (curID.empty()) return;
    pt::PtString request;
    request.set_value(curID);
    engine::Ref<CharacterBasicInfo> self(this);
    // The id is copied because the header may show another character by the time the reply
    // arrives.
    const std::string id = curID;
    RestAPIRequest::Instance()->Req_ChangeRepresentCharacter(request, [self, id](const pt::PtResponse& reply) {
        if (reply.code() != pt::SUCCEED) return;
        // The player's data takes the new id even if the header is gone or has moved on; only the
        // button and mark depend on the same character still being shown.
        UserDataManager::Instance().represent_character.value(id);
        CharacterBasicInfo* header = self.Get();
        if (header != nullptr && header->curID == id) header->ShowRepresentative(true);
        MessageBox::MessageData data;
        data.type = eMessageBoxType::Confirm;
        data.title = CharacterGrowthTab::Tr("MessageBox/TitleSuccessChanageRepresentCharacter");
        data.msg = CharacterGrowthTab::Tr("MessageBox/DescSuccessChanageRepresentCharacter");
        data.confirm_name = CharacterGrowthTab::Tr("SystemText/MsgBox_Confirm");
        MessageBox::Instance()->AddMessage(std::move(data));
    });
}

void CharacterBasicInfo::OnClickDetailStat() {
    if (Popup_CharacterStatDetail* detail = Detail()) detail->Open();
}

// Redirects the widget references to the clone's own objects. The record and its id are not scene
// references and need no remapping.
void CharacterBasicInfo::OnCloned(const engine::CloneMap& map) {
    btn_select = map.Remap(btn_select);
    image_select = map.Remap(image_select);
    txt_name = map.Remap(txt_name);
    txt_costume = map.Remap(txt_costume);
    txt_affinity = map.Remap(txt_affinity);
    txt_overall = map.Remap(txt_overall);
    txt_job = map.Remap(txt_job);
    txt_tribe = map.Remap(txt_tribe);
    for (auto& text : txts_grade) text = map.Remap(text);
    img_jobicon = map.Remap(img_jobicon);
    img_tribeicon = map.Remap(img_tribeicon);
    sg_character = map.Remap(sg_character);
    tf_spinepos = map.Remap(tf_spinepos);
    popupDetail = map.Remap(popupDetail);
}

}  // namespace plumvale
