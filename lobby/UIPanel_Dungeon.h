// UIPanel_Dungeon: the lobby's entry to the side modes: the daily maze's entrance and the theme
// theatre.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "lobby/MazeEnterance.h"
#include "lobby/UIPanel_ThemeTheater.h"
#include "ui/UIPanel.h"

namespace plumvale {

/// A lobby panel on the panel stack; every opening refreshes the maze entrance. Main thread
/// only.
class UIPanel_Dungeon final : public engine::Copyable<UIPanel_Dungeon, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_Dungeon";

    engine::Ref<MazeEnterance> maze;
    /// The scene's theme theatre, found on first use when not set.
    engine::Ref<UIPanel_ThemeTheater> panel_theme;

    void ImmediateltyOpen() override;
    void Open() override;
    /// The maze entrance's refresh alone.
    void Set();
    void OnClickMaze();
    void OnClickThemeTeather();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
