// The party formation: grid, selection, slots, combat power, party cost, presets and auto-deploy.
#include "characters/PartySettingManager.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "characters/GridCardTemplate.h"
#include "characters/TutorialHooks.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"
#include "ui/AudioFXManager.h"

namespace plumvale {
namespace {

// Runs the party formation: a roster grid, the chosen characters, their slots and the totals
// derived from them. `selectCharcters` is the selection and `sortlist` is the grid's current order
// and filter; taps, presets, sorting and auto-deploy change these two, and the Refresh methods
// then redraw from them. The party cost reads its ids back from the slots, so the slots must be
// refreshed before the cost whenever characters are added or removed. `isOn` marks the grid as
// live between Set and ClearGrid; without it no cards are made or redrawn.
std::string SortCaption(CharacterSortType type) {
    return engine::Localization::GetTranslation(
        engine::Format("UI_Lobby/CharacterSort_{0}", Popup_CharacterSort::Name(type)));
}

}  // namespace

// The player's live list, not a copy; `sortlist` takes its own copy, so filtering the grid never
// shortens the roster.
PartySettingManager::CharacterList& PartySettingManager::ownCharacters() {
    return UserDataManager::Instance().characters;
}

void PartySettingManager::EnsureCardTemplate() {
    if (engine::RecyclingGridView* grid = loopGridView.Get())
        EnsureGridTemplate(*grid, prefab_card.get(), kCardTemplate);
}

void PartySettingManager::OnEnable() {
    if (gridReady_) return;
    engine::RecyclingGridView* grid = loopGridView.Get();
    if (grid == nullptr) return;
    // Marked only when a grid exists, so an enable without one tries again later. Further enables
    // leave the initialized grid alone.
    gridReady_ = true;
    EnsureCardTemplate();
    engine::Ref<PartySettingManager> self(this);
    // The grid starts with no items; Set gives it the real count once the list and the selection
    // are ready.
    grid->Initialize(0, [self](engine::RecyclingGridView& view, int index, int, int) -> engine::GameObject* {
        PartySettingManager* formation = self.Get();
        return formation != nullptr ? formation->FillGrid(view, index) : nullptr;
    });
}

void PartySettingManager::Set(int preset, const StageDatas::StageInfo* stage, bool forMaze) {
    if (stage != nullptr) {
        // The stage is copied, so the caller's pointer need not outlive this call. Without a
        // stage, an earlier one is cleared so that its bonuses don't carry over.
        stageinfo = *stage;
    } else {
        stageinfo.reset();
    }
    maze = forMaze;

    sortType = CharacterSortType::Overall;
    // The roster is sorted before it is copied into `sortlist`, so the grid opens in the order
    // that the caption names.
    UserDataManager::Instance().SortCharacterDatas(sortType);
    if (Popup_CharacterSort* sort = popup_sort.Get()) sort->Reset(sortType);
    sortlist = ownCharacters();
    if (engine::Text* text = txt_sort.Get()) text->text = SortCaption(sortType);

    if (Popup_Filtering* filter = popup_filtering.Get()) {
        engine::Ref<PartySettingManager> self(this);
        filter->Set([self](const CharacterList& list) {
            if (PartySettingManager* formation = self.Get()) formation->OnFilterChanged(list);
        });
    }

    // RemoveAllCharacters leaves the totals alone when the selection is already empty, so the
    // synergy summary, the combat power and the cost are reset here by hand.
    selectCharcters.clear();
    if (SynergyManager* summary = tjMng.Get()) summary->Set();
    if (engine::Text* text = txt_overall.Get()) text->text = "0";
    // The cost shown is this screen's, also while the preset leaves the party empty.
    RefreshCost();

    SetPreset(preset);

    // After ClearGrid the flag is down, so SetPreset's grid refreshes do nothing; it goes up just
    // before the count is set, because FillGrid returns null without it.
    isOn = true;
    if (engine::RecyclingGridView* grid = loopGridView.Get()) {
        grid->SetItemCount(static_cast<int>(sortlist.size()), false);
        grid->RefreshAll();
    }
}

void PartySettingManager::Cost(std::int32_t value) {
    cost_ = value;
    if (engine::Text* text = txt_providesummonstone.Get()) text->text = std::to_string(value);
}

// Returns one entry for each selected character, read from the slot at the same position, with an
// empty string where no slot exists. It reflects the slots as last refreshed, not a selection
// changed since.
std::vector<std::string> PartySettingManager::Get_SelectedCharacterIds() const {
    std::vector<std::string> ids;
    ids.reserve(selectCharcters.size());
    for (std::size_t i = 0; i < selectCharcters.size(); ++i) {
        const PartySelectedMiniCardItem* slot = i < selectedSlot.size() ? selectedSlot[i].Get() : nullptr;
        ids.push_back(slot != nullptr ? slot->GetID() : std::string());
    }
    return ids;
}

// Indices outside `sortlist` get no card, which covers requests made while the list is shrinking.
engine::GameObject* PartySettingManager::FillGrid(engine::RecyclingGridView& view, int index) {
    if (!isOn || index < 0 || index >= static_cast<int>(sortlist.size())) return nullptr;
    engine::GameObject* object = view.TakeItem(kCardTemplate);
    PartyMiniCardItem* card = object != nullptr ? object->GetComponent<PartyMiniCardItem>() : nullptr;
    if (card == nullptr) return object;
    const std::shared_ptr<CharacterSettingData>& entry = sortlist[static_cast<std::size_t>(index)];
    engine::Ref<PartySettingManager> self(this);
    engine::Ref<PartyMiniCardItem> cardRef(card);
    // The handlers capture the card, not the character, and read its id when pressed. They
    // therefore stay right when the grid reuses the card for another character.
    card->Set(
        entry->id,
        [self, cardRef] {
            if (PartySettingManager* formation = self.Get()) formation->OnTapCard(cardRef.Get());
        },
        [self, cardRef] {
            if (PartySettingManager* formation = self.Get()) formation->OnLongPressCard(cardRef.Get());
        },
        view.scroll.Get() != nullptr ? view.scroll.Get() : view.GetComponent<engine::ScrollRect>());
    // Must follow Set, which unmarks a card given a new character and leaves the marker alone when
    // the character is the same.
    card->Select(IsSelected(card->id));
    return object;
}

bool PartySettingManager::IsSelected(const std::string& id) const {
    return std::any_of(selectCharcters.begin(), selectCharcters.end(),
                       [&id](const auto& selected) { return selected->id == id; });
}

// A tap toggles: a selected character leaves, another joins. With kMaxParty characters chosen, a
// tap on one more does nothing, while a tap on a chosen one still removes it.
void PartySettingManager::OnTapCard(PartyMiniCardItem* card) {
    if (card == nullptr) return;
    auto selected = std::find_if(selectCharcters.begin(), selectCharcters.end(),
                                 [card](const auto& s) { return s->id == card->id; });
    if (selected != selectCharcters.end()) {
        RemoveCharacter(*selected);
        return;
    }
    if (static_cast<int>(selectCharcters.size()) >= kMaxParty) return;
    if (auto record = UserDataManager::Instance().Get_CharacterData(std::string_view(card->id))) AddCharacter(record);
}

void PartySettingManager::OnLongPressCard(PartyMiniCardItem* card) {
    // No summary opens while a tutorial step plays, so a long press can't cover the step.
    if (card == nullptr || TutorialHooks::TutorialManager().isPlaying()) return;
    // The popup steps through `sortlist`, so it opens only on an entry that is in it.
    auto entry = std::find_if(sortlist.begin(), sortlist.end(), [card](const auto& s) { return s->id == card->id; });
    ICharacterSummaryInfo* popup = popup_characterSummary.Get();
    if (entry == sortlist.end() || popup == nullptr) return;
    popup->Set(*entry, *this);
}

void PartySettingManager::PlayClip(const std::string& clip) const {
    if (!clip.empty()) AudioFXManager::Instance()->PlayOneShot(clip, 0.0f);
}

// Does not check the party's size; callers must keep to kMaxParty, as OnTapCard does. A character
// already selected is not added twice, though the clip and the refreshes still run.
void PartySettingManager::AddCharacter(const std::shared_ptr<CharacterSettingData>& character) {
    if (character == nullptr) return;
    PlayClip(clip_select);
    if (std::find(selectCharcters.begin(), selectCharcters.end(), character) == selectCharcters.end()) {
        selectCharcters.push_back(character);
    }
    if (isOn) RefreshCard(character->id);
    // The slots come before the cost, because PartyCost reads the ids from them.
    RefreshSlots();
    RefreshCost();
    RefreshOverall();
}

void PartySettingManager::RemoveCharacter(const std::shared_ptr<CharacterSettingData>& character) {
    if (character == nullptr) return;
    // The record may be the caller's reference into the selection itself.
    const std::shared_ptr<CharacterSettingData> removed = character;
    PlayClip(clip_unselect);
    selectCharcters.erase(std::remove(selectCharcters.begin(), selectCharcters.end(), removed), selectCharcters.end());
    if (isOn) RefreshCard(removed->id);
    RefreshSlots();
    RefreshCost();
    RefreshOverall();
}

void PartySettingManager::RemoveSelectedCharacter(const std::shared_ptr<CharacterSettingData>& character) {
    if (character != nullptr) RemoveCharacter(character);
}

void PartySettingManager::RemoveAllCharacters() {
    // The slots are emptied even when the selection is empty already, which clears what they still
    // show from before.
    for (const auto& slot : selectedSlot) {
        if (PartySelectedMiniCardItem* s = slot.Get()) s->RemoveCharacter();
    }
    // With nothing selected the totals are not touched; SetPreset refreshes them itself for that
    // reason.
    if (selectCharcters.empty()) return;
    selectCharcters.clear();
    RefreshGrid();
    RefreshSlots();
    RefreshOverall();
    RefreshCost();
}

void PartySettingManager::RefreshGrid() {
    if (!isOn) return;
    if (engine::RecyclingGridView* grid = loopGridView.Get()) grid->RefreshAll();
}

void PartySettingManager::RefreshCard(const std::string& id) {
    engine::RecyclingGridView* grid = loopGridView.Get();
    if (grid == nullptr) return;
    auto entry = std::find_if(sortlist.begin(), sortlist.end(), [&id](const auto& s) { return s->id == id; });
    // The grid index is the position in `sortlist`. A character the filter has taken out has no
    // card to redraw.
    if (entry != sortlist.end()) grid->RefreshItem(static_cast<int>(entry - sortlist.begin()));
}

// Empties every slot, then refills them in selection order, so a removal closes the gap: with A,
// B, C chosen, removing B leaves A in slot 0, C in slot 1 and slot 2 empty.
void PartySettingManager::RefreshSlots() {
    for (const auto& slot : selectedSlot) {
        if (PartySelectedMiniCardItem* s = slot.Get()) s->RemoveCharacter();
    }
    engine::Ref<PartySettingManager> self(this);
    std::vector<const CharacterDatas::CharacterInfo*> definitions;
    for (std::size_t i = 0; i < selectCharcters.size(); ++i) {
        if (i < selectedSlot.size()) {
            if (PartySelectedMiniCardItem* slot = selectedSlot[i].Get()) {
                // The slot passes its own character back, so the handler needs no slot index,
                // which would be outdated once the slots move up.
                slot->Set(selectCharcters[i], [self](const std::shared_ptr<CharacterSettingData>& character) {
                    if (PartySettingManager* formation = self.Get()) formation->RemoveSelectedCharacter(character);
                });
            }
        }
        // Collected outside the slot check, so the synergy summary also counts a selected
        // character that has no slot.
        definitions.push_back(selectCharcters[i]->infodata());
    }
    if (SynergyManager* summary = tjMng.Get()) summary->Refresh(definitions);
    ITutorialManager& tutorial = TutorialHooks::TutorialManager();
    // Filling the party is what completes the tutorial step, and only while the player's
    // `tutorial` flag is still unset.
    if (!UserDataManager::Instance().tutorial && tutorial.isPlaying() &&
        static_cast<int>(selectCharcters.size()) == kMaxParty) {
        tutorial.ForceCompleteCallNaniCurrentStep();
    }
}

void PartySettingManager::RefreshOverall() {
    std::int64_t sum = 0;
    for (const auto& selected : selectCharcters) {
        auto shown = std::find_if(sortlist.begin(), sortlist.end(),
                                  [&selected](const auto& s) { return s->id == selected->id; });
        if (shown != sortlist.end()) sum += (*shown)->overall;
    }
    if (engine::Text* text = txt_overall.Get()) text->text = engine::NumberFormat::Format(sum, "N0");
}

// A maze gives twice the level's base and ignores the stage. A stage adds the largest bonus among
// its met effects, not their sum. With base 10, an effect giving 3 for two of a job and one giving
// 5 for four of a tribe, meeting both costs 15 and meeting only the first costs 13.
std::int32_t PartySettingManager::PartyCost() const {
    GameDataManager* data = GameDataManager::Instance();
    const std::int32_t level = UserDataManager::Instance().level.value();
    const auto* row = data != nullptr ? data->Get_LevelInfo(level) : nullptr;
    // A level without a row is logged and counts as base 0, so a stage bonus can still apply.
    std::int32_t base = 0;
    if (row != nullptr) {
        base = row->Cost();
    } else {
        PrintLog::LogError("[PartySettingManager] no level row for level " + std::to_string(level) +
                           ": the party cost's base is 0");
    }
    if (maze) return base * 2;
    if (!stageinfo.has_value()) return base;
    std::int32_t bonus = 0;
    const std::vector<std::string> ids = Get_SelectedCharacterIds();
    for (const StageDatas::MapEffect& effect : stageinfo->mapinfo.effects) {
        int count = 0;
        for (const std::string& id : ids) {
            // Empty ids stand for missing slots, and ids without a definition count toward no
            // effect.
            const auto* info = data != nullptr && !id.empty() ? data->Get_CharacterInfo(id) : nullptr;
            if (info == nullptr) continue;
            const std::string& trait = effect.tj == StageDatas::MapEffect::TJ::Job ? info->job : info->tribe;
            if (trait == effect.type) ++count;
        }
        // The bonus starts at 0 and only grows, so an effect with a negative value never lowers
        // the cost.
        if (count >= effect.requiredQty && effect.addValue > bonus) bonus = effect.addValue;
    }
    return base + bonus;
}

void PartySettingManager::RefreshCost() { Cost(PartyCost()); }

// Replaces the whole selection with one set of refreshes at the end. It adds to the list directly
// instead of through AddCharacter, which would play the clip and redraw for every character.
void PartySettingManager::SelectCharactersOnce(const std::vector<std::string>& ids) {
    RemoveAllCharacters();
    if (ids.empty()) return;
    UserDataManager& user = UserDataManager::Instance();
    for (const std::string& id : ids) {
        if (static_cast<int>(selectCharcters.size()) >= kMaxParty) break;
        auto record = user.Get_CharacterData(std::string_view(id));
        // Ids that are no longer owned and repeated ids are skipped without using up a place, so
        // later ids in the list can still join.
        if (record == nullptr) continue;
        if (std::find(selectCharcters.begin(), selectCharcters.end(), record) != selectCharcters.end()) continue;
        selectCharcters.push_back(std::move(record));
    }
    RefreshGrid();
    RefreshOverall();
    RefreshSlots();
    RefreshCost();
}

void PartySettingManager::SetPreset(int index) {
    const std::vector<std::string>* lineup = UserDataManager::Instance().Get_PartyPreset(index);
    if (lineup != nullptr) {
        // Only the first kMaxParty entries are taken. If one of them is no longer owned, the party
        // is one short, and entries beyond the limit don't replace it.
        const auto end =
            lineup->begin() + std::min<std::ptrdiff_t>(kMaxParty, static_cast<std::ptrdiff_t>(lineup->size()));
        SelectCharactersOnce(std::vector<std::string>(lineup->begin(), end));
        return;
    }
    // A preset never saved empties the party. The two refreshes cover the case where
    // RemoveAllCharacters returned early.
    RemoveAllCharacters();
    RefreshOverall();
    RefreshCost();
}

// Drops the grid's items and its pooled cards. Lowering `isOn` then keeps later selection changes
// from touching the grid until Set runs again.
void PartySettingManager::ClearGrid() {
    if (engine::RecyclingGridView* grid = loopGridView.Get()) {
        grid->SetItemCount(0);
        grid->EmptyPool(kCardTemplate);
    }
    isOn = false;
}

void PartySettingManager::OnClick_AutoDeploy() {
    RemoveAllCharacters();
    // Sorts the shown list itself, so only characters that pass the filter are considered and the
    // grid is redrawn in this order. Equal combat powers come out in no fixed order, since
    // std::sort is not stable.
    std::sort(sortlist.begin(), sortlist.end(), [](const auto& a, const auto& b) { return a->overall > b->overall; });
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < sortlist.size() && i < static_cast<std::size_t>(kMaxParty); ++i) {
        ids.push_back(sortlist[i]->id);
    }
    // With an empty list no ids are passed, and the party stays empty.
    SelectCharactersOnce(ids);
}

