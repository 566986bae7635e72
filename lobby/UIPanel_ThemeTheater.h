// UIPanel_ThemeTheater: the theme theatre: the theme's staged scene with two buttons, its side
// stories in the episode list and its stage map.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "lobby/Episode_Manager.h"
#include "lobby/ThemeTheater.h"
#include "ui/UIPanel.h"

namespace plumvale {

class UIPanel_StageSelection;

/// A lobby panel on the panel stack. Shows either the staged scene with its buttons or the
/// story list, never both. Exactly one theme object is made per panel. Main thread only.
class UIPanel_ThemeTheater final : public engine::Copyable<UIPanel_ThemeTheater, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_ThemeTheater";
    static constexpr const char* kTutorialKey = "Key_Theme";

    engine::Ref<engine::GameObject> themeParent;
    /// The address of the theme's object template.
    std::string themeAddress;
    engine::Ref<engine::GameObject> obj_btns;
    engine::Ref<Episode_Manager> episode_manager;
    /// The scene's stage map, found on first use when not set.
    engine::Ref<UIPanel_StageSelection> stageselection;
    engine::Ref<ThemeTheater> theme;

    /// Makes the theme object if there is none, shows scene and buttons (closing the story
    /// list), opens at once or with the fade, and asks the "Key_Theme" tutorial to start.
    void Set(bool openImmediately);
    /// Closes an open story list; shows scene and buttons.
    void CloseStory();
    /// The theme's side stories (chapter `int(theme.id)`) in the list; scene and buttons hide.
    void OnClickStory();
    /// The theme stage map.
    void OnClickEnter();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Start() override;

private:
    ThemeTheater* MakeTheme();
    void ShowScene(bool on);
};

}  // namespace plumvale
