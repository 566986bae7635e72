// UIPanel_CharacterList: the roster screen: a grid of big cards of every owned character with the
// sort drop-down and the job and tribe filter; a card opens the character management screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/Popup_CharacterSort.h"
#include "characters/Popup_Filtering.h"
#include "characters/UIPanel_CharacterManagement.h"
#include "characters/UIPanel_Party.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "player/CharacterSettingData.h"
#include "player/CharacterSortType.h"
#include "ui/MovingPanel.h"
#include "ui/UIPanel.h"

namespace plumvale {

/// A stack panel of the lobby. The grid shows `sortlist`: the roster in the current order,
/// narrowed by the filter applied since the panel opened (a sort keeps the filter). Sorting
/// reorders the player state's own roster. Main thread only.
class UIPanel_CharacterList final : public engine::Copyable<UIPanel_CharacterList, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_CharacterList";
    static constexpr const char* kCardTemplate = "CharacterListItem";
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kFirstDelay = 0.15f;
    using CharacterList = std::vector<std::shared_ptr<CharacterSettingData>>;

    engine::Ref<UIPanel_CharacterManagement> ui_characterManagement;
    engine::Ref<UIPanel_Party> uIPanel_Party;
    engine::Ref<Popup_CharacterSort> popup_sort;
    engine::Ref<engine::RecyclingGridView> loopGridView;
    /// When the grid holds no template named "CharacterListItem", a copy of this one becomes it.
    std::shared_ptr<const engine::ObjectTemplate> prefab_card;
    engine::Ref<engine::Text> txt_qty;
    engine::Ref<engine::Text> txt_sort;
    std::vector<engine::Ref<MovingPanel>> movingPanels;
    engine::Ref<Popup_Filtering> popup_filtering;
    std::string clippath = "AudioFiles/UISounds/ButtonAccept.wav";
    CharacterSortType sortType = CharacterSortType::Overall;
    CharacterList sortlist;
    std::int32_t firstShownItemCount = 0;
    bool first = false;
    /// Seconds before the next fading card starts.
    float delay = 0.25f;
    float delayValue = 0.05f;

    /// Slides the side panels in, shows the count, sorts by `Overall` with every job and tribe
    /// chosen, opens through the stack and starts the "Key_Character" tutorial.
    void Open() override;
    /// Empties the grid and its pool of cards, then closes through the stack.
    void Close() override;

    void OnClickSort();
    void OnSelectSortType(CharacterSortType type);
    void OnClickFilterButton();
    void OnFilterChanged(const CharacterList& list);
    /// Plays the tap sound and opens the character management screen on `id`.
    void SelectCharacter(const std::string& id);
    /// The character management screen on the `index`-th card; nothing outside the list.
    void SelectCharacterWithIndex(std::int32_t index);
    void OnClickPartyButton();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    void SetSort();
    void RestartFade();
    engine::GameObject* FillGrid(engine::RecyclingGridView& view, int index);

    bool gridReady_ = false;
    /// Between `Open` and `Close`: the grid is given cards.
    bool isOn_ = false;
};

}  // namespace plumvale