void PartySettingManager::OnClickSort() {
    Popup_CharacterSort* sort = popup_sort.Get();
    if (sort == nullptr) return;
    engine::Ref<PartySettingManager> self(this);
    sort->Set(sortType, [self](CharacterSortType type) {
        if (PartySettingManager* formation = self.Get()) formation->OnSelectSortType(type);
    });
}

void PartySettingManager::OnClickFilter() {
    Popup_Filtering* filter = popup_filtering.Get();
    if (filter == nullptr) return;
    filter->Open();
    filter->ChangeSortType(sortType);
}

void PartySettingManager::OnSelectSortType(CharacterSortType type) {
    sortType = type;
    if (engine::Text* text = txt_sort.Get()) text->text = SortCaption(type);
    const CharacterList& roster = UserDataManager::Instance().SortCharacterDatas(type);
    // Sorting works on the whole roster, so the entries shown now are remembered and picked out of
    // the new order. If the roster becomes C, A, B and the grid showed A and C, the result is C,
    // A: the filter's result survives without running it again.
    const std::unordered_set<const CharacterSettingData*> shown = [this] {
        std::unordered_set<const CharacterSettingData*> set;
        for (const auto& entry : sortlist) set.insert(entry.get());
        return set;
    }();
    CharacterList filtered;
    for (const auto& entry : roster) {
        if (shown.contains(entry.get())) filtered.push_back(entry);
    }
    sortlist = std::move(filtered);
    // Read before RemoveAllCharacters, which empties the slots the ids come from.
    const std::vector<std::string> ids = Get_SelectedCharacterIds();
    RemoveAllCharacters();
    RefreshGrid();
    UserDataManager& user = UserDataManager::Instance();
    for (const std::string& id : ids) {
        // The selection is rebuilt one by one in its old order, so the slots keep their order
        // whatever the grid's new one is.
        if (auto record = user.Get_CharacterData(std::string_view(id))) AddCharacter(record);
    }
}

