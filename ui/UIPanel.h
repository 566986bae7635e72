// UIPanel: a full-screen lobby panel on the process-wide panel stack: opening hides the panels
// below it and points the lobby's title and back button at it; closing re-opens the one below.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "ui/CanvasGroupControl.h"
#include "ui/LobbyHub.h"

namespace plumvale {

/// The stack calls panels only through the virtual operations, so a derived `Open` runs again
/// each time its panel becomes the top; an override of `Open`, `Close` or `ImmediateltyOpen`
/// must call the UIPanel one (a `Close` that does not leaves the panel on the stack).
/// Main thread only.
class UIPanel : public engine::Copyable<UIPanel, CanvasGroupControl> {
public:
    /// The panel stack, bottom first; shared by the whole process and kept across scene loads,
    /// so it can hold destroyed panels until `CheckNullPanel`. Emptied between tests.
    static std::vector<engine::Ref<UIPanel>>& openpanels();

    /// Set while a newer panel's opening hides this one; cleared when it is the top again.
    bool hide = false;
    /// The lobby, found by type on first use and kept (looked up again once destroyed).
    engine::Ref<LobbyHub> lb;
    /// The title key; empty leaves the title bar as it is.
    std::string nameID;
    /// Whether opening pushes this panel on the stack.
    bool addopenpanel = true;

    /// The lobby of the loaded scenes, or none.
    LobbyHub* lobby();

    /// Nothing when open; otherwise title, back button, hides the others, then opens at once.
    /// Does not look at `hide`.
    void ImmediateltyOpen() override;
    /// Nothing when open or hidden; otherwise fades in, sets title and back button, hides the
    /// others and pushes itself.
    void Open() override;
    /// Fades out and leaves the stack; re-opens the new top, or runs the lobby entry when the
    /// stack is empty.
    void Close() override;

    /// Closes the top panel; false when the stack is empty.
    static bool CloseLastPanel();
    /// Closes panels from the top until the stack is empty. A `Close` that leaves its panel on
    /// the stack would make that endless: the loop stops after as many closes as the stack
    /// held at the start and logs an error.
    static void CloseAllOpenPanel();
    /// Drops destroyed panels from the stack.
    static void CheckNullPanel();

protected:
    void HideOpenPanels();
    void Hide();
    void SetBackButton();
};

}  // namespace plumvale
