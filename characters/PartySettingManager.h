// PartySettingManager: the party formation: a sorted, filtered grid of the roster, eight party
// slots, the party's combat power, class summary and party cost, presets and auto-deploy. The
// party panel and the stage party popup each hold one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/ICharacterSummaryInfo.h"
#include "characters/PartyMiniCardItem.h"
#include "characters/PartySelectedMiniCardItem.h"
#include "characters/Popup_CharacterSort.h"
#include "characters/Popup_Filtering.h"
#include "characters/SynergyManager.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/StageInfo.h"
#include "player/CharacterSettingData.h"
#include "player/CharacterSortType.h"

namespace plumvale {

/// The selection holds roster records (shared with the player state), in slot order: at most
/// `kMaxParty`, never one record twice. The grid shows `sortlist`, the roster in the current
/// order narrowed by the current filter; sorting reorders the player state's roster itself.
/// Main thread only.
class PartySettingManager final : public engine::Copyable<PartySettingManager> {
public:
    static constexpr const char* kComponentName = "PartySettingManager";
    /// The grid's card template.
    static constexpr const char* kCardTemplate = "StageParty_Character";
    static constexpr int kMaxParty = 8;
    using CharacterList = std::vector<std::shared_ptr<CharacterSettingData>>;

    engine::Ref<ICharacterSummaryInfo> popup_characterSummary;
    engine::Ref<Popup_CharacterSort> popup_sort;
    engine::Ref<engine::RecyclingGridView> loopGridView;
    /// When the grid holds no template named "StageParty_Character", a copy of this one becomes
    /// it (inactive, under the grid) when the component is first enabled.
    std::shared_ptr<const engine::ObjectTemplate> prefab_card;
    std::vector<engine::Ref<PartySelectedMiniCardItem>> selectedSlot;
    engine::Ref<SynergyManager> tjMng;
    engine::Ref<engine::Text> txt_providesummonstone;
    engine::Ref<engine::Text> txt_overall;
    engine::Ref<engine::Text> txt_sort;
    /// Addresses of the clips played when a character joins or leaves; empty plays nothing.
    std::string clip_select;
    std::string clip_unselect;
    bool isOn = false;
    bool maze = false;
    CharacterList selectCharcters;
    CharacterList sortlist;
    CharacterSortType sortType = CharacterSortType::Overall;
    std::optional<StageDatas::StageInfo> stageinfo;
    engine::Ref<Popup_Filtering> popup_filtering;

    /// The roster: the player state's own list.
    static CharacterList& ownCharacters();

    /// Opens the formation: order `Overall`, every job and tribe shown, the selection of preset
    /// `preset`, the party cost for `stage` (none in the party panel; a maze floor with `forMaze`).
    void Set(int preset, const StageDatas::StageInfo* stage, bool forMaze);

    std::int32_t Cost() const { return cost_; }
    /// Also shows the value.
    void Cost(std::int32_t value);

    /// For each slot `i` below the selection's size, the id its card shows, or empty.
    std::vector<std::string> Get_SelectedCharacterIds() const;
    /// Replaces the selection with the owned characters of `ids`, in order, passing over ids not
    /// owned or already selected, and stopping once `kMaxParty` are selected.
    void SelectCharactersOnce(const std::vector<std::string>& ids);
    /// Replaces the selection with preset `index` of the player state (its first `kMaxParty`
    /// ids); a missing preset empties the party.
    void SetPreset(int index);
    /// Empties the grid and its pool of cards; the formation is inactive until the next `Set`.
    void ClearGrid();

    void OnClick_AutoDeploy();
    void OnClickSort();
    void OnClickFilter();
    void OnSelectSortType(CharacterSortType type);
    void OnFilterChanged(const CharacterList& list);
    /// The slots' callback; none does nothing.
    void RemoveSelectedCharacter(const std::shared_ptr<CharacterSettingData>& character);

    /// The position of the record in `sortlist`; -1 for none or when absent.
    std::int32_t Get_IndexByCharacterData(const std::shared_ptr<CharacterSettingData>& character) const;
    /// The `sortlist` entry at `index`, clamped to the list; none when the list is empty.
    std::shared_ptr<CharacterSettingData> Get_CharacterBySortOrder(int index) const;

    /// A tap on a grid card: takes its character out of the party or, while there is room, puts
    /// it in; a full party ignores other cards silently.
    void OnTapCard(PartyMiniCardItem* card);
    /// A long press on a grid card: the summary popup on its character, unless a tutorial step
    /// is playing.
    void OnLongPressCard(PartyMiniCardItem* card);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    engine::GameObject* FillGrid(engine::RecyclingGridView& view, int index);
    void AddCharacter(const std::shared_ptr<CharacterSettingData>& character);
    void RemoveCharacter(const std::shared_ptr<CharacterSettingData>& character);
    void RemoveAllCharacters();
    void RefreshGrid();
    void RefreshCard(const std::string& id);
    void RefreshSlots();
    void RefreshOverall();
    void RefreshCost();
    std::int32_t PartyCost() const;
    void PlayClip(const std::string& clip) const;
    bool IsSelected(const std::string& id) const;
    void EnsureCardTemplate();

    std::int32_t cost_ = 0;
    bool gridReady_ = false;
};

}  // namespace plumvale
