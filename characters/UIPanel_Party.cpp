// The party panel: preset tabs, saving and renaming presets.
#include "characters/UIPanel_Party.h"

#include <utility>

#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "ui/MessageBox.h"

namespace plumvale {
namespace {

// Edits numbered party presets on top of a formation. Choosing a tab sets curpreset and loads that
// preset into the formation; saving and renaming both read the selected ids back from it and go
// through SendPreset. The player's preset maps are written only in the reply handler, and Open
// fills the tab labels from them. Preset numbers count from 1 throughout, and curpreset decides
// which preset a save or rename goes to.
std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

void SavedMessage(const char* text) {
    MessageBox::MessageData data;
    data.type = eMessageBoxType::Confirm;
    data.title = Tr("MessageBox/Title_SuccessSavePreset");
    data.msg = Tr(text);
    data.confirm_name = Tr("UI_Lobby/Confirm");
    MessageBox::Instance()->AddMessage(std::move(data));
}

}  // namespace

std::string UIPanel_Party::DefaultLabel(int index) { return engine::Format(Tr("UI_Lobby/PartyPreset"), index); }

engine::Text* UIPanel_Party::TabLabel(int index) const {
    // Tabs count from 1 and the vector from 0, so index 3 reads partyLabels[2]. Callers must
    // handle null for a number without a label.
    if (index < 1 || index > static_cast<int>(partyLabels.size())) return nullptr;
    return partyLabels[static_cast<std::size_t>(index - 1)].Get();
}

void UIPanel_Party::Open() {
    UIPanel::Open();
    if (engine::Toggle* tab = toggle.Get()) tab->SetIsOn(true);
    if (PartySettingManager* formation = partySettingMng.Get()) formation->Set(1, nullptr, false);
    UserDataManager& user = UserDataManager::Instance();
    for (int k = 1; k <= kPresetCount; ++k) {
        engine::Text* label = TabLabel(k);
        if (label == nullptr) continue;
        auto stored = user.partypresetlabel.find(k);
        if (stored != user.partypresetlabel.end()) label->text = stored->second;
        // Covers both a preset with no stored label and one stored as empty; text already on a tab
        // stays when nothing is stored for it.
        if (label->text.empty()) label->text = DefaultLabel(k);
    }
    // Read after the loop, so the heading also gets the default text when preset 1 has no label.
    engine::Text* first = TabLabel(1);
    if (engine::Text* shown = curLabel.Get(); shown != nullptr && first != nullptr) shown->text = first->text;
}

void UIPanel_Party::Close() {
    if (PartySettingManager* formation = partySettingMng.Get()) formation->ClearGrid();
    UIPanel::Close();
}

void UIPanel_Party::OnClick_PresetIndex(std::int32_t index) {
    if (index < 1 || index > kPresetCount) {
        PrintLog::LogError("[UIPanel_Party] no preset tab " + std::to_string(index));
        return;
    }
    // Set before the formation loads, and kept even if there is no formation; later saves and
    // renames use this number.
    curpreset = index;
    engine::Text* label = TabLabel(index);
    if (engine::Text* shown = curLabel.Get(); shown != nullptr && label != nullptr) shown->text = label->text;
    if (PartySettingManager* formation = partySettingMng.Get()) formation->SetPreset(index);
}

void UIPanel_Party::OnClickSettingComplete() {
    PartySettingManager* formation = partySettingMng.Get();
    if (formation == nullptr) return;
    presetList = formation->Get_SelectedCharacterIds();
    // An empty party is not sent from here, whereas a rename sends its line-up even when empty.
    if (presetList.empty()) return;
    engine::Text* shown = curLabel.Get();
    SendPreset(curpreset, shown != nullptr ? shown->text : std::string(), presetList, false);
}

void UIPanel_Party::OnClickEditPartyLabel() {
    MessageBox::MessageData data;
    data.type = eMessageBoxType::YesNo;
    data.type_msg = eMessageBox::InputField;
    data.title = Tr("MessageBox/Title_PartyLabelEdit");
    data.msg = Tr("MessageBox/Desc_PartyLabelEdit");
    data.inputfield = Tr("MessageBox/Desc_PartyLabelEdit_InputField");
    // The answer comes later, so the callback holds a reference it can test instead of a bare
    // pointer to the panel.
    engine::Ref<UIPanel_Party> self(this);
    data.onResult = [self](bool yes) {
        UIPanel_Party* panel = self.Get();
        if (!yes || panel == nullptr) return;
        PartySettingManager* formation = panel->partySettingMng.Get();
        // The line-up is read when the player answers, not when the box opens, and a missing
        // formation counts as an empty party.
        panel->presetList = formation != nullptr ? formation->Get_SelectedCharacterIds() : std::vector<std::string>{};
        engine::InputField* field = MessageBox::Instance()->Get_Inputfield();
        std::string typed = field != nullptr ? field->GetText() : std::string();
        panel->SendPreset(panel->curpreset, std::move(typed), panel->presetList, true);
    };
    MessageBox::Instance()->AddMessage(std::move(data));
}

void UIPanel_Party::SendPreset(std::int32_t seq, std::string label, std::vector<std::string> lineup, bool rename) {
    pt::PtSetPreset request;
    request.set_seq(seq);
    request.mutable_preset()->set_label(label);
    for (const std::string& id : lineup) request.mutable_preset()->add_lineup(id);
    // The reply applies to the preset and label sent, whichever tab shows by then.
    engine::Ref<UIPanel_Party> self(this);
    // The callback keeps its own copies of label and line-up, so later edits to presetList cannot
    // alter what is stored on success.
    RestAPIRequest::Instance()->Req_ChangePartyPreset(
        request, [self, seq, label, lineup, rename](const pt::PtResponse& reply) {
            if (reply.code() != pt::SUCCEED) return;
            UserDataManager& user = UserDataManager::Instance();
            // Stored without looking at the panel, so a successful save counts even if the panel
            // is gone by then.
            user.partypreset.insert_or_assign(seq, lineup);
            user.partypresetlabel.insert_or_assign(seq, label);
            if (rename) {
                // The map keeps the empty label while the screen shows the default, the same
                // fallback Open uses.
                const std::string shown = label.empty() ? DefaultLabel(seq) : label;
                UIPanel_Party* panel = self.Get();
                if (engine::Text* tab = panel != nullptr ? panel->TabLabel(seq) : nullptr) tab->text = shown;
                // If preset 2 was renamed but tab 4 is now chosen, tab 2 gets the new text and the
                // heading stays.
                if (engine::Text* current = panel != nullptr ? panel->curLabel.Get() : nullptr;
                    current != nullptr && panel->curpreset == seq) {
                    current->text = shown;
                }
            }
            SavedMessage(rename ? "MessageBox/Title_SuccessPartyLabelEdit" : "MessageBox/Desc_SuccessSavePreset");
        });
}

void UIPanel_Party::Preset(std::int32_t index) {
    // Changes only the formation: curpreset and the heading stay, so a later save still goes to
    // the tab chosen before.
    if (PartySettingManager* formation = partySettingMng.Get()) formation->SetPreset(index);
}

void UIPanel_Party::Preset(const std::vector<std::string>& ids) {
    if (PartySettingManager* formation = partySettingMng.Get()) formation->SelectCharactersOnce(ids);
}

void UIPanel_Party::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    for (auto& label : partyLabels) label = map.Remap(label);
    curLabel = map.Remap(curLabel);
    partySettingMng = map.Remap(partySettingMng);
    toggle = map.Remap(toggle);
}

}  // namespace plumvale
