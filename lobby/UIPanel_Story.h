// UIPanel_Story: the story screen: the chapters of the main story or of the side stories, and the
// episodes of one chapter.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "lobby/Chapter_Manager.h"
#include "lobby/Episode_Manager.h"
#include "ui/MovingPanel.h"
#include "ui/UIPanel.h"

namespace plumvale {

/// A lobby panel; the lobby's story button opens it (`Open`). It shows the main story's chapters
/// whenever it opens. Main thread only.
class UIPanel_Story final : public engine::Copyable<UIPanel_Story, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_Story";
    /// The sub tutorial the screen starts when it opens.
    static constexpr const char* kTutorialKey = "Key_Story";

    /// The main-story toggle of the main/side pair, and the side-story one; the panel binds
    /// their changes to OnMainStoryChanged and OnSubStoryChanged.
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Toggle> toggle_sub;

    /// The scene's chapter grid and the panel's episode list, found on first use.
    Chapter_Manager* chapter_Manager();
    Episode_Manager* episode_Manager();
    /// Every MovingPanel among the panel's children, collected once.
    const std::vector<engine::Ref<MovingPanel>>& movingPanel();

    /// Opens the panel, slides its moving parts in, shows the main story and starts the screen's
    /// tutorial.
    void Open() override;
    /// Closes an open episode list first, empties the chapter grid, then closes.
    void Close() override;
    /// Bound to the toggles: on shows that story's chapters; off does nothing.
    void OnMainStoryChanged(bool on);
    void OnSubStoryChanged(bool on);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    engine::Ref<Chapter_Manager> chapterManager_;
    engine::Ref<Episode_Manager> episodeManager_;
    std::vector<engine::Ref<MovingPanel>> movingPanels_;
    bool collected_ = false;
};

}  // namespace plumvale
