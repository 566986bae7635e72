// Registration of the character management screen's component types, its tabs and popups, and
// the formation's character summary.
#include "characters/CharacterGrowthComponentTypes.h"

#include <cstdint>

#include "characters/CharacterAffinity.h"
#include "characters/CharacterArtifact.h"
#include "characters/CharacterBasicInfo.h"
#include "characters/CharacterCostume.h"
#include "characters/CharacterSkill.h"
#include "characters/CharacterSkillInfoItem.h"
#include "characters/CharacterStat.h"
#include "characters/CharacterStatsItem.h"
#include "characters/CostumeItem.h"
#include "characters/GiftItem.h"
#include "characters/Popup_CharacterStatDetail.h"
#include "characters/Popup_ReinforceEffect.h"
#include "characters/SkillDetailItem.h"
#include "characters/SummarySkillInfo.h"
#include "characters/SummaryStatInfo.h"
#include "characters/UIPanel_CharacterManagement.h"
#include "characters/UIPanel_CharacterSummaryInfo.h"
#include "characters/UIPopup_Costume.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/media/SoundClipField.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {
namespace {

using engine::ComponentRegistry;

// Tells the component registry which fields and operations the character management screen, its
// tabs, its popups and the formation summary have, each under a string name.
// RegisterCharacterGrowthComponentTypes is the way in and runs four helpers, one for each area. A
// helper registers a type under its kComponentName, and the builder it gets back takes the entries
// in a chain. Types built as panels or tabs first pass through PanelFields or TabFields for the
// entries they share. State that the components work out while running, such as the closet's
// selected card, is not listed.
template <class T>
engine::ComponentTypeBuilder<T>& TabFields(engine::ComponentTypeBuilder<T>& type) {
    return PanelFields(type);
}

void RegisterScreen() {
    // The builder gets a name because TabFields takes it by non-const reference, which a temporary
    // cannot bind to. Types that need no shared entries chain straight from Register instead.
    auto screen = ComponentRegistry::Register<UIPanel_CharacterManagement>(UIPanel_CharacterManagement::kComponentName);
    // nameID and addopenpanel are members of the base UIPanel, yet they are added here and not by
    // PanelFields. Another panel that needs them has to list them itself, and the summary panel
    // further down does not. OnButtonChangeCharacter names std::int32_t because it takes an
    // argument, unlike the two operations before it.
    PanelFields(screen)
        .Field("nameID", &UIPanel::nameID)
        .Field("addopenpanel", &UIPanel::addopenpanel, true)
        .Field("skill", &UIPanel_CharacterManagement::skill)
        .Field("stat", &UIPanel_CharacterManagement::stat)
        .Field("artifact", &UIPanel_CharacterManagement::artifact)
        .Field("costume", &UIPanel_CharacterManagement::costume)
        .Field("affinity", &UIPanel_CharacterManagement::affinity)
        .Field("toggle", &UIPanel_CharacterManagement::toggle)
        .Field("tabs", &UIPanel_CharacterManagement::tabs)
        .Field("characterBasicInfo", &UIPanel_CharacterManagement::characterBasicInfo)
        .Field("baseFormPanel", &UIPanel_CharacterManagement::baseFormPanel)
        .Field("obj_max", &UIPanel_CharacterManagement::obj_max)
        .Operation("OnClickPrevious", &UIPanel_CharacterManagement::OnClickPrevious)
        .Operation("OnClickNext", &UIPanel_CharacterManagement::OnClickNext)
        .Operation<std::int32_t>("OnButtonChangeCharacter", &UIPanel_CharacterManagement::OnButtonChangeCharacter);

    // This type does not pass through PanelFields, so the entries below are all it gets. The
    // strings are separate from the member names: renaming a member in C++ leaves its string as it
    // was, and a misspelt string still compiles, whereas a wrong member pointer does not.
    ComponentRegistry::Register<CharacterBasicInfo>(CharacterBasicInfo::kComponentName)
        .Field("btn_select", &CharacterBasicInfo::btn_select)
        .Field("image_select", &CharacterBasicInfo::image_select)
        .Field("txt_name", &CharacterBasicInfo::txt_name)
        .Field("txt_costume", &CharacterBasicInfo::txt_costume)
        .Field("txt_affinity", &CharacterBasicInfo::txt_affinity)
        .Field("txt_overall", &CharacterBasicInfo::txt_overall)
        .Field("txt_job", &CharacterBasicInfo::txt_job)
        .Field("txt_tribe", &CharacterBasicInfo::txt_tribe)
        .Field("txts_grade", &CharacterBasicInfo::txts_grade)
        .Field("img_jobicon", &CharacterBasicInfo::img_jobicon)
        .Field("img_tribeicon", &CharacterBasicInfo::img_tribeicon)
        .Field("sg_character", &CharacterBasicInfo::sg_character)
        .Field("tf_spinepos", &CharacterBasicInfo::tf_spinepos)
        .Operation("OnClickRepresentButton", &CharacterBasicInfo::OnClickRepresentButton)
        .Operation("OnClickDetailStat", &CharacterBasicInfo::OnClickDetailStat);

    // One type serves for every kind of stat row, told apart by stattype, which is given HP here
    // as its third argument.
    ComponentRegistry::Register<CharacterStatsItem>(CharacterStatsItem::kComponentName)
        .Field("stattype", &CharacterStatsItem::stattype, CharacterDatas::Stats::HP)
        .Field("txt_name", &CharacterStatsItem::txt_name)
        .Field("txt_value", &CharacterStatsItem::txt_value);
    auto detail = ComponentRegistry::Register<Popup_CharacterStatDetail>(Popup_CharacterStatDetail::kComponentName);
    // The detail popup has no entries of its own, so the call is made for the shared ones and the
    // returned builder is dropped.
    PanelFields(detail);
    auto effect = ComponentRegistry::Register<Popup_ReinforceEffect>(Popup_ReinforceEffect::kComponentName);
    // Adds the effect popup's own entries on top of the shared ones. duration is the one entry of
    // this type with a third argument, 1.0f.
    PanelFields(effect)
        .Field("fx_success", &Popup_ReinforceEffect::fx_success)
        .Field("fx_fail", &Popup_ReinforceEffect::fx_fail)
        .Field("fx_puzzle", &Popup_ReinforceEffect::fx_puzzle)
        .Field("popupCanvas", &Popup_ReinforceEffect::popupCanvas)
        .Field("sound_success", &Popup_ReinforceEffect::sound_success)
        .Field("duration", &Popup_ReinforceEffect::duration, 1.0f);
}

void RegisterTabs() {
    auto skill = ComponentRegistry::Register<CharacterSkill>(CharacterSkill::kComponentName);
    // The skill tab shares obj_detail, helppopup and OnClickHelpIcon with the stat, artifact and
    // affinity tabs, but each tab lists its own members, so a change to one of these names has to
    // be made in four places. It is also the one tab of the five without a grayscale entry.
    TabFields(skill)
        .Field("img_icon", &CharacterSkill::img_icon)
        .Field("txt_name", &CharacterSkill::txt_name)
        .Field("txt_level", &CharacterSkill::txt_level)
        .Field("txt_desc", &CharacterSkill::txt_desc)
        .Field("txt_upgradeprice", &CharacterSkill::txt_upgradeprice)
        .Field("btn_reinforce", &CharacterSkill::btn_reinforce)
        .Field("obj_detail", &CharacterSkill::obj_detail)
        .Field("helppopup", &CharacterSkill::helppopup)
        .Operation("OnClickActiveSkill", &CharacterSkill::OnClickActiveSkill)
        .Operation("OnClickHelpIcon", &CharacterSkill::OnClickHelpIcon);
    // SkillDetailItem and CharacterSkillInfoItem look alike but are separate types with their own
    // members: the first has a description text, the second an upgrade price. An entry added to
    // one does not reach the other.
    ComponentRegistry::Register<SkillDetailItem>(SkillDetailItem::kComponentName)
        .Field("img_icon", &SkillDetailItem::img_icon)
        .Field("txt_level", &SkillDetailItem::txt_level)
        .Field("txt_name", &SkillDetailItem::txt_name)
        .Field("txt_desc", &SkillDetailItem::txt_desc);
    ComponentRegistry::Register<CharacterSkillInfoItem>(CharacterSkillInfoItem::kComponentName)
        .Field("img_icon", &CharacterSkillInfoItem::img_icon)
        .Field("txt_name", &CharacterSkillInfoItem::txt_name)
        .Field("txt_upgradeprice", &CharacterSkillInfoItem::txt_upgradeprice)
        .Field("txt_level", &CharacterSkillInfoItem::txt_level);

    auto stat = ComponentRegistry::Register<CharacterStat>(CharacterStat::kComponentName);
    // Both operation and field names are plain strings paired with a member pointer, so helppopup
    // and OnClickHelpIcon must be listed separately even though they belong to the same feature by
    // name.
    TabFields(stat)
        .Field("button_Levelup", &CharacterStat::button_Levelup)
        .Field("obj_detail", &CharacterStat::obj_detail)
        .Field("text_name", &CharacterStat::text_name)
        .Field("text_level", &CharacterStat::text_level)
        .Field("text_pieces", &CharacterStat::text_pieces)
        .Field("text_statdesc", &CharacterStat::text_statdesc)
        .Field("text_skilldesc", &CharacterStat::text_skilldesc)
        .Field("img_piece", &CharacterStat::img_piece)
        .Field("img_puzzle", &CharacterStat::img_puzzle)
        .Field("tr_puzzle", &CharacterStat::tr_puzzle)
        .Field("grayscale", &CharacterStat::grayscale)
        .Field("helppopup", &CharacterStat::helppopup)
        .Operation("OnClickHelpIcon", &CharacterStat::OnClickHelpIcon);

    auto artifact = ComponentRegistry::Register<CharacterArtifact>(CharacterArtifact::kComponentName);
    // The longest list of the tabs. Entries numbered 1 and 2, such as text_type1 and text_type2 or
    // sprites1 and sprites2, are separate members, so a third would need a new member and a new
    // entry for each. Refresh is registered as an operation here, which no other tab does.
    TabFields(artifact)
        .Field("toggle", &CharacterArtifact::toggle)
        .Field("slotToggles", &CharacterArtifact::slotToggles)
        .Field("itemicon", &CharacterArtifact::itemicon)
        .Field("grayscale", &CharacterArtifact::grayscale)
        .Field("text_name", &CharacterArtifact::text_name)
        .Field("text_level", &CharacterArtifact::text_level)
        .Field("text_desc", &CharacterArtifact::text_desc)
        .Field("text_options", &CharacterArtifact::text_options)
        .Field("text_probability", &CharacterArtifact::text_probability)
        .Field("text_reinforceGold", &CharacterArtifact::text_reinforceGold)
        .Field("text_typename1", &CharacterArtifact::text_typename1)
        .Field("text_typename2", &CharacterArtifact::text_typename2)
        .Field("text_type1", &CharacterArtifact::text_type1)
        .Field("text_type2", &CharacterArtifact::text_type2)
        .Field("btn_Make", &CharacterArtifact::btn_Make)
        .Field("btn_Reinforce", &CharacterArtifact::btn_Reinforce)
        .Field("toggle_fixenhance", &CharacterArtifact::toggle_fixenhance)
        .Field("obj_detail", &CharacterArtifact::obj_detail)
        .Field("obj_confirmReinforce", &CharacterArtifact::obj_confirmReinforce)
        .Field("sprites1", &CharacterArtifact::sprites1)
        .Field("sprites2", &CharacterArtifact::sprites2)
        .Field("img_type1", &CharacterArtifact::img_type1)
        .Field("img_type2", &CharacterArtifact::img_type2)
        .Field("helppopup", &CharacterArtifact::helppopup)
        .Operation("Refresh", &CharacterArtifact::Refresh)
        .Operation("OnClickHelpIcon", &CharacterArtifact::OnClickHelpIcon);

    auto affinity = ComponentRegistry::Register<CharacterAffinity>(CharacterAffinity::kComponentName);
    // giftItems goes in as one entry, while the fields of a single gift are registered with
    // GiftItem below. A new field for a gift therefore belongs there and not in this chain.
    TabFields(affinity)
        .Field("text_name", &CharacterAffinity::text_name)
        .Field("text_level", &CharacterAffinity::text_level)
        .Field("text_desc", &CharacterAffinity::text_desc)
        .Field("image_affinityIcon", &CharacterAffinity::image_affinityIcon)
        .Field("giftItems", &CharacterAffinity::giftItems)
        .Field("btn_affinityup", &CharacterAffinity::btn_affinityup)
        .Field("obj_materials", &CharacterAffinity::obj_materials)
        .Field("obj_detail", &CharacterAffinity::obj_detail)
        .Field("grayscale", &CharacterAffinity::grayscale)
        .Field("helppopup", &CharacterAffinity::helppopup)
        .Operation("OnClickHelpIcon", &CharacterAffinity::OnClickHelpIcon);
    // GiftItem is registered as a type of its own, without the entries shared by tabs and panels.
    ComponentRegistry::Register<GiftItem>(GiftItem::kComponentName)
        .Field("image_icon", &GiftItem::image_icon)
        .Field("rt_img", &GiftItem::rt_img)
        .Field("text_ownQty", &GiftItem::text_ownQty);
}

void RegisterCloset() {
    auto closet = ComponentRegistry::Register<CharacterCostume>(CharacterCostume::kComponentName);
    // Lists what CharacterCostume needs before Awake and Set can work: without gridview, for
    // instance, Awake skips the grid and no card is ever filled. prefab_card is a shared template
    // and not a Ref to an object in the scene; Awake hands it to EnsureGridTemplate. curList,
    // curitem, wearitem and isOpen are left out because Set rebuilds them at each opening. There
    // is no operation here: clicks reach the closet through the callbacks it gives to its cards
    // and its button.
    TabFields(closet)
        .Field("button", &CharacterCostume::button)
        .Field("text_btn", &CharacterCostume::text_btn)
        .Field("onwear", &CharacterCostume::onwear)
        .Field("text_title", &CharacterCostume::text_title)
        .Field("text_userCandyCount", &CharacterCostume::text_userCandyCount)
        .Field("text_userTicketCount", &CharacterCostume::text_userTicketCount)
        .Field("characterSpine", &CharacterCostume::characterSpine)
        .Field("gridview", &CharacterCostume::gridview)
        .Field("prefab_card", &CharacterCostume::prefab_card)
        .Field("clip", &CharacterCostume::clip)
        .Field("grayscale", &CharacterCostume::grayscale);
    // OnClickCard is the operation through which a press enters the card, and from there the
    // closet. tweenkill is not listed, since the card finds or adds it on first use, and neither
    // are data and onClick, which CostumeItem::Set supplies each time a card is filled.
    ComponentRegistry::Register<CostumeItem>(CostumeItem::kComponentName)
        .Field("image_front", &CostumeItem::image_front)
        .Field("image_back", &CostumeItem::image_back)
        .Field("image_lock", &CostumeItem::image_lock)
        .Field("image_new", &CostumeItem::image_new)
        .Field("text_wear", &CostumeItem::text_wear)
        .Field("text_title", &CostumeItem::text_title)
        .Field("text_desc", &CostumeItem::text_desc)
        .Field("priceTag", &CostumeItem::priceTag)
        .Field("priceTag1", &CostumeItem::priceTag1)
        .Field("obj_wear", &CostumeItem::obj_wear)
        .Operation("OnClickCard", &CostumeItem::OnClickCard);
    auto popup = ComponentRegistry::Register<UIPopup_Costume>(UIPopup_Costume::kComponentName);
    // The popup is filled by UIPopup_Costume::Set, which skips any of these images and texts that
    // is not assigned. OnButtonBuy is its one operation and gives the answer that starts the
    // purchase. The pending callback is left out, as it exists just between Set and that press.
    PanelFields(popup)
        .Field("image_icon", &UIPopup_Costume::image_icon)
        .Field("image_currency", &UIPopup_Costume::image_currency)
        .Field("text_name", &UIPopup_Costume::text_name)
        .Field("text_currency", &UIPopup_Costume::text_currency)
        .Field("text_count", &UIPopup_Costume::text_count)
        .Operation("OnButtonBuy", &UIPopup_Costume::OnButtonBuy);
}

void RegisterSummary() {
    auto statPage = ComponentRegistry::Register<SummaryStatInfo>(SummaryStatInfo::kComponentName);
    // The stat page gets the shared entries and no more.
    PanelFields(statPage);
    auto skillPage = ComponentRegistry::Register<SummarySkillInfo>(SummarySkillInfo::kComponentName);
    // passiveskil is spelt with one l in both the string and the member; the two are independent,
    // so correcting one does not correct the other.
    PanelFields(skillPage)
        .Field("activeskill", &SummarySkillInfo::activeskill)
        .Field("passiveskil", &SummarySkillInfo::passiveskil);
    auto summary =
        ComponentRegistry::Register<UIPanel_CharacterSummaryInfo>(UIPanel_CharacterSummaryInfo::kComponentName);
    // statinfo and skillinfo are this panel's entries for its pages, whose own types are
    // registered just above. As on the management screen, stepping to another character is offered
    // as two operations without an argument and one that takes a std::int32_t.
    PanelFields(summary)
        .Field("txt_name", &UIPanel_CharacterSummaryInfo::txt_name)
        .Field("txt_costume", &UIPanel_CharacterSummaryInfo::txt_costume)
        .Field("img_jobicon", &UIPanel_CharacterSummaryInfo::img_jobicon)
        .Field("txt_job", &UIPanel_CharacterSummaryInfo::txt_job)
        .Field("img_tribeicon", &UIPanel_CharacterSummaryInfo::img_tribeicon)
        .Field("txt_tribe", &UIPanel_CharacterSummaryInfo::txt_tribe)
        .Field("statinfo", &UIPanel_CharacterSummaryInfo::statinfo)
        .Field("skillinfo", &UIPanel_CharacterSummaryInfo::skillinfo)
        .Field("toggle_stat", &UIPanel_CharacterSummaryInfo::toggle_stat)
        .Field("toggle_skill", &UIPanel_CharacterSummaryInfo::toggle_skill)
        .Field("spine", &UIPanel_CharacterSummaryInfo::spine)
        .Operation("OnClickPrevious", &UIPanel_CharacterSummaryInfo::OnClickPrevious)
        .Operation("OnClickNext", &UIPanel_CharacterSummaryInfo::OnClickNext)
        .Operation<std::int32_t>("OnClick_CharacterChange", &UIPanel_CharacterSummaryInfo::OnClick_CharacterChange);
}

}  // namespace

// The helpers are local to this source file, so this function is how other code reaches them. A
// new component type has to be added to one of the four, or to a fifth called from here, to be
// registered. No flag is kept, so a second call would register everything again.
void RegisterCharacterGrowthComponentTypes() {
    RegisterScreen();
    RegisterTabs();
    RegisterCloset();
    RegisterSummary();
}

}  // namespace plumvale
