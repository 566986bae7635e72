// Registration of the lobby's component types with their fields.
#include "lobby/LobbyComponentTypes.h"

#include "characters/CharactersComponentTypes.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/story/StoryComponentTypes.h"
#include "lobby/ChapterItem.h"
#include "lobby/Chapter_Manager.h"
#include "lobby/DialogueEffect_Manager.h"
#include "lobby/DialogueSystem.h"
#include "lobby/EpisodeItem.h"
#include "lobby/Episode_Manager.h"
#include "lobby/MyClickUI.h"
#include "lobby/MyScriptableButton.h"
#include "lobby/Nani.h"
#include "lobby/NaniParticle.h"
#include "lobby/NaninovelSpine.h"
#include "lobby/Slot_Story.h"
#include "lobby/TutorialRegistration.h"
#include "lobby/UIPanel_Story.h"
#include "lobby/UIPopup_StagePartySetting.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {
namespace {

using engine::ComponentRegistry;

void RegisterStoryScreen() {
    auto panel = ComponentRegistry::Register<UIPanel_Story>(UIPanel_Story::kComponentName);
    PanelFields(panel)
        .Field("nameID", &UIPanel::nameID)
        .Field("addopenpanel", &UIPanel::addopenpanel, true)
        .Field("toggle", &UIPanel_Story::toggle)
        .Field("toggle_sub", &UIPanel_Story::toggle_sub);

    auto grid = ComponentRegistry::Register<Chapter_Manager>(Chapter_Manager::kComponentName);
    PanelFields(grid)
        .Field("loopGridView", &Chapter_Manager::loopGridView)
        .Operation("SnapToRight", &Chapter_Manager::SnapToRight)
        .Operation("SnapToLeft", &Chapter_Manager::SnapToLeft);

    ComponentRegistry::Register<ChapterItem>(ChapterItem::kComponentName)
        .Field("image_thumb", &ChapterItem::image_thumb)
        .Field("text_title", &ChapterItem::text_title)
        .Field("text_chapter", &ChapterItem::text_chapter)
        .Field("locked", &ChapterItem::locked);

    auto list = ComponentRegistry::Register<Episode_Manager>(Episode_Manager::kComponentName);
    PanelFields(list)
        .Field("listView", &Episode_Manager::listView)
        .Field("themeEpisode", &Episode_Manager::themeEpisode)
        .Field("firstShownItemCount", &Episode_Manager::firstShownItemCount)
        .Field("delayValue", &Episode_Manager::delayValue, 0.05f)
        .Operation("CloseThemeEpisode", &Episode_Manager::CloseThemeEpisode);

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

void RegisterStoryAddons() {
    engine::RegisterStoryComponentTypes();
    ComponentRegistry::Register<NaninovelSpine>(NaninovelSpine::kComponentName)
        .Field("resourcekey", &NaninovelSpine::resourcekey);
    ComponentRegistry::Register<NaninovelGrapicSpine>(NaninovelGrapicSpine::kComponentName)
        .Field("resourcekey", &NaninovelGrapicSpine::resourcekey);
    auto button = ComponentRegistry::Register<MyScriptableButton>(MyScriptableButton::kComponentName);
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
    auto pointer = ComponentRegistry::Register<MyClickUI>(MyClickUI::kComponentName);
    engine::StoryUIFields(pointer)
        .Field("image_click", &MyClickUI::image_click)
        .Field("sprites_click", &MyClickUI::sprites_click)
        .Operation("OnShowOff", &MyClickUI::OnShowOff);
}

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
    ComponentRegistry::Register<Slot_Story>(Slot_Story::kComponentName)
        .Field("image_thumb", &Slot_Story::image_thumb)
        .Field("text_title", &Slot_Story::text_title)
        .Field("text_chapter", &Slot_Story::text_chapter)
        .Field("locked", &Slot_Story::locked);
}

}  // namespace

void RegisterLobbyComponentTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterCharactersComponentTypes();
    auto popup =
        engine::ComponentRegistry::Register<UIPopup_StagePartySetting>(UIPopup_StagePartySetting::kComponentName);
    PanelFields(popup)
        .Field("partySettingMng", &UIPopup_StagePartySetting::partySettingMng)
        .Field("popup_preset", &UIPopup_StagePartySetting::popup_preset)
        .Operation("OnButtonPreset", &UIPopup_StagePartySetting::OnButtonPreset)
        .Operation("BattleStart", &UIPopup_StagePartySetting::BattleStart);
    RegisterStoryScreen();
    RegisterStoryAddons();
    RegisterDialogue();
    RegisterTutorialComponentTypes();
}

}  // namespace plumvale
