// Registration of the collection screens' component types with their fields.
#include "characters/CollectionComponentTypes.h"

#include "characters/CharacterListItem.h"
#include "characters/Menu_UserInfo.h"
#include "characters/UIPanel_CharacterList.h"
#include "characters/UIPanel_Encyclopedia.h"
#include "characters/UIPanel_Profile.h"
#include "characters/UIPopup_LevelUp.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/media/SoundClipField.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {
namespace {

using engine::ComponentRegistry;

// Registers, by name, the fields and operations of the level-up popup and of the character list,
// profile, account and encyclopedia screens. `RegisterCollectionComponentTypes` is the way in: it
// registers the UI types, then runs the five helpers here once. Each helper gets a builder per
// component from the registry and adds entries that pair a string with a member pointer;
// panel-like types go through `PanelFields` first. The strings are what files bind to, so
// spellings such as `text_nextVales` must stay in step with the files even if the member is
// renamed.
void RegisterLevelUp() {
    // This popup does not go through `PanelFields`, so it lists its `cg` itself.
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

// The card and the panel are separate components with separate operations: the card's `OnClick`
// carries no argument, while the panel's `SelectCharacterWithIndex` is told which character by
// index.
void RegisterCharacterList() {
    // `img_alram` is spelled this way in both the string and the member; changing the string alone
    // would cut off files that use the present key.
    ComponentRegistry::Register<CharacterListItem>(CharacterListItem::kComponentName)
        .Field("img_card", &CharacterListItem::img_card)
        .Field("txt_name", &CharacterListItem::txt_name)
        .Field("img_alram", &CharacterListItem::img_alram)
        .Field("fadegroup", &CharacterListItem::fadegroup)
        .Operation("OnClick", &CharacterListItem::OnClick);
    auto list = ComponentRegistry::Register<UIPanel_CharacterList>(UIPanel_CharacterList::kComponentName);
    // `nameID` and `addopenpanel` are members of the base `UIPanel`, and each full panel in these
    // registrations adds them in its own chain. The sound path is wrapped in `std::string` because
    // a bare literal is a character array, not a string object.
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

// The large view and the slots both have `image_Ranks` but share no helper. Each entry points to
// its own class's member, so a change to one does not reach the other.
void RegisterProfilePictures() {
    ComponentRegistry::Register<Profile>(Profile::kComponentName)
        .Field("image_profile", &Profile::image_profile)
        .Field("text_name", &Profile::text_name)
        .Field("text_costume", &Profile::text_costume)
        .Field("text_desc", &Profile::text_desc)
        .Field("button_change", &Profile::button_change)
        .Field("image_Ranks", &Profile::image_Ranks)
        .Operation("OnClickChangeButton", &Profile::OnClickChangeButton);
    // The click carries no argument, so a slot has to know from its own state which picture it
    // stands for.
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

// The account page takes the common panel entries but, unlike the full panels, does not list
// `nameID` or `addopenpanel`.
void RegisterAccountPage() {
    auto page = ComponentRegistry::Register<Menu_UserInfo>(Menu_UserInfo::kComponentName);
    // Keys are plain text and nothing ties them to the methods when the code is built, so a
    // mistyped string still compiles. `OnClickMApFacebookAccount` therefore has to keep its
    // capitals as the files have them.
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

// Covers the encyclopedia from its cards up to the panel. The panel refers to its lobby and
// details, and the details to their tab pages, through fields, so the whole set has to be
// registered before a file holding the panel is read.
void RegisterEncyclopedia() {
    ComponentRegistry::Register<ProfileCardItem>(ProfileCardItem::kComponentName)
        .Field("image_card", &ProfileCardItem::image_card)
        .Field("text_name", &ProfileCardItem::text_name)
        .Field("fadegroup", &ProfileCardItem::fadegroup)
        .Operation("OnClick", &ProfileCardItem::OnClick);
    auto lobby = ComponentRegistry::Register<Encyclopedia_Lobby>(Encyclopedia_Lobby::kComponentName);
    // `ClickProfileCardWithIndex` gets the index from its caller, and the type in angle brackets
    // has to match the method's parameter. A single card binds a plain `OnClick` instead.
    PanelFields(lobby)
        .Field("text_ownQty", &Encyclopedia_Lobby::text_ownQty)
        .Field("text_btn", &Encyclopedia_Lobby::text_btn)
        .Field("gridView", &Encyclopedia_Lobby::gridView)
        .Field("prefab_card", &Encyclopedia_Lobby::prefab_card)
        .Field("firstShownItemCount", &Encyclopedia_Lobby::firstShownItemCount)
        .Operation("OnButtonClick", &Encyclopedia_Lobby::OnButtonClick)
        .Operation<std::int32_t>("ClickProfileCardWithIndex", &Encyclopedia_Lobby::ClickProfileCardWithIndex);
    ComponentRegistry::Register<EncyclopediaVoiceItem>(EncyclopediaVoiceItem::kComponentName)
        .Field("ts", &EncyclopediaVoiceItem::ts)
        .Operation("OnClickPlayButton", &EncyclopediaVoiceItem::OnClickPlayButton);
    // This is the encyclopedia's own profile page, a different class from the `Profile` registered
    // for the picture screen.
    auto profile = ComponentRegistry::Register<Encyclopedia_Profile>(Encyclopedia_Profile::kComponentName);
    PanelFields(profile)
        .Field("rankCharacters", &Encyclopedia_Profile::rankCharacters)
        .Field("items", &Encyclopedia_Profile::items)
        .Field("audioSource", &Encyclopedia_Profile::audioSource);
    // Open and locked entries are two types. This one has pictures, texts and a click; the locked
    // one has a single text and no operation a file could bind.
    ComponentRegistry::Register<EncyclopediaIntimacyItem>(EncyclopediaIntimacyItem::kComponentName)
        .Field("image_intimacy", &EncyclopediaIntimacyItem::image_intimacy)
        .Field("text_intimacy", &EncyclopediaIntimacyItem::text_intimacy)
        .Field("image_photo", &EncyclopediaIntimacyItem::image_photo)
        .Field("text_content", &EncyclopediaIntimacyItem::text_content)
        .Operation("OnClickPhotoDetail", &EncyclopediaIntimacyItem::OnClickPhotoDetail);
    ComponentRegistry::Register<EncyclopediaIntimacyLockItem>(EncyclopediaIntimacyLockItem::kComponentName)
        .Field("text_intimacy", &EncyclopediaIntimacyLockItem::text_intimacy);
    // The class is spelled `Encyclopedia_Frienship`, but it is registered under `kComponentName`,
    // so renaming the class leaves files valid as long as that constant keeps its value.
    auto friendship = ComponentRegistry::Register<Encyclopedia_Frienship>(Encyclopedia_Frienship::kComponentName);
    PanelFields(friendship)
        .Field("prefab_item", &Encyclopedia_Frienship::prefab_item)
        .Field("contentParent", &Encyclopedia_Frienship::contentParent)
        .Field("lockItem", &Encyclopedia_Frienship::lockItem);
    auto photo = ComponentRegistry::Register<UIPopup_Photo>(UIPopup_Photo::kComponentName);
    PanelFields(photo).Field("image_photo", &UIPopup_Photo::image_photo);
    ComponentRegistry::Register<EncyclopediaPhotoItem>(EncyclopediaPhotoItem::kComponentName)
        .Field("image_photo", &EncyclopediaPhotoItem::image_photo)
        .Operation("OnClickPhoto", &EncyclopediaPhotoItem::OnClickPhoto);
    auto album = ComponentRegistry::Register<Encyclopedia_Album>(Encyclopedia_Album::kComponentName);
    PanelFields(album)
        .Field("gridView", &Encyclopedia_Album::gridView)
        .Field("prefab_photo", &Encyclopedia_Album::prefab_photo)
        .Field("obj_empty", &Encyclopedia_Album::obj_empty);
    // A binding to `SetRank` supplies an integer, so the caller decides the rank.
    auto motion = ComponentRegistry::Register<Encyclopedia_Motion>(Encyclopedia_Motion::kComponentName);
    PanelFields(motion)
        .Field("spineUI", &Encyclopedia_Motion::spineUI)
        .Field("text_rank", &Encyclopedia_Motion::text_rank)
        .Field("motiontoggle", &Encyclopedia_Motion::motiontoggle)
        .Field("btn_left", &Encyclopedia_Motion::btn_left)
        .Field("btn_right", &Encyclopedia_Motion::btn_right)
        .Operation<std::int32_t>("SetRank", &Encyclopedia_Motion::SetRank);
    // The operation carries a `bool`, so the handler is called with a state and has to deal with
    // both true and false. `OnChnageValue` is the key as spelled.
    ComponentRegistry::Register<Encyclopedia_MotionToggle>(Encyclopedia_MotionToggle::kComponentName)
        .Field("motion", &Encyclopedia_MotionToggle::motion)
        .Operation<bool>("OnChnageValue", &Encyclopedia_MotionToggle::OnChnageValue);
    // There is one `bool` operation for each of the pages `profile`, `friendship`, `album` and
    // `motion`. A further tab needs its field, its operation and its page type added here, since
    // none of them follows from the others.
    auto details = ComponentRegistry::Register<Encyclopedia_Details>(Encyclopedia_Details::kComponentName);
    PanelFields(details)
        .Field("toggle", &Encyclopedia_Details::toggle)
        .Field("tabs", &Encyclopedia_Details::tabs)
        .Field("friendship", &Encyclopedia_Details::friendship)
        .Field("profile", &Encyclopedia_Details::profile)
        .Field("album", &Encyclopedia_Details::album)
        .Field("motion", &Encyclopedia_Details::motion)
        .Field("spine", &Encyclopedia_Details::spine)
        .Field("text_name", &Encyclopedia_Details::text_name)
        .Field("text_rank", &Encyclopedia_Details::text_rank)
        .Operation<bool>("OnProfileValueChanged", &Encyclopedia_Details::OnProfileValueChanged)
        .Operation<bool>("OnFriendValueChanged", &Encyclopedia_Details::OnFriendValueChanged)
        .Operation<bool>("OnAlbumValueChanged", &Encyclopedia_Details::OnAlbumValueChanged)
        .Operation<bool>("OnMotionValueChanged", &Encyclopedia_Details::OnMotionValueChanged);
    auto panel = ComponentRegistry::Register<UIPanel_Encyclopedia>(UIPanel_Encyclopedia::kComponentName);
    PanelFields(panel)
        .Field("nameID", &UIPanel::nameID)
        .Field("addopenpanel", &UIPanel::addopenpanel, true)
        .Field("lobby", &UIPanel_Encyclopedia::lobby)
        .Field("details", &UIPanel_Encyclopedia::details)
        .Field("button_back", &UIPanel_Encyclopedia::button_back);
}

}  // namespace

// Can run directly or from `RegisterCharactersComponentTypes`; the flag turns the later call into
// a no-op, so either order registers this set once.
void RegisterCollectionComponentTypes() {
    static bool registered = false;
    if (registered) return;
    // Raised before the helpers run, so a nested call returns at once. It also means that a run
    // broken off by an exception is not repeated.
    registered = true;
    // UI types go first because the screens here are built on them. The party registration asks
    // for them too, so this call is made on either route.
    RegisterUiComponentTypes();
    RegisterLevelUp();
    RegisterCharacterList();
    RegisterProfilePictures();
    RegisterAccountPage();
    RegisterEncyclopedia();
}

}  // namespace plumvale
