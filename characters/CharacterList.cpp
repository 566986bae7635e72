// The character list: opening, sorting within the filter, the staggered fade-in of the first
// cards, and its cards.
#include "characters/CharacterListItem.h"
#include "characters/GridCardTemplate.h"
#include "characters/TutorialHooks.h"
#include "characters/UIPanel_CharacterList.h"

#include <algorithm>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

// ---- The card -------------------------------------------------------------------------------

FadeGroup& CharacterListItem::Fade() {
    // A FadeGroup already on the object is reused before one is added, so repeated calls do not
    // pile up components.
    if (!fadegroup.IsAlive()) {
        FadeGroup* own = GetComponent<FadeGroup>();
        fadegroup = own != nullptr ? own : &GetGameObject().AddComponent<FadeGroup>();
    }
    return *fadegroup.Get();
}

void CharacterListItem::Set(const std::string& characterId, Callback callback, bool visible) {
    id = characterId;
    GameDataManager* data = GameDataManager::Instance();
    const auto* info = data != nullptr ? data->Get_CharacterInfo(id) : nullptr;
    if (info == nullptr) {
        PrintLog::Log("CharacterListItem Failed Set : " + id);
        return;
    }
    const std::vector<std::string>& fresh = UserDataManager::Instance().new_characters;
    if (engine::GameObject* mark = img_alram.Get()) {
        // Set both ways because the grid reuses cards: one that last showed a new character must
        // lose the mark when it gets another.
        mark->SetActive(std::find(fresh.begin(), fresh.end(), id) != fresh.end());
    }
    if (engine::Text* name = txt_name.Get()) name->text = info->Get_Name();
    onSelect = std::move(callback);
    if (engine::Image* card = img_card.Get()) {
        AddressablesManager::Instance()->LoadAsset_Image(info->Get_PathCardBig("Basic"), *card, true);
    }
    // With false the card starts hidden, which FillGrid needs before it calls PlayFadeIn.
    Fade().SetVisible(visible);
}

void CharacterListItem::OnClick() {
    if (!onSelect) return;
    // The call runs on a copy, since selecting a character may lead to Set on this same card, and
    // replacing onSelect while it runs would destroy the running function.
    Callback call = onSelect;
    call(id);
}

void CharacterListItem::PlayFadeIn(float fadeTime, float delaySeconds) { Fade().PlayFadeIn(fadeTime, delaySeconds); }

// Moves the clone's references to its own parts; otherwise filling a cloned card would write to
// the template's picture and texts.
void CharacterListItem::OnCloned(const engine::CloneMap& map) {
    img_card = map.Remap(img_card);
    txt_name = map.Remap(txt_name);
    img_alram = map.Remap(img_alram);
    fadegroup = map.Remap(fadegroup);
}

// ---- The list -------------------------------------------------------------------------------

void UIPanel_CharacterList::OnEnable() {
    // OnEnable can run many times, but the grid is set up once. Without a grid the flag stays
    // false, so a later enable tries again.
    if (gridReady_) return;
    engine::RecyclingGridView* grid = loopGridView.Get();
    if (grid == nullptr) return;
    gridReady_ = true;
    // The template must be in place before any fill, as FillGrid takes its cards by the name
    // kCardTemplate.
    EnsureGridTemplate(*grid, prefab_card.get(), kCardTemplate);
    engine::Ref<UIPanel_CharacterList> self(this);
    // Starts with no items; Open sets the real count. The grid keeps this callback, so it holds a
    // Ref and yields no card once the panel is gone.
    grid->Initialize(0, [self](engine::RecyclingGridView& view, int index, int, int) -> engine::GameObject* {
        UIPanel_CharacterList* list = self.Get();
        return list != nullptr ? list->FillGrid(view, index) : nullptr;
    });
}

// Each opening starts over with the Overall sort and a fresh fade, whatever was chosen last time.
// The list is built before the base class opens the panel.
void UIPanel_CharacterList::Open() {
    for (const auto& ref : movingPanels) {
        if (MovingPanel* panel = ref.Get()) {
            panel->Set();
            panel->PlayInAnimation();
        }
    }
    UserDataManager& user = UserDataManager::Instance();
    GameDataManager* data = GameDataManager::Instance();
    if (engine::Text* qty = txt_qty.Get()) {
        qty->text = engine::Format(engine::Localization::GetTranslation("UI_Lobby/CharacterQty"),
                                   user.characters.size(), data != nullptr ? data->Get_HeroCharacterCount() : 0);
    }
    // Must be on before the grid is given a count: FillGrid hands out no cards while it is off.
    isOn_ = true;
    RestartFade();
    sortType = CharacterSortType::Overall;
    // The filter starts with everything chosen before the sort reads it.
    if (Popup_Filtering* filter = popup_filtering.Get()) {
        engine::Ref<UIPanel_CharacterList> self(this);
        // Later filter changes arrive through this callback and replace sortlist, so the filter
        // needs it before the user can change anything.
        filter->Set([self](const CharacterList& list) {
            if (UIPanel_CharacterList* panel = self.Get()) panel->OnFilterChanged(list);
        });
    }
    SetSort();
    if (engine::RecyclingGridView* grid = loopGridView.Get()) grid->SetItemCount(static_cast<int>(sortlist.size()));
    UIPanel::Open();
    TutorialHooks::TutorialManager().StartTutorial("Key_Character");
}

void UIPanel_CharacterList::Close() {
    // Turned off first, so that FillGrid returns nothing should the grid ask for a card while it
    // is being emptied.
    isOn_ = false;
    if (engine::RecyclingGridView* grid = loopGridView.Get()) {
        grid->SetItemCount(0);
        grid->EmptyPool(kCardTemplate);
    }
    UIPanel::Close();
}

