// The preset picker and its rows.
#include <utility>

#include "characters/PartyPresetItem.h"
#include "characters/UIPanel_Party.h"
#include "characters/UIPopup_PartyPresetOption.h"
#include "engine/core/CloneMap.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "player/UserDataManager.h"

namespace plumvale {

// Shows the saved party line-ups as rows of a list and hands the chosen one to whoever opened the
// picker. Set on the popup raises `showing_`, and the list then asks FillRow for one row per
// preset; each row keeps its line-up and a callback that leads back to the popup's Action. Action
// passes the line-up on and closes the picker, which lowers `showing_` and destroys the rows.
void PartyPresetItem::Set(const std::string& label, LineUp lineup, Callback callback) {
    if (engine::Text* text = text_usercombat.Get())
        text->text = engine::Localization::GetTranslation("UI_Lobby/UserCombatPower");
    if (engine::Text* text = text_apply.Get()) text->text = engine::Localization::GetTranslation("UI_Lobby/Apply");
    // The line-up is stored first because Get_CombatPower below reads the member, not the
    // parameter.
    ids = std::move(lineup);
    action = std::move(callback);
    if (engine::Text* text = text_presetIndex.Get()) text->text = label;
    // The loop runs over the cards, so reused rows also hide what they no longer need: with eight
    // cards and five ids, cards 0 to 4 are filled and 5 to 7 hidden. Ids beyond the last card are
    // not drawn but still count in the combat power.
    for (std::size_t j = 0; j < characters.size(); ++j) {
        CharacterMiniCardItem* card = characters[j].Get();
        if (card == nullptr) continue;
        if (ids.has_value() && j < ids->size()) {
            card->Set((*ids)[j], 1);
        } else {
            card->GetGameObject().SetActive(false);
        }
    }
    if (engine::Text* text = text_combatQty.Get()) {
        text->text = ids.has_value() ? engine::Format("{0:#,###}", Get_CombatPower()) : std::string("0");
    }
}

std::int32_t PartyPresetItem::Get_CombatPower() const {
    if (!ids.has_value()) return 0;
    std::int32_t sum = 0;
    UserDataManager& user = UserDataManager::Instance();
    for (const std::string& id : *ids) {
        if (auto record = user.Get_CharacterData(std::string_view(id))) sum += record->overall;
    }
    return sum;
}

void PartyPresetItem::OnClickPresetApply() {
    if (!action) return;
    // The callback can close the picker, which destroys its rows, this one included. Local copies
    // keep both the function and its argument alive until the call returns.
    Callback call = action;
    const LineUp lineup = ids;
    call(lineup);
}

void UIPopup_PartyPresetOption::OnEnable() {
    CanvasGroupControl::OnEnable();
    if (listReady_) return;
    engine::RecyclingListView* list = listView.Get();
    if (list == nullptr) return;
    // Set only once the list exists, so an enable without a list tries again next time. After
    // that, enabling again neither adds a template nor initializes the list twice.
    listReady_ = true;
    if (prefab_row != nullptr && list->FindTemplate(kRowTemplate) == nullptr) {
        engine::GameObject& row = prefab_row->Instantiate(&list->GetGameObject());
        row.SetName(kRowTemplate);
        row.SetActive(false);
        list->templates.push_back(engine::ItemTemplate{engine::Ref<engine::GameObject>(row), 0.0f});
    }
    engine::Ref<UIPopup_PartyPresetOption> self(this);
    // The list starts with no rows; Set raises the count when the picker opens.
    list->Initialize(0, [self](engine::RecyclingListView& view, int index) -> engine::GameObject* {
        UIPopup_PartyPresetOption* popup = self.Get();
        return popup != nullptr ? popup->FillRow(view, index) : nullptr;
    });
}

void UIPopup_PartyPresetOption::Set(PartyPresetItem::Callback callback) {
    // The rows are asked for at once, before the fade-in raises the alpha.
    showing_ = true;
    if (engine::RecyclingListView* list = listView.Get()) {
        list->SetItemCount(kPresetCount);
        list->RefreshAll();
    }
    action = std::move(callback);
    Open();
}

void UIPopup_PartyPresetOption::Action(const PartyPresetItem::LineUp& ids) {
    if (action) {
        // The copy lets the callback open the picker again with another action without destroying
        // the function that is running. The picker closes even when no action is set.
        PartyPresetItem::Callback call = action;
        call(ids);
    }
    Close();
}

void UIPopup_PartyPresetOption::Close() {
    // Lowered before the count changes, so a row asked for during the teardown gets null from
    // FillRow.
    showing_ = false;
    if (engine::RecyclingListView* list = listView.Get()) {
        list->SetItemCount(0);
        list->DestroyAllItems();
    }
    CanvasGroupControl::Close();
}

engine::GameObject* UIPopup_PartyPresetOption::FillRow(engine::RecyclingListView& view, int index) {
    if (!showing_ || index < 0 || index >= kPresetCount) return nullptr;
    engine::GameObject* object = view.TakeItem(kRowTemplate);
    PartyPresetItem* row = object != nullptr ? object->GetComponent<PartyPresetItem>() : nullptr;
    if (row == nullptr) return object;
    // List indices start at 0 and presets at 1, so row 0 shows preset 1.
    const int n = index + 1;
    UserDataManager& user = UserDataManager::Instance();
    auto label = user.partypresetlabel.find(n);
    // A label that is missing and one saved as an empty text both fall back to the default label.
    const std::string shown =
        label != user.partypresetlabel.end() && !label->second.empty() ? label->second : UIPanel_Party::DefaultLabel(n);
    PartyPresetItem::LineUp lineup;
    // Copied, because the pointer leads into the player's data while the row keeps its line-up. A
    // preset never saved leaves the line-up without a value, which is different from a saved empty
    // one.
    if (const std::vector<std::string>* saved = user.Get_PartyPreset(n)) lineup = *saved;
    engine::Ref<UIPopup_PartyPresetOption> self(this);
    row->Set(shown, std::move(lineup), [self](const PartyPresetItem::LineUp& ids) {
        if (UIPopup_PartyPresetOption* popup = self.Get()) popup->Action(ids);
    });
    return object;
}

void UIPopup_PartyPresetOption::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    listView = map.Remap(listView);
    // The copy has its own list, so its OnEnable must initialize that list with a callback that
    // leads to the copy.
    listReady_ = false;
    showing_ = false;
}

}  // namespace plumvale
