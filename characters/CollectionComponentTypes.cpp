// Registration of the collection screens' component types with their fields.
#include "characters/CollectionComponentTypes.h"

#include "characters/CharacterListItem.h"
#include "characters/Menu_UserInfo.h"
#include "characters/UIPanel_CharacterList.h"
#include "characters/UIPanel_Profile.h"
#include "characters/UIPopup_LevelUp.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/media/SoundClipField.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {
namespace {

using engine::ComponentRegistry;

void RegisterLevelUp() {
    ComponentRegistry::Register<UIPopup_LevelUp>(UIPopup_LevelUp::kComponentName)
        .Field("levelupList", &UIPopup_LevelUp::levelupList)
        .Field("text_prevValues", &UIPopup_LevelUp::text_prevValues)
        .Field("text_nextVales", &UIPopup_LevelUp::text_nextVales)
        .Field("text_nextLevel", &UIPopup_LevelUp::text_nextLevel)
        .Field("text_touch", &UIPopup_LevelUp::text_touch)
        .Field("skeleton", &UIPopup_LevelUp::skeleton)
        .Field("particle", &UIPopup_LevelUp::particle)
        .Field("sound", &UIPopup_LevelUp::sound)
        .Field("sound_reward", &UIPopup_LevelUp::sound_reward)
        .Field("particle_item", &UIPopup_LevelUp::particle_item)
        .Field("cg", &UIPopup_LevelUp::cg)
        .Operation("OnScreenTouch", &UIPopup_LevelUp::OnScreenTouch);
}

void RegisterCharacterList() {
    ComponentRegistry::Register<CharacterListItem>(CharacterListItem::kComponentName)
        .Field("img_card", &CharacterListItem::img_card)
        .Field("txt_name", &CharacterListItem::txt_name)
        .Field("img_alram", &CharacterListItem::img_alram)
        .Field("fadegroup", &CharacterListItem::fadegroup)
        .Operation("OnClick", &CharacterListItem::OnClick);
    auto list = ComponentRegistry::Register<UIPanel_CharacterList>(UIPanel_CharacterList::kComponentName);
    PanelFields(list)
        .Field("nameID", &UIPanel::nameID)
        .Field("addopenpanel", &UIPanel::addopenpanel, true)
        .Field("ui_characterManagement", &UIPanel_CharacterList::ui_characterManagement)
        .Field("uIPanel_Party", &UIPanel_CharacterList::uIPanel_Party)
        .Field("popup_sort", &UIPanel_CharacterList::popup_sort)
        .Field("loopGridView", &UIPanel_CharacterList::loopGridView)
        .Field("prefab_card", &UIPanel_CharacterList::prefab_card)
        .Field("txt_qty", &UIPanel_CharacterList::txt_qty)
        .Field("txt_sort", &UIPanel_CharacterList::txt_sort)
        .Field("movingPanels", &UIPanel_CharacterList::movingPanels)
        .Field("popup_filtering", &UIPanel_CharacterList::popup_filtering)
        .Field("clippath", &UIPanel_CharacterList::clippath, std::string("AudioFiles/UISounds/ButtonAccept.wav"))
        .Field("firstShownItemCount", &UIPanel_CharacterList::firstShownItemCount)
        .Operation("OnClickSort", &UIPanel_CharacterList::OnClickSort)
        .Operation("OnClickFilterButton", &UIPanel_CharacterList::OnClickFilterButton)
        .Operation("OnClickPartyButton", &UIPanel_CharacterList::OnClickPartyButton)
        .Operation<std::int32_t>("SelectCharacterWithIndex", &UIPanel_CharacterList::SelectCharacterWithIndex);
}

void RegisterProfilePictures() {
    ComponentRegistry::Register<Profile>(Profile::kComponentName)
        .Field("image_profile", &Profile::image_profile)
        .Field("text_name", &Profile::text_name)
        .Field("text_costume", &Profile::text_costume)
        .Field("text_desc", &Profile::text_desc)
        .Field("button_change", &Profile::button_change)
        .Field("image_Ranks", &Profile::image_Ranks)
        .Operation("OnClickChangeButton", &Profile::OnClickChangeButton);
    ComponentRegistry::Register<ProfileSlotItem>(ProfileSlotItem::kComponentName)
        .Field("image_black", &ProfileSlotItem::image_black)
        .Field("image_lock", &ProfileSlotItem::image_lock)
        .Field("image_select", &ProfileSlotItem::image_select)
        .Field("image_character", &ProfileSlotItem::image_character)
        .Field("image_Ranks", &ProfileSlotItem::image_Ranks)
        .Operation("OnClick", &ProfileSlotItem::OnClick);
    auto panel = ComponentRegistry::Register<UIPanel_Profile>(UIPanel_Profile::kComponentName);
    PanelFields(panel)
        .Field("nameID", &UIPanel::nameID)
        .Field("addopenpanel", &UIPanel::addopenpanel, true)
        .Field("profile", &UIPanel_Profile::profile)
        .Field("gridView", &UIPanel_Profile::gridView)
        .Field("prefab_slot", &UIPanel_Profile::prefab_slot)
        .Field("text_button", &UIPanel_Profile::text_button)
        .Operation("OnClickOwnProfiles", &UIPanel_Profile::OnClickOwnProfiles);
}

void RegisterAccountPage() {
    auto page = ComponentRegistry::Register<Menu_UserInfo>(Menu_UserInfo::kComponentName);
    PanelFields(page)
        .Field("img_profileface", &Menu_UserInfo::img_profileface)
        .Field("txt_nickname", &Menu_UserInfo::txt_nickname)
        .Field("txt_level", &Menu_UserInfo::txt_level)
        .Field("txt_characterqty", &Menu_UserInfo::txt_characterqty)
        .Field("txt_overall", &Menu_UserInfo::txt_overall)
        .Field("txt_id", &Menu_UserInfo::txt_id)
        .Field("txt_accounttype", &Menu_UserInfo::txt_accounttype)
        .Field("btn_google", &Menu_UserInfo::btn_google)
        .Field("btn_facebook", &Menu_UserInfo::btn_facebook)
        .Field("image_Ranks", &Menu_UserInfo::image_Ranks)
        .Operation("OnClickChangeNickname", &Menu_UserInfo::OnClickChangeNickname)
        .Operation("OnClickMapGoogleAccount", &Menu_UserInfo::OnClickMapGoogleAccount)
        .Operation("OnClickMApFacebookAccount", &Menu_UserInfo::OnClickMApFacebookAccount)
        .Operation("OnClickLogout", &Menu_UserInfo::OnClickLogout)
        .Operation("OnClickedSendEmail", &Menu_UserInfo::OnClickedSendEmail);
}

}  // namespace

void RegisterCollectionComponentTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterUiComponentTypes();
    RegisterLevelUp();
    RegisterCharacterList();
    RegisterProfilePictures();
    RegisterAccountPage();
}

}  // namespace plumvale