// Only arms the fade. FillGrid uses it up card by card, so cards already drawn are not touched
// until the grid fills them again.
void UIPanel_CharacterList::RestartFade() {
    first = true;
    delay = kFirstDelay;
}

// Brings the sort popup, the label, the list and the grid in line with sortType. Call it after
// each change of sortType, or they go on showing the previous order.
void UIPanel_CharacterList::SetSort() {
    if (Popup_CharacterSort* sort = popup_sort.Get()) sort->Reset(sortType);
    if (engine::Text* text = txt_sort.Get()) {
        text->text =
            engine::Localization::GetTranslation(engine::Format("UI_Lobby/{0}", Popup_CharacterSort::Name(sortType)));
    }
    if (Popup_Filtering* filter = popup_filtering.Get()) {
        // The filter must know the new sort before its list is read, or sortlist would come back
        // in the old order. Without a filter popup, the user's characters are sorted directly.
        filter->ChangeSortType(sortType);
        sortlist = filter->Get_FilteredList();
    } else {
        sortlist = UserDataManager::Instance().SortCharacterDatas(sortType);
    }
    engine::RecyclingGridView* grid = loopGridView.Get();
    if (grid == nullptr) return;
    grid->SetItemCount(static_cast<int>(sortlist.size()));
    grid->ScrollToStart();
    // Armed again only after the count and scroll changes: if those already fill cards, they use
    // up part of the delay, and RefreshAll would start the stagger late.
    RestartFade();
    grid->RefreshAll();
}

void UIPanel_CharacterList::OnClickSort() {
    Popup_CharacterSort* sort = popup_sort.Get();
    if (sort == nullptr) return;
    engine::Ref<UIPanel_CharacterList> self(this);
    // The popup starts from the current sort and reports the choice to OnSelectSortType, which
    // stores it and rebuilds the list.
    sort->Set(sortType, [self](CharacterSortType type) {
        if (UIPanel_CharacterList* list = self.Get()) list->OnSelectSortType(type);
    });
}

void UIPanel_CharacterList::OnSelectSortType(CharacterSortType type) {
    sortType = type;
    SetSort();
}

void UIPanel_CharacterList::OnClickFilterButton() {
    Popup_Filtering* filter = popup_filtering.Get();
    if (filter == nullptr) return;
    filter->Open();
    // Hands over the list's current sort, so that what the filter returns keeps the order the user
    // sees.
    filter->ChangeSortType(sortType);
}

// Unlike SetSort, this neither scrolls to the start nor arms the fade: once the first fade is used
// up, the filtered cards appear at once.
void UIPanel_CharacterList::OnFilterChanged(const CharacterList& list) {
    sortlist = list;
    if (engine::RecyclingGridView* grid = loopGridView.Get()) {
        grid->SetItemCount(static_cast<int>(sortlist.size()));
        grid->RefreshAll();
    }
}

engine::GameObject* UIPanel_CharacterList::FillGrid(engine::RecyclingGridView& view, int index) {
    if (!isOn_) return nullptr;
    // sortlist is replaced before the grid learns the new count, so an index from the old count
    // can lie past the end.
    if (index < 0 || index >= static_cast<int>(sortlist.size())) return nullptr;
    engine::GameObject* object = view.TakeItem(kCardTemplate);
    CharacterListItem* card = object != nullptr ? object->GetComponent<CharacterListItem>() : nullptr;
    if (card == nullptr) return object;
    engine::Ref<UIPanel_CharacterList> self(this);
    auto select = [self](const std::string& id) {
        if (UIPanel_CharacterList* list = self.Get()) list->SelectCharacter(id);
    };
    const std::string& id = sortlist[static_cast<std::size_t>(index)]->id;
    // Filled in order, card 0 waits kFirstDelay, card 1 kFirstDelay + delayValue, card 2
    // kFirstDelay + 2 * delayValue. Cards from firstShownItemCount on are shown at once.
    if (first && index < firstShownItemCount) {
        card->Set(id, select, false);
        card->PlayFadeIn(kFadeSeconds, delay);
        delay += delayValue;
        // Ends the stagger at the last card of the opening group: with a count of 6, that is index
        // 5. After that, cards refilled by scrolling appear without a fade.
        if (index + 1 == firstShownItemCount) first = false;
    } else {
        card->Set(id, select, true);
    }
    return object;
}

void UIPanel_CharacterList::SelectCharacter(const std::string& id) {
    AudioFXManager::Instance()->PlayOneShot(clippath, 0.0f);
    if (UIPanel_CharacterManagement* screen = ui_characterManagement.Get()) screen->Set(id);
}

// The index counts in the list as now sorted and filtered, so the same number can mean another
// character after a change of either. No click sound is played, unlike in SelectCharacter.
void UIPanel_CharacterList::SelectCharacterWithIndex(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(sortlist.size())) return;
    if (UIPanel_CharacterManagement* screen = ui_characterManagement.Get()) {
        screen->Set(sortlist[static_cast<std::size_t>(index)]->id);
    }
}

void UIPanel_CharacterList::OnClickPartyButton() {
    if (UIPanel_Party* party = uIPanel_Party.Get()) party->Open();
}

void UIPanel_CharacterList::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    ui_characterManagement = map.Remap(ui_characterManagement);
    uIPanel_Party = map.Remap(uIPanel_Party);
    popup_sort = map.Remap(popup_sort);
    loopGridView = map.Remap(loopGridView);
    txt_qty = map.Remap(txt_qty);
    txt_sort = map.Remap(txt_sort);
    // Taken by reference so that the remapped panel is written back into the vector.
    for (auto& panel : movingPanels) panel = map.Remap(panel);
    popup_filtering = map.Remap(popup_filtering);
}

}  // namespace plumvale
