// Registration of the lobby's component types with their fields.
#include "lobby/LobbyComponentTypes.h"

#include <cstdint>

#include "characters/CharactersComponentTypes.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/media/SoundClipField.h"
#include "engine/story/StoryComponentTypes.h"
#include "gamedata/tables/StageData.h"
#include "lobby/BackgroundItem.h"
#include "lobby/ChapterItem.h"
#include "lobby/Chapter_Manager.h"
#include "lobby/DialogueEffect_Manager.h"
#include "lobby/DialogueSystem.h"
#include "lobby/EpisodeItem.h"
#include "lobby/Episode_Manager.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyButtons.h"
#include "lobby/LobbyDirectingManager.h"
#include "lobby/LobbyPanels.h"
#include "lobby/Lobby_UserData.h"
#include "lobby/MazeEnterance.h"
#include "lobby/Menu_Background.h"
#include "lobby/MonsterMiniCardItem.h"
#include "lobby/MyClickUI.h"
#include "lobby/MyScriptableButton.h"
#include "lobby/Nani.h"
#include "lobby/NaniParticle.h"
#include "lobby/NaninovelSpine.h"
#include "lobby/QuickClearDirector.h"
#include "lobby/Slot_Story.h"
#include "lobby/StageDetailItem.h"
#include "lobby/StageNode.h"
#include "lobby/StageRewardItem.h"
#include "lobby/StageSelectingButtonDirecting.h"
#include "lobby/StaminaProgressbar.h"
#include "lobby/StaminaTimer.h"
#include "lobby/TutorialRegistration.h"
#include "lobby/UIPanel_Menu.h"
#include "lobby/UIPanel_StageSelection.h"
#include "lobby/UIPanel_Story.h"
#include "lobby/UIPopup_FatigueRecovery.h"
#include "lobby/UIPopup_QuickClear.h"
#include "lobby/UIPopup_StageDetail.h"
#include "lobby/UIPopup_StagePartySetting.h"
#include "lobby/UIPopup_SweepConfirm.h"
#include "lobby/Village.h"
#include "lobby/Village_Theme.h"
#include "lobby/WealthCounter.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {
namespace {

using engine::ComponentRegistry;

// Adds the members shared by the button animations to the builder of a concrete type `T`, and
// hands the same builder back so that the caller can chain its own fields. LobbyDirectingManager
// and StageSelectingButtonDirecting both go through it, so a field added here reaches both.
template <class T>
engine::ComponentTypeBuilder<T>& DirectingFields(engine::ComponentTypeBuilder<T>& type) {
    // The third argument of `Field` is the member's default value. Where the class is at hand it
    // repeats the initialiser, as 0.05 does for Episode_Manager::delayValue, so change the two
    // together.
    type.Field("speed", &PanelButtonDirecting::speed, 0.05f)
        .Field("delay", &PanelButtonDirecting::delay, 0.04f)
        .Operation("PlayDirecting", &PanelButtonDirecting::PlayDirecting);
    // `CurveField` is a free function taking the builder, not a builder method, so it cannot stand
    // inside the chain and comes last.
    return CurveField(type, "ease", &PanelButtonDirecting::ease);
}

// The panel fields plus the two members of `UIPanel` itself. The stage map, the menu and the story
// screen use it; popups and tabs call `PanelFields` alone and so register neither `nameID` nor
// `addopenpanel` here.
template <class T>
engine::ComponentTypeBuilder<T>& StackedPanelFields(engine::ComponentTypeBuilder<T>& type) {
    // `addopenpanel` defaults to true, so a panel that should differ has to say so in its data.
    return PanelFields(type).Field("nameID", &UIPanel::nameID).Field("addopenpanel", &UIPanel::addopenpanel, true);
}

// The strings given to `Field` and `Operation` are looked up at run time, for example by
// `PanelLink`. Renaming a C++ member is caught by the compiler, but a changed string still
// compiles and then no longer matches the data or links that use the old one.
void RegisterHubTypes() {
    // `lobbyDirecting` is left out of the list because it is found on first use, and `NeedCheck`
    // because it is static and belongs to the process, not to one lobby.
    auto lobby = ComponentRegistry::Register<Lobby>(Lobby::kComponentName);
    // `back` is a member of the base class LobbyHub but is listed here, under the concrete type.
    // One `Field` call serves references, the sound clip and the string alike, since the value
    // type is deduced from the member pointer.
    PanelFields(lobby)
        .Field("back", &LobbyHub::back)
        .Field("maincanvas", &Lobby::maincanvas)
        .Field("home", &Lobby::home)
        .Field("profile", &Lobby::profile)
        .Field("menu", &Lobby::menu)
        .Field("text_panelName", &Lobby::text_panelName)
        .Field("urlbtn", &Lobby::urlbtn)
        .Field("spProgress", &Lobby::spProgress)
        .Field("representcharacter", &Lobby::representcharacter)
        .Field("background", &Lobby::background)
        .Field("achievementAlram", &Lobby::achievementAlram)
        .Field("characterAlram", &Lobby::characterAlram)
        .Field("clip_bgm", &Lobby::clip_bgm)
        .Field("cafeurl", &Lobby::cafeurl)
        .Operation("OnClickOpenCafe", &Lobby::OnClickOpenCafe);
    ComponentRegistry::Register<LobbyPanels>(LobbyPanels::kComponentName).Field("panels", &LobbyPanels::panels);
    // The builder is kept in a variable because `DirectingFields` takes it by non-const reference,
    // which a temporary cannot bind to. The same pattern recurs wherever a shared helper adds
    // fields.
    auto directing = ComponentRegistry::Register<LobbyDirectingManager>(LobbyDirectingManager::kComponentName);
    DirectingFields(directing)
        .Field("btns_left", &LobbyDirectingManager::btns_left)
        .Field("btns_leftBottom", &LobbyDirectingManager::btns_leftBottom)
        .Field("btns_rightBottom", &LobbyDirectingManager::btns_rightBottom)
        .Field("img_rightBottom", &LobbyDirectingManager::img_rightBottom)
        .Field("rt_banner", &LobbyDirectingManager::rt_banner);
    // The variable is needed for the `ArrayField` call that follows the chain.
    auto user = ComponentRegistry::Register<Lobby_UserData>(Lobby_UserData::kComponentName);
    user.Field("img_profile", &Lobby_UserData::img_profile)
        .Field("txt_nickname", &Lobby_UserData::txt_nickname)
        .Field("img_exp", &Lobby_UserData::img_exp)
        .Field("txt_level", &Lobby_UserData::txt_level)
        .Field("image_mailon", &Lobby_UserData::image_mailon)
        .Field("we_gold", &Lobby_UserData::we_gold)
        .Field("we_diamond", &Lobby_UserData::we_diamond);
    // `image_Ranks` is registered through the free function `ArrayField` with the builder as its
    // argument, so it stands apart from the plain fields.
    ArrayField(user, "image_Ranks", &Lobby_UserData::image_Ranks);
    ComponentRegistry::Register<WealthCounter>(WealthCounter::kComponentName)
        .Field("txt_wealth", &WealthCounter::txt_wealth)
        .Field("txt_add", &WealthCounter::txt_add)
        .Field("sfx_clipName", &WealthCounter::sfx_clipName);
    // HomeButton has no fields to fill: the scene's button runs `OnButton` by its registered name.
    ComponentRegistry::Register<HomeButton>(HomeButton::kComponentName).Operation("OnButton", &HomeButton::OnButton);
    // No operation is registered, because CafeButton's `Start` replaces the listeners of
    // `btn_cafe` in code. A click handler set up in the scene data for that button would be
    // dropped there.
    ComponentRegistry::Register<CafeButton>(CafeButton::kComponentName).Field("btn_cafe", &CafeButton::btn_cafe);
    // A link with target "UIPanel_Menu" and the default operation looks for the first component
    // registered under that name and runs its "Open". `PanelLink` runs operations without
    // argument, so one such as `OnButtonChangeVillage`, which takes an int, is not for it. The
    // default is wrapped in `std::string` to match the member's type.
    ComponentRegistry::Register<PanelLink>(PanelLink::kComponentName)
        .Field("target", &PanelLink::target)
        .Field("operation", &PanelLink::operation, std::string("Open"))
        .Operation("OnClick", &PanelLink::OnClick);
}

// The stamina bar, its timer and the refill popup are separate types; the bar reaches its timer
// through the `timer` field, so the two can sit on different objects.
void RegisterStaminaTypes() {
    ComponentRegistry::Register<StaminaTimer>(StaminaTimer::kComponentName).Field("text", &StaminaTimer::text);
    ComponentRegistry::Register<StaminaProgressbar>(StaminaProgressbar::kComponentName)
        .Field("progress_fatigue", &StaminaProgressbar::progress_fatigue)
        .Field("txt_fatigue", &StaminaProgressbar::txt_fatigue)
        .Field("timer", &StaminaProgressbar::timer);
    // `OnClickBuy` is the popup's own operation, run by name from a button; `btn_buy` is
    // registered besides it, so the popup's code also holds the button itself.
    auto refill = ComponentRegistry::Register<UIPopup_FatigueRecovery>(UIPopup_FatigueRecovery::kComponentName);
    PanelFields(refill)
        .Field("text_curSP", &UIPopup_FatigueRecovery::text_curSP)
        .Field("text_nextSP", &UIPopup_FatigueRecovery::text_nextSP)
        .Field("text_diaCount", &UIPopup_FatigueRecovery::text_diaCount)
        .Field("text_remain", &UIPopup_FatigueRecovery::text_remain)
        .Field("btn_buy", &UIPopup_FatigueRecovery::btn_buy)
        .Operation("OnClickBuy", &UIPopup_FatigueRecovery::OnClickBuy);
}

// One list for Village and Village_Theme, whose fields and operations are all members of Village.
// Anything added here reaches both types. It returns nothing because neither caller adds more; a
// field for the theme map alone would be chained on the `theme` builder after this call.
template <class T>
void VillageFields(engine::ComponentTypeBuilder<T>& village) {
    village.Field("image_bg", &Village::image_bg)
        .Field("normalBG", &Village::normalBG)
        .Field("hardBG", &Village::hardBG)
        .Field("image_stageSelect", &Village::image_stageSelect)
        .Field("lineDrawer", &Village::lineDrawer)
        .Field("stageNodes", &Village::stageNodes)
        .Field("normalIcons", &Village::normalIcons)
        .Field("normalSprites", &Village::normalSprites)
        .Field("hardIcons", &Village::hardIcons)
        .Field("hardSprites", &Village::hardSprites)
        .Operation("SetIconsNormal", &Village::SetIconsNormal)
        .Operation("SetIconsToHard", &Village::SetIconsToHard);
}

// Registers the stage map from the inside out: the node, the two kinds of village, the button
// animation and the panel that shows them.
void RegisterMapTypes() {
    // A node carries its normal and hard variants side by side, both icon and data, so a new
    // per-difficulty member needs an entry for each of the two.
    ComponentRegistry::Register<StageNode>(StageNode::kComponentName)
        .Field("image_icon", &StageNode::image_icon)
        .Field("image_state", &StageNode::image_state)
        .Field("sprite_clear", &StageNode::sprite_clear)
        .Field("normalIcon", &StageNode::normalIcon)
        .Field("hardIcon", &StageNode::hardIcon)
        .Field("text_stage", &StageNode::text_stage)
        .Field("grayscale", &StageNode::grayscale)
        .Field("normalData", &StageNode::normalData)
        .Field("hardData", &StageNode::hardData)
        .Operation("OnClickIcon", &StageNode::OnClickIcon);
    auto village = ComponentRegistry::Register<Village>(Village::kComponentName);
    VillageFields(village);
    // Village_Theme gets its own registered name with the same list as Village, so data chooses
    // between the two classes by the type name alone.
    auto theme = ComponentRegistry::Register<Village_Theme>(Village_Theme::kComponentName);
    VillageFields(theme);
    auto directing =
        ComponentRegistry::Register<StageSelectingButtonDirecting>(StageSelectingButtonDirecting::kComponentName);
    // The speed, delay, curve and `PlayDirecting` come from the shared helper, the button groups
    // of this screen from the chain after it.
    DirectingFields(directing)
        .Field("btns", &StageSelectingButtonDirecting::btns)
        .Field("rt_difficulty", &StageSelectingButtonDirecting::rt_difficulty)
        .Field("rt_faigue", &StageSelectingButtonDirecting::rt_faigue);
    // `Operation<int>` names the argument type a caller must supply: `OnButtonChangeVillage`
    // receives one int with each call, while the other operations of this panel take none. The two
    // title background sizes have separate defaults, 175 and 84, so changing one leaves the other
    // as it was.
    auto map = ComponentRegistry::Register<UIPanel_StageSelection>(UIPanel_StageSelection::kComponentName);
    StackedPanelFields(map)
        .Field("text_title", &UIPanel_StageSelection::text_title)
        .Field("villageParent", &UIPanel_StageSelection::villageParent)
        .Field("obj_buttons", &UIPanel_StageSelection::obj_buttons)
        .Field("btn_left", &UIPanel_StageSelection::btn_left)
        .Field("btn_right", &UIPanel_StageSelection::btn_right)
        .Field("btn_adventure", &UIPanel_StageSelection::btn_adventure)
        .Field("rt_titlebg", &UIPanel_StageSelection::rt_titlebg)
        .Field("titlebg_size", &UIPanel_StageSelection::titlebg_size, 175.0f)
        .Field("titlebg_sizetheme", &UIPanel_StageSelection::titlebg_sizetheme, 84.0f)
        .Field("character", &UIPanel_StageSelection::character)
        .Field("spProgress", &UIPanel_StageSelection::spProgress)
        .Field("hardbtn", &UIPanel_StageSelection::hardbtn)
        .Field("normalbtn", &UIPanel_StageSelection::normalbtn)
        .Operation("OnClickAdventure", &UIPanel_StageSelection::OnClickAdventure)
        .Operation("OnButtonNormalMode", &UIPanel_StageSelection::OnButtonNormalMode)
        .Operation("OnButtonHardMode", &UIPanel_StageSelection::OnButtonHardMode)
        .Operation<int>("OnButtonChangeVillage", &UIPanel_StageSelection::OnButtonChangeVillage);
}

// Registers the stage detail popup with its parts: the enemy cards and reward items, the quick
// clear result and the sweep confirmation.
void RegisterDetailTypes() {
    ComponentRegistry::Register<MonsterMiniCardItem>(MonsterMiniCardItem::kComponentName)
        .Field("image_card", &MonsterMiniCardItem::image_card)
        .Field("image_job", &MonsterMiniCardItem::image_job);
    ComponentRegistry::Register<StageDetailItem>(StageDetailItem::kComponentName)
        .Field("itemicon", &StageDetailItem::itemicon)
        .Field("image_first", &StageDetailItem::image_first)
        .Field("image_clear", &StageDetailItem::image_clear);
    // Held in a variable because the ease is added by a separate call after the chain.
    auto row = ComponentRegistry::Register<StageRewardItem>(StageRewardItem::kComponentName);
    row.Field("itemParent", &StageRewardItem::itemParent)
        .Field("item", &StageRewardItem::item)
        .Field("prefab_icon", &StageRewardItem::prefab_icon)
        .Field("text_exp", &StageRewardItem::text_exp)
        .Field("text_count", &StageRewardItem::text_count);
    // The ease has its own helper, like the curve in `DirectingFields`, and takes `QuadOut` as its
    // default.
    EaseField(row, "ease", &StageRewardItem::ease, engine::Ease::QuadOut);
    // `ShowCurRewardItem` and `GoNext` are reached by their registered names; nothing in this
    // function calls them, so an absence of C++ callers does not make them unused.
    ComponentRegistry::Register<QuickClearDirector>(QuickClearDirector::kComponentName)
        .Field("ani", &QuickClearDirector::ani)
        .Operation("ShowCurRewardItem", &QuickClearDirector::ShowCurRewardItem)
        .Operation("GoNext", &QuickClearDirector::GoNext);
    auto result = ComponentRegistry::Register<UIPopup_QuickClear>(UIPopup_QuickClear::kComponentName);
    PanelFields(result)
        .Field("listView", &UIPopup_QuickClear::listView)
        .Field("obj_resultBtn", &UIPopup_QuickClear::obj_resultBtn)
        .Field("obj_confirmBtn", &UIPopup_QuickClear::obj_confirmBtn)
        .Field("image_block", &UIPopup_QuickClear::image_block)
        .Field("di", &UIPopup_QuickClear::di)
        .Operation("OnButtonCompleteQuickClear", &UIPopup_QuickClear::OnButtonCompleteQuickClear);
    // `OnClickResult` takes one bool, so buttons of this popup can share the operation and differ
    // only in the value they pass.
    auto confirm = ComponentRegistry::Register<UIPopup_SweepConfirm>(UIPopup_SweepConfirm::kComponentName);
    PanelFields(confirm)
        .Field("text_ticketCount", &UIPopup_SweepConfirm::text_ticketCount)
        .Field("text_requireSPCount", &UIPopup_SweepConfirm::text_requireSPCount)
        .Operation<bool>("OnClickResult", &UIPopup_SweepConfirm::OnClickResult);
    // The popup keeps fields for the party setting, quick clear and sweep confirmation popups next
    // to its texts. Those references are filled from data, so a new follow-up popup needs a field
    // here as well as its own registration.
    auto detail = ComponentRegistry::Register<UIPopup_StageDetail>(UIPopup_StageDetail::kComponentName);
    PanelFields(detail)
        .Field("btn_quick", &UIPopup_StageDetail::btn_quick)
        .Field("btn_start", &UIPopup_StageDetail::btn_start)
        .Field("image_bg", &UIPopup_StageDetail::image_bg)
        .Field("text_title", &UIPopup_StageDetail::text_title)
        .Field("text_stage", &UIPopup_StageDetail::text_stage)
        .Field("text_requiredCombat", &UIPopup_StageDetail::text_requiredCombat)
        .Field("text_userCombat", &UIPopup_StageDetail::text_userCombat)
        .Field("text_requiredSP", &UIPopup_StageDetail::text_requiredSP)
        .Field("text_ticketCount", &UIPopup_StageDetail::text_ticketCount)
        .Field("text_characterInfo", &UIPopup_StageDetail::text_characterInfo)
        .Field("text_mapInfo", &UIPopup_StageDetail::text_mapInfo)
        .Field("text_mapEffects", &UIPopup_StageDetail::text_mapEffects)
        .Field("enemys", &UIPopup_StageDetail::enemys)
        .Field("rewards", &UIPopup_StageDetail::rewards)
        .Field("popup_partysetting", &UIPopup_StageDetail::popup_partysetting)
        .Field("slider", &UIPopup_StageDetail::slider)
        .Field("uiPopup_QuickClear", &UIPopup_StageDetail::uiPopup_QuickClear)
        .Field("uiPopup_SweepConfirm", &UIPopup_StageDetail::uiPopup_SweepConfirm)
        .Operation("OnClickPartySetting", &UIPopup_StageDetail::OnClickPartySetting)
        .Operation("OnButtonQuickClear", &UIPopup_StageDetail::OnButtonQuickClear);
}

// Registers the menu panel, its background tab and the cells of that tab.
void RegisterMenuTypes() {
    ComponentRegistry::Register<BackgroundItem>(BackgroundItem::kComponentName)
        .Field("image_background", &BackgroundItem::image_background)
        .Field("image_black", &BackgroundItem::image_black)
        .Field("icon_lock", &BackgroundItem::icon_lock)
        .Field("text_LockType", &BackgroundItem::text_LockType)
        .Field("icon_check", &BackgroundItem::icon_check)
        .Operation("OnClickItem", &BackgroundItem::OnClickItem);
    // The background tab is registered with `PanelFields` alone, unlike the menu that contains it,
    // so `nameID` and `addopenpanel` are not among its registered fields.
    auto tab = ComponentRegistry::Register<Menu_Background>(Menu_Background::kComponentName);
    PanelFields(tab).Field("gridView", &Menu_Background::gridView);
    // Each tab needs two entries, the screen and the toggle that selects it, as with `background`
    // and `toggle_background`. A tab with one of them missing would leave that reference unset by
    // the data.
    auto menu = ComponentRegistry::Register<UIPanel_Menu>(UIPanel_Menu::kComponentName);
    StackedPanelFields(menu)
        .Field("userinfo", &UIPanel_Menu::userinfo)
        .Field("option", &UIPanel_Menu::option)
        .Field("coupon", &UIPanel_Menu::coupon)
        .Field("inventory", &UIPanel_Menu::inventory)
        .Field("background", &UIPanel_Menu::background)
        .Field("toggle", &UIPanel_Menu::toggle)
        .Field("toggle_option", &UIPanel_Menu::toggle_option)
        .Field("toggle_coupon", &UIPanel_Menu::toggle_coupon)
        .Field("toggle_inventory", &UIPanel_Menu::toggle_inventory)
        .Field("toggle_background", &UIPanel_Menu::toggle_background);
}

// Registers the story screen with its chapter grid and episode list, and the cell types of both.
void RegisterStoryScreen() {
    auto panel = ComponentRegistry::Register<UIPanel_Story>(UIPanel_Story::kComponentName);
    StackedPanelFields(panel).Field("toggle", &UIPanel_Story::toggle).Field("toggle_sub", &UIPanel_Story::toggle_sub);

    auto grid = ComponentRegistry::Register<Chapter_Manager>(Chapter_Manager::kComponentName);
    // The two snap operations take no argument, so each direction has its own name instead of one
    // operation with a parameter.
    PanelFields(grid)
        .Field("loopGridView", &Chapter_Manager::loopGridView)
        .Operation("SnapToRight", &Chapter_Manager::SnapToRight)
        .Operation("SnapToLeft", &Chapter_Manager::SnapToLeft);

    ComponentRegistry::Register<ChapterItem>(ChapterItem::kComponentName)
        .Field("image_thumb", &ChapterItem::image_thumb)
        .Field("text_title", &ChapterItem::text_title)
        .Field("text_chapter", &ChapterItem::text_chapter)
        .Field("locked", &ChapterItem::locked);

    // What the list works out while running is not registered: `curList`, `category`, `first`,
    // `delay` and the chapter grid, which is found on first use. `firstShownItemCount` starts at
    // 0, so a list whose data gives no count fades in no cells. With `delay` starting at 0.25 and
    // `delayValue` at 0.05, successive cells wait 0.25, 0.30 and 0.35 seconds.
    auto list = ComponentRegistry::Register<Episode_Manager>(Episode_Manager::kComponentName);
    PanelFields(list)
        .Field("listView", &Episode_Manager::listView)
        .Field("themeEpisode", &Episode_Manager::themeEpisode)
        .Field("firstShownItemCount", &Episode_Manager::firstShownItemCount)
        .Field("delayValue", &Episode_Manager::delayValue, 0.05f)
        .Operation("CloseThemeEpisode", &Episode_Manager::CloseThemeEpisode);

    // The list makes its cells by copying a template, so these references are filled on the
    // template and the copies take theirs from it. `OnClickEnterButton` is registered on the cell,
    // so a click reaches the episode that was pressed.
    ComponentRegistry::Register<EpisodeItem>(EpisodeItem::kComponentName)
        .Field("image_thumb", &EpisodeItem::image_thumb)
        .Field("text_title", &EpisodeItem::text_title)
        .Field("text_chapter", &EpisodeItem::text_chapter)
        .Field("locked", &EpisodeItem::locked)
        .Field("newMark", &EpisodeItem::newMark)
        .Field("reward", &EpisodeItem::reward)
        .Field("text_lockcon", &EpisodeItem::text_lockcon)
        .Field("fadegroup", &EpisodeItem::fadegroup)
        .Operation("OnClickEnterButton", &EpisodeItem::OnClickEnterButton);
}

// Registers the engine's story types first, then the game's own additions to them.
void RegisterStoryAddons() {
    engine::RegisterStoryComponentTypes();
    // NaninovelSpine and NaninovelGrapicSpine each have a `resourcekey` of their own. The entries
    // look alike but name different members, so a change to one class's list does not carry over
    // to the other.
    ComponentRegistry::Register<NaninovelSpine>(NaninovelSpine::kComponentName)
        .Field("resourcekey", &NaninovelSpine::resourcekey);
    ComponentRegistry::Register<NaninovelGrapicSpine>(NaninovelGrapicSpine::kComponentName)
        .Field("resourcekey", &NaninovelGrapicSpine::resourcekey);
    // The engine's helper adds the fields of its story button and returns the builder, and the
    // chain then adds the game's popup with its title and description. Without that call the
    // inherited fields would be missing from the registered type.
    auto button = ComponentRegistry::Register<MyScriptableButton>(MyScriptableButton::kComponentName);
    // Yes and no are two operations here, where UIPopup_SweepConfirm has one with a bool, and the
    // tutorial's skip is separate from the ordinary one. A button has to name the exact operation
    // it wants.
    engine::StoryScriptableButtonFields(button)
        .Field("panel_popup", &MyScriptableButton::panel_popup)
        .Field("title", &MyScriptableButton::title)
        .Field("desc", &MyScriptableButton::desc)
        .Operation("OnButtonSkip", &MyScriptableButton::OnButtonSkip)
        .Operation("OnButtonTutorialSkip", &MyScriptableButton::OnButtonTutorialSkip)
        .Operation("OnYesButtonClick", &MyScriptableButton::OnYesButtonClick)
        .Operation("OnNoButtonClick", &MyScriptableButton::OnNoButtonClick);
    ComponentRegistry::Register<NaniParticle>(NaniParticle::kComponentName)
        .Field("particles", &NaniParticle::particles);
    ComponentRegistry::Register<Nani>(Nani::kComponentName)
        .Field("naniScript", &Nani::naniScript)
        .Operation("OnClick", &Nani::OnClick);
    // Built like the scriptable button: the engine's story UI fields first, then the click image,
    // its sprites and `OnShowOff`.
    auto pointer = ComponentRegistry::Register<MyClickUI>(MyClickUI::kComponentName);
    engine::StoryUIFields(pointer)
        .Field("image_click", &MyClickUI::image_click)
        .Field("sprites_click", &MyClickUI::sprites_click)
        .Operation("OnShowOff", &MyClickUI::OnShowOff);
}

// Registers the dialogue player, the effect manager it refers to through `effectManager`, and the
// story slot.
void RegisterDialogue() {
    ComponentRegistry::Register<DialogueEffect_Manager>(DialogueEffect_Manager::kComponentName)
        .Field("canvas", &DialogueEffect_Manager::canvas)
        .Field("BG", &DialogueEffect_Manager::BG)
        .Field("root", &DialogueEffect_Manager::root);
    ComponentRegistry::Register<DialogueSystem>(DialogueSystem::kComponentName)
        .Field("text_dialogue", &DialogueSystem::text_dialogue)
        .Field("text_name", &DialogueSystem::text_name)
        .Field("effectManager", &DialogueSystem::effectManager)
        .Operation("OnButtonSkip", &DialogueSystem::OnButtonSkip);
    // Slot_Story lists the same four names as ChapterItem, but they are members of a separate
    // class. A field added to one cell type has to be added to the other by hand.
    ComponentRegistry::Register<Slot_Story>(Slot_Story::kComponentName)
        .Field("image_thumb", &Slot_Story::image_thumb)
        .Field("text_title", &Slot_Story::text_title)
        .Field("text_chapter", &Slot_Story::text_chapter)
        .Field("locked", &Slot_Story::locked);
}

}  // namespace

