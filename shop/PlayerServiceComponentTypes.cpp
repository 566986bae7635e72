// Registration of the player services' component types with their fields.
#include "shop/PlayerServiceComponentTypes.h"

#include <cstdint>

#include "engine/assets/registry/ComponentRegistry.h"
#include "shop/AchievementSlot_Manager.h"
#include "shop/AchievementToggle.h"
#include "shop/AdRewardItem.h"
#include "shop/AttendancyContent.h"
#include "shop/AttendancyEventPanel.h"
#include "shop/BaseEventPanel.h"
#include "shop/DailyRewardItem.h"
#include "shop/EventContent.h"
#include "shop/Popup_Event.h"
#include "shop/Slot_Achievement.h"
#include "shop/UIPanel_Achievement.h"
#include "shop/UIPanel_AdsCenter.h"
#include "shop/UIPopup_AttendanceCheck.h"
#include "shop/UIPopup_PushAgree.h"
#include "startup/StartupComponentTypes.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {
namespace {

using engine::ComponentRegistry;

// Describes the component types of attendance, events, achievements, push consent and ads to the
// registry, tying string names to member pointers. Each group function registers its types through
// builders whose calls chain; the templated helpers add the members shared by panels or pages and
// return the same builder, so a type's own fields can follow. RegisterPlayerServiceComponentTypes
// is the entry and runs the groups once per process.
template <class T>
engine::ComponentTypeBuilder<T>& StackPanelFields(engine::ComponentTypeBuilder<T>& type) {
    return PanelFields(type).Field("nameID", &UIPanel::nameID).Field("addopenpanel", &UIPanel::addopenpanel, true);
}

// T must derive from PageEventPanel, as the member pointers name that class and its base. Taking T
// rather than the base keeps the builder's type, so AttendancyEventPanel can chain its own members
// after these.
template <class T>
engine::ComponentTypeBuilder<T>& PageFields(engine::ComponentTypeBuilder<T>& type) {
    // Open and Close are cast to members of T, so the builder is given pointers of the type it
    // describes; through such a pointer a virtual function still runs T's override. The word
    // template before Operation is needed because the builder's type depends on T: without it the
    // compiler would read the angle bracket as less-than.
    return type.Field("pages", &PageEventPanel::pages)
        .Field("curIndex", &PageEventPanel::curIndex)
        .Field("btn_prev", &PageEventPanel::btn_prev)
        .Field("btn_next", &PageEventPanel::btn_next)
        .Operation("Open", static_cast<void (T::*)()>(&BaseEventPanel::Open))
        .Operation("Close", static_cast<void (T::*)()>(&BaseEventPanel::Close))
        .template Operation<std::int32_t>("OnClickChnagePage", &PageEventPanel::OnClickChnagePage);
}

void RegisterAttendanceTypes() {
    // The strings are plain literals, so renaming a member leaves its registered name alone; a
    // name changed here must also change wherever it is looked up.
    ComponentRegistry::Register<DailyRewardItem>(DailyRewardItem::kComponentName)
        .Field("text_day", &DailyRewardItem::text_day)
        .Field("item", &DailyRewardItem::item)
        .Field("image_check", &DailyRewardItem::image_check);
    ComponentRegistry::Register<AttendancyContent>(AttendancyContent::kComponentName)
        .Field("items", &AttendancyContent::items)
        .Field("popup_reward", &AttendancyContent::popup_reward);
    auto popup = ComponentRegistry::Register<UIPopup_AttendanceCheck>(UIPopup_AttendanceCheck::kComponentName);
    // The popups get PanelFields alone; the panels of achievements and ads go through
    // StackPanelFields, which adds nameID and addopenpanel to the same set.
    PanelFields(popup)
        .Field("imagenotice", &UIPopup_AttendanceCheck::imagenotice)
        .Field("content", &UIPopup_AttendanceCheck::content)
        .Field("lobbyDirecting", &UIPopup_AttendanceCheck::lobbyDirecting)
        .Operation("Set", &UIPopup_AttendanceCheck::Set);
}

void RegisterEventTypes() {
    auto base = ComponentRegistry::Register<BaseEventPanel>(BaseEventPanel::kComponentName);
    // No cast here, unlike in PageFields: the member pointers already belong to the registered
    // type.
    base.Operation("Open", &BaseEventPanel::Open).Operation("Close", &BaseEventPanel::Close);
    // The named variable matters: PageFields takes a non-const reference, which cannot bind to a
    // temporary.
    auto page = ComponentRegistry::Register<PageEventPanel>(PageEventPanel::kComponentName);
    PageFields(page);
    auto attendance = ComponentRegistry::Register<AttendancyEventPanel>(AttendancyEventPanel::kComponentName);
    // The shared page members come first, then this type's own; a member added to PageFields thus
    // reaches both page types.
    PageFields(attendance)
        .Field("main", &AttendancyEventPanel::main)
        .Field("content", &AttendancyEventPanel::content)
        .Operation("RequestEventAttendanceCheck", &AttendancyEventPanel::RequestEventAttendanceCheck);
    ComponentRegistry::Register<EventToggle>(EventToggle::kComponentName).Field("key", &EventToggle::key);
    ComponentRegistry::Register<EventJumpURLItem>(EventJumpURLItem::kComponentName)
        .Field("link", &EventJumpURLItem::link)
        .Operation("OnClick", &EventJumpURLItem::OnClick);
    // contentKeys and contentPages go through setters, so assigning them runs EventContent's own
    // functions instead of writing a member directly. Each setter gets only its own list, and
    // nothing here fixes which of the two runs first. The value type is spelled out as a template
    // argument, next to a lambda that takes the same type.
    ComponentRegistry::Register<EventContent>(EventContent::kComponentName)
        .Field("btn_close", &EventContent::btn_close)
        .Field("toggles", &EventContent::toggles)
        .Setter<std::vector<std::string>>(
            "contentKeys", [](EventContent& content, std::vector<std::string> keys) { content.SetContentKeys(keys); })
        .Setter<std::vector<engine::Ref<BaseEventPanel>>>(
            "contentPages", [](EventContent& content,
                               std::vector<engine::Ref<BaseEventPanel>> pages) { content.SetContentPages(pages); })
        .Field("currentKey", &EventContent::currentKey);
    auto window = ComponentRegistry::Register<Popup_Event>(Popup_Event::kComponentName);
    PanelFields(window).Field("content", &Popup_Event::content);
}

void RegisterAchievementTypes() {
    ComponentRegistry::Register<Slot_Achievement>(Slot_Achievement::kComponentName)
        .Field("obj_receive", &Slot_Achievement::obj_receive)
        .Field("obj_processing", &Slot_Achievement::obj_processing)
        .Field("images_rewards", &Slot_Achievement::images_rewards)
        .Field("txt_tag", &Slot_Achievement::txt_tag)
        .Field("txt_desc", &Slot_Achievement::txt_desc)
        .Field("txt_progress", &Slot_Achievement::txt_progress)
        .Field("img_progress", &Slot_Achievement::img_progress)
        .Field("img_typecolor", &Slot_Achievement::img_typecolor)
        .Field("colors", &Slot_Achievement::colors)
        .Field("uiPopup_AchievementReward", &Slot_Achievement::uiPopup_AchievementReward)
        .Operation("OnButtonReceive", &Slot_Achievement::OnButtonReceive);
    // uiPopup_AchievementReward is registered on both the slot and this manager; each is a
    // separate field of its own class, so setting one leaves the other.
    ComponentRegistry::Register<AchievementSlot_Manager>(AchievementSlot_Manager::kComponentName)
        .Field("listView", &AchievementSlot_Manager::listView)
        .Field("btn_receive_once", &AchievementSlot_Manager::btn_receive_once)
        .Field("noAchievement", &AchievementSlot_Manager::noAchievement)
        .Field("uiPopup_AchievementReward", &AchievementSlot_Manager::uiPopup_AchievementReward)
        .Field("category", &AchievementSlot_Manager::category, SD_AchievementInfo::Category::General)
        .Field("firstShownItemCount", &AchievementSlot_Manager::firstShownItemCount)
        .Field("first", &AchievementSlot_Manager::first)
        .Operation("ReceiveCurCategoryAtOnce", &AchievementSlot_Manager::ReceiveCurCategoryAtOnce);
    ComponentRegistry::Register<AchievementToggle>(AchievementToggle::kComponentName)
        .Field("category", &AchievementToggle::category, SD_AchievementInfo::Category::General)
        .Field("mytoggle", &AchievementToggle::mytoggle)
        .Field("image_Mark", &AchievementToggle::image_Mark);
    auto panel = ComponentRegistry::Register<UIPanel_Achievement>(UIPanel_Achievement::kComponentName);
    StackPanelFields(panel)
        .Field("toggles", &UIPanel_Achievement::toggles)
        .Field("achievementSlot_Manager", &UIPanel_Achievement::achievementSlot_Manager);
}

void RegisterPushAndAdTypes() {
    auto push = ComponentRegistry::Register<UIPopup_PushAgree>(UIPopup_PushAgree::kComponentName);
    PanelFields(push)
        .Field("toggle_basic", &UIPopup_PushAgree::toggle_basic)
        .Field("toggle_ad", &UIPopup_PushAgree::toggle_ad)
        .Field("txt_ad", &UIPopup_PushAgree::txt_ad)
        .Field("toggle_nightad", &UIPopup_PushAgree::toggle_nightad)
        .Field("txt_nightad", &UIPopup_PushAgree::txt_nightad)
        .Operation("OnClick_Confirm", &UIPopup_PushAgree::OnClick_Confirm);
    // Shares the names text_day and item with DailyRewardItem, but its image is image_receive
    // where the daily item has image_check.
    ComponentRegistry::Register<AdRewardItem>(AdRewardItem::kComponentName)
        .Field("text_day", &AdRewardItem::text_day)
        .Field("item", &AdRewardItem::item)
        .Field("image_receive", &AdRewardItem::image_receive);
    auto ads = ComponentRegistry::Register<UIPanel_AdsCenter>(UIPanel_AdsCenter::kComponentName);
    StackPanelFields(ads)
        .Field("btn_play", &UIPanel_AdsCenter::btn_play)
        .Field("grayscale", &UIPanel_AdsCenter::grayscale)
        .Field("text_timer", &UIPanel_AdsCenter::text_timer)
        .Field("popup_adreward", &UIPanel_AdsCenter::popup_adreward)
        .Field("items", &UIPanel_AdsCenter::items)
        .Operation("Set", &UIPanel_AdsCenter::Set)
        .Operation("OnClickShowAd", &UIPanel_AdsCenter::OnClickShowAd);
}

}  // namespace

void RegisterPlayerServiceComponentTypes() {
    static bool registered = false;
    if (registered) return;
    // Raised before the calls below, so a nested call returns at once instead of registering
    // twice.
    registered = true;
    // Brings in the UI and startup types too, so one call serves a caller that needs all three
    // sets.
    RegisterUiComponentTypes();
    RegisterStartupComponentTypes();
    RegisterAttendanceTypes();
    RegisterEventTypes();
    RegisterAchievementTypes();
    RegisterPushAndAdTypes();
}

}  // namespace plumvale