// Only the grid changes. Characters the filter hides stay selected and keep their slots, where
// they can still be tapped to remove them.
void PartySettingManager::OnFilterChanged(const CharacterList& list) {
    sortlist = list;
    if (engine::RecyclingGridView* grid = loopGridView.Get()) {
        grid->SetItemCount(static_cast<int>(sortlist.size()));
        grid->RefreshAll();
    }
}

std::int32_t PartySettingManager::Get_IndexByCharacterData(
    const std::shared_ptr<CharacterSettingData>& character) const {
    // Looks for the same record object, not an equal id; -1 means none was given or it is not in
    // the shown list.
    if (character == nullptr) return -1;
    auto found = std::find(sortlist.begin(), sortlist.end(), character);
    return found == sortlist.end() ? -1 : static_cast<std::int32_t>(found - sortlist.begin());
}

std::shared_ptr<CharacterSettingData> PartySettingManager::Get_CharacterBySortOrder(int index) const {
    if (sortlist.empty()) return nullptr;
    const int last = static_cast<int>(sortlist.size()) - 1;
    // Out-of-range steps stop at the ends instead of wrapping: with five entries, index 7 gives
    // entry 4 and index -1 gives entry 0. The empty list is handled above, as std::clamp needs a
    // lower bound not above the upper one.
    return sortlist[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

void PartySettingManager::OnCloned(const engine::CloneMap& map) {
    popup_characterSummary = map.Remap(popup_characterSummary);
    popup_sort = map.Remap(popup_sort);
    loopGridView = map.Remap(loopGridView);
    for (auto& slot : selectedSlot) slot = map.Remap(slot);
    tjMng = map.Remap(tjMng);
    txt_providesummonstone = map.Remap(txt_providesummonstone);
    txt_overall = map.Remap(txt_overall);
    txt_sort = map.Remap(txt_sort);
    popup_filtering = map.Remap(popup_filtering);
    // The copy's grid needs its own initialization, with a fill callback leading to the copy, so
    // its OnEnable must not take it as done.
    gridReady_ = false;
}

}  // namespace plumvale