// Stands outside the unnamed namespace, so other source files can call it without the rest of the
// lobby types. It keeps no flag of its own: each call registers MazeEnterance anew, and the full
// registration below calls it too.
void RegisterMazeEntrance() {
    ComponentRegistry::Register<MazeEnterance>(MazeEnterance::kComponentName)
        .Field("backColors", &MazeEnterance::backColors)
        .Field("outlineColors", &MazeEnterance::outlineColors)
        .Field("image_background", &MazeEnterance::image_background)
        .Field("outline", &MazeEnterance::outline)
        .Field("text_mazeCount", &MazeEnterance::text_mazeCount)
        .Field("text_mazeState", &MazeEnterance::text_mazeState)
        .Operation("Set", &MazeEnterance::Set)
        .Operation("OnClickMaze", &MazeEnterance::OnClickMaze);
}

// The entry point for all the lobby's types. It has to run before data that names these types is
// loaded, since the type names are looked up in the registry.
void RegisterLobbyComponentTypes() {
    // Makes repeated calls harmless: the second and later ones return at once. The flag is a plain
    // bool without a lock, so calls must come from one thread.
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a registration function that calls back into this one returns
    // instead of recursing. The cost is that a registration stopped halfway by an exception is not
    // tried again.
    registered = true;
    // Brings in the character types as well, so a caller of this function need not register them
    // separately.
    RegisterCharactersComponentTypes();
    // The party popup is registered directly here, not in one of the groups below.
    // UIPopup_StageDetail has a field for it, `popup_partysetting`.
    auto popup =
        engine::ComponentRegistry::Register<UIPopup_StagePartySetting>(UIPopup_StagePartySetting::kComponentName);
    PanelFields(popup)
        .Field("partySettingMng", &UIPopup_StagePartySetting::partySettingMng)
        .Field("popup_preset", &UIPopup_StagePartySetting::popup_preset)
        .Operation("OnButtonPreset", &UIPopup_StagePartySetting::OnButtonPreset)
        .Operation("BattleStart", &UIPopup_StagePartySetting::BattleStart);
    // The group functions are local to this file and run from here alone. A new component type
    // belongs in one of them, and a new group needs its own call in this list, or its types stay
    // unknown to the registry.
    RegisterHubTypes();
    RegisterStaminaTypes();
    RegisterMapTypes();
    RegisterDetailTypes();
    RegisterMenuTypes();
    RegisterStoryScreen();
    RegisterStoryAddons();
    RegisterDialogue();
    RegisterMazeEntrance();
    // The tutorial's types have their own registration function, declared in
    // TutorialRegistration.h; this call puts them under the same once-only flag.
    RegisterTutorialComponentTypes();
}

}  // namespace plumvale
