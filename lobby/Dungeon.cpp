// The dungeon panel, the theme theatre and its staged theme.
#include <string>

#include "assets/AddressablesManager.h"
#include "characters/TutorialHooks.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "gamedata/tables/SD_StoryModeInfo.h"
#include "lobby/SceneLookup.h"
#include "lobby/ThemeTheater.h"
#include "lobby/UIPanel_Dungeon.h"
#include "lobby/UIPanel_StageSelection.h"
#include "lobby/UIPanel_ThemeTheater.h"

namespace plumvale {

// ---- UIPanel_Dungeon ----------------------------------------------------------------------------

void UIPanel_Dungeon::ImmediateltyOpen() {
    UIPanel::ImmediateltyOpen();
    // The maze entrance is refreshed on both ways of opening, so its display is brought up to date
    // however the panel appears.
    Set();
}

void UIPanel_Dungeon::Open() {
    UIPanel::Open();
    Set();
}

void UIPanel_Dungeon::Set() {
    if (MazeEnterance* entrance = maze.Get()) entrance->Set();
}

void UIPanel_Dungeon::OnClickMaze() {
    if (MazeEnterance* entrance = maze.Get()) entrance->OnClickMaze();
}

void UIPanel_Dungeon::OnClickThemeTeather() {
    // The theatre opens through its own Set with false, which takes the Open path; without a
    // theatre in the scene the click does nothing.
    if (UIPanel_ThemeTheater* theatre = lobby::FindInScene(panel_theme)) theatre->Set(false);
}

void UIPanel_Dungeon::OnCloned(const engine::CloneMap& map) {
    maze = map.Remap(maze);
    panel_theme = map.Remap(panel_theme);
}

// ---- ThemeTheater -------------------------------------------------------------------------------

void ThemeTheater::SetActiveTheme(bool on) {
    if (engine::GameObject* scene = tr_theme.Get()) scene->SetActive(on);
}

void ThemeTheater::OnCloned(const engine::CloneMap& map) { tr_theme = map.Remap(tr_theme); }

// ---- UIPanel_ThemeTheater -----------------------------------------------------------------------

void UIPanel_ThemeTheater::Start() { MakeTheme(); }

// Returns the theme made earlier, or instantiates one. Start and Set both call this and either may
// come first; whichever does creates the object, and later calls get the same one.
ThemeTheater* UIPanel_ThemeTheater::MakeTheme() {
    if (ThemeTheater* made = theme.Get()) return made;
    engine::GameObject* parent = themeParent.Get();
    // Without a configured parent the theme hangs under the panel's own object.
    engine::GameObject* object =
        AddressablesManager::Instance()->Instantiate(themeAddress, parent != nullptr ? parent : &GetGameObject());
    ThemeTheater* made = object != nullptr ? object->GetComponent<ThemeTheater>() : nullptr;
    if (made == nullptr) {
        // An object without the component is destroyed so that no stray instance stays in the
        // scene. `theme` is left empty, so the next call tries again.
        if (object != nullptr) {
            PrintLog::LogError("[UIPanel_ThemeTheater] " + themeAddress + " has no ThemeTheater");
            engine::Destroy(*object);
        }
        return nullptr;
    }
    theme = made;
    return made;
}

void UIPanel_ThemeTheater::ShowScene(bool on) {
    if (ThemeTheater* shown = theme.Get()) shown->SetActiveTheme(on);
    if (engine::GameObject* buttons = obj_btns.Get()) buttons->SetActive(on);
}

void UIPanel_ThemeTheater::Set(bool openImmediately) {
    // The theme has to exist before ShowScene, which skips an empty reference.
    MakeTheme();
    ShowScene(true);
    CloseStory();
    if (openImmediately) {
        ImmediateltyOpen();
    } else {
        Open();
    }
    TutorialHooks::TutorialManager().StartTutorial(kTutorialKey);
}

void UIPanel_ThemeTheater::CloseStory() {
    // The list is closed only when it is open, but the scene and buttons come back in either case,
    // undoing the ShowScene(false) of OnClickStory.
    if (Episode_Manager* list = episode_manager.Get(); list != nullptr && list->IsOpen()) list->CloseThemeEpisode();
    ShowScene(true);
}

void UIPanel_ThemeTheater::OnClickStory() {
    ThemeTheater* shown = theme.Get();
    Episode_Manager* list = episode_manager.Get();
    if (shown == nullptr || list == nullptr) return;
    int chapter = 0;
    try {
        // The theme's id doubles as the chapter: "3" lists the side episodes of chapter 3. An
        // empty or non-numeric id and one too large for an int both throw, and the handler leaves
        // the scene as it was.
        chapter = std::stoi(shown->id);
    } catch (const std::exception&) {
        PrintLog::LogError("[UIPanel_ThemeTheater] the theme's id \"" + shown->id + "\" is not a chapter number");
        return;
    }
    list->Set(SD_StoryModeInfo::StoryInfo_Category::Sub, chapter);
    // Hidden only once the list has been filled, so the early returns above never leave the panel
    // blank.
    ShowScene(false);
}

void UIPanel_ThemeTheater::OnClickEnter() {
    if (UIPanel_StageSelection* map = lobby::FindInScene(stageselection)) {
        map->Set(pt::Theme, false, nullptr);
        return;
    }
    PrintLog::LogWarning("[UIPanel_ThemeTheater] no stage map in the scene");
}

void UIPanel_ThemeTheater::OnCloned(const engine::CloneMap& map) {
    themeParent = map.Remap(themeParent);
    obj_btns = map.Remap(obj_btns);
    episode_manager = map.Remap(episode_manager);
    stageselection = map.Remap(stageselection);
    // The made theme is remapped like the configured references, because MakeTheme in the copy
    // decides by it whether to instantiate.
    theme = map.Remap(theme);
}

}  // namespace plumvale
