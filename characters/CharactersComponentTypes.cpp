// Registration of the party screens' component types with their fields.
#include "characters/CharactersComponentTypes.h"

#include <cstdint>

#include "characters/CharacterGrowthComponentTypes.h"
#include "characters/CharacterMiniCardItem.h"
#include "characters/CollectionComponentTypes.h"
#include "characters/JobTribeToggle.h"
#include "characters/JobTribeToggleGroup.h"
#include "characters/PartyMiniCardItem.h"
#include "characters/PartyPresetItem.h"
#include "characters/PartySelectedMiniCardItem.h"
#include "characters/PartySettingManager.h"
#include "characters/Popup_CharacterSort.h"
#include "characters/Popup_Filtering.h"
#include "characters/StagePartySynergy.h"
#include "characters/SynergyManager.h"
#include "characters/UIPanel_Party.h"
#include "characters/UIPopup_PartyPresetOption.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {
namespace {

using engine::ComponentRegistry;

// Tells the component registry which fields and operations the party screens' components offer by
// name. `RegisterCharactersComponentTypes` is the way in: it registers the UI types first, then
// the cards, filters and party screens through the helpers here, and last the growth and
// collection types. `CardFields` holds the part the three card types share; it uses pointers to
// `CharacterMiniCardItem` members, so `T` has to be that class or derive from it. The strings are
// the keys the files bind to, so renaming a member must leave its string as it is.
template <class T>
void CardFields(engine::ComponentTypeBuilder<T>& type) {
    type.Field("image_item", &CharacterMiniCardItem::image_item)
        .Field("text_cost", &CharacterMiniCardItem::text_cost)
        .Field("imgae_tribe", &CharacterMiniCardItem::imgae_tribe)
        .Field("image_job", &CharacterMiniCardItem::image_job);
}

void RegisterCardTypes() {
    auto mini = ComponentRegistry::Register<CharacterMiniCardItem>(CharacterMiniCardItem::kComponentName);
    CardFields(mini);
    // The builder is kept in a variable so that the shared card fields and the type's own fields
    // go onto the same registration.
    auto grid = ComponentRegistry::Register<PartyMiniCardItem>(PartyMiniCardItem::kComponentName);
    CardFields(grid);
    grid.Field("image_select", &PartyMiniCardItem::image_select).Field("btn", &PartyMiniCardItem::btn);
    auto slot = ComponentRegistry::Register<PartySelectedMiniCardItem>(PartySelectedMiniCardItem::kComponentName);
    CardFields(slot);
    // Of the three card types, this one alone binds its click by name; `PartyMiniCardItem` exposes
    // its button as the `btn` field instead.
    slot.Operation("OnClick", &PartySelectedMiniCardItem::OnClick);
    ComponentRegistry::Register<StagePartySynergy>(StagePartySynergy::kComponentName)
        .Field("image_icon", &StagePartySynergy::image_icon)
        .Field("text_qty", &StagePartySynergy::text_qty);
    ComponentRegistry::Register<SynergyManager>(SynergyManager::kComponentName)
        .Field("synergys", &SynergyManager::synergys);
}

// The sort popup and the toggles list all their fields themselves; `Popup_Filtering` also takes
// the common panel fields.
void RegisterFilterTypes() {
    ComponentRegistry::Register<Popup_CharacterSort>(Popup_CharacterSort::kComponentName)
        .Field("text_current", &Popup_CharacterSort::text_current)
        .Field("toggles", &Popup_CharacterSort::toggles)
        .Operation("OnOff", &Popup_CharacterSort::OnOff)
        .Operation("Close", &Popup_CharacterSort::Close);
    // One toggle type has a field for a job and one for a tribe, so both kinds of toggle are
    // covered by the same registration.
    ComponentRegistry::Register<JobTribeToggle>(JobTribeToggle::kComponentName)
        .Field("image_highlight", &JobTribeToggle::image_highlight)
        .Field("job", &JobTribeToggle::job, CharacterDatas::JobType::None)
        .Field("tribe", &JobTribeToggle::tribe, CharacterDatas::TribeType::None)
        .Operation("Check", &JobTribeToggle::Check);
    ComponentRegistry::Register<JobTribeToggleGroup>(JobTribeToggleGroup::kComponentName)
        .Field("toggle_all", &JobTribeToggleGroup::toggle_all)
        .Field("toggles", &JobTribeToggleGroup::toggles)
        .Field("type", &JobTribeToggleGroup::type, StageDatas::MapEffect::TJ::Tribe);
    auto filter = ComponentRegistry::Register<Popup_Filtering>(Popup_Filtering::kComponentName);
    // `PanelFields` returns something the chain can continue on, so the type's own fields follow
    // the common ones directly.
    PanelFields(filter)
        .Field("jobfilter", &Popup_Filtering::jobfilter)
        .Field("tribefilter", &Popup_Filtering::tribefilter)
        .Operation("OnClickConfirm", &Popup_Filtering::OnClickConfirm);
}

// A member added to one of these classes cannot be bound by name until it gets a line here, and
// its string has to match the files exactly.
void RegisterPartyTypes() {
    ComponentRegistry::Register<PartySettingManager>(PartySettingManager::kComponentName)
        .Field("popup_characterSummary", &PartySettingManager::popup_characterSummary)
        .Field("popup_sort", &PartySettingManager::popup_sort)
        .Field("loopGridView", &PartySettingManager::loopGridView)
        .Field("prefab_card", &PartySettingManager::prefab_card)
        .Field("selectedSlot", &PartySettingManager::selectedSlot)
        .Field("tjMng", &PartySettingManager::tjMng)
        .Field("txt_providesummonstone", &PartySettingManager::txt_providesummonstone)
        .Field("txt_overall", &PartySettingManager::txt_overall)
        .Field("txt_sort", &PartySettingManager::txt_sort)
        .Field("clip_select", &PartySettingManager::clip_select)
        .Field("clip_unselect", &PartySettingManager::clip_unselect)
        .Field("popup_filtering", &PartySettingManager::popup_filtering)
        .Operation("OnClick_AutoDeploy", &PartySettingManager::OnClick_AutoDeploy)
        .Operation("OnClickSort", &PartySettingManager::OnClickSort)
        .Operation("OnClickFilter", &PartySettingManager::OnClickFilter);
    ComponentRegistry::Register<PartyPresetItem>(PartyPresetItem::kComponentName)
        .Field("characters", &PartyPresetItem::characters)
        .Field("text_presetIndex", &PartyPresetItem::text_presetIndex)
        .Field("text_combatQty", &PartyPresetItem::text_combatQty)
        .Field("text_usercombat", &PartyPresetItem::text_usercombat)
        .Field("text_apply", &PartyPresetItem::text_apply)
        .Operation("OnClickPresetApply", &PartyPresetItem::OnClickPresetApply);
    auto picker = ComponentRegistry::Register<UIPopup_PartyPresetOption>(UIPopup_PartyPresetOption::kComponentName);
    PanelFields(picker)
        .Field("listView", &UIPopup_PartyPresetOption::listView)
        .Field("prefab_row", &UIPopup_PartyPresetOption::prefab_row);
    auto panel = ComponentRegistry::Register<UIPanel_Party>(UIPanel_Party::kComponentName);
    // `nameID` and `addopenpanel` come from the base `UIPanel` and are listed here by the panel
    // itself; the filter popup and the preset picker do not list them. `Operation<std::int32_t>`
    // names the argument the call carries, and the cast on `Preset` picks its form that takes one
    // `std::int32_t`.
    PanelFields(panel)
        .Field("nameID", &UIPanel::nameID)
        .Field("addopenpanel", &UIPanel::addopenpanel, true)
        .Field("partyLabels", &UIPanel_Party::partyLabels)
        .Field("curLabel", &UIPanel_Party::curLabel)
        .Field("partySettingMng", &UIPanel_Party::partySettingMng)
        .Field("toggle", &UIPanel_Party::toggle)
        .Operation<std::int32_t>("OnClick_PresetIndex", &UIPanel_Party::OnClick_PresetIndex)
        .Operation("OnClickSettingComplete", &UIPanel_Party::OnClickSettingComplete)
        .Operation("OnClickEditPartyLabel", &UIPanel_Party::OnClickEditPartyLabel)
        .Operation<std::int32_t>("Preset", static_cast<void (UIPanel_Party::*)(std::int32_t)>(&UIPanel_Party::Preset));
}

}  // namespace

void RegisterCharactersComponentTypes() {
    // Raised before the calls below, so a nested call during registration returns at once instead
    // of registering twice. It is a plain flag without a lock, so calls have to stay on one
    // thread.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterUiComponentTypes();
    RegisterCardTypes();
    RegisterFilterTypes();
    RegisterPartyTypes();
    RegisterCharacterGrowthComponentTypes();
    // This registration keeps its own flag, so it does nothing here if it has already run on its
    // own.
    RegisterCollectionComponentTypes();
}

}  // namespace plumvale
