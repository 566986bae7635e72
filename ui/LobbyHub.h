// LobbyHub: what the panel stack and the story need of the lobby (title bar, back button, lobby
// entry, its music and main canvas), as the fading block the lobby derives from, so they find it
// by type without including the lobby.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// The lobby hub of the loaded scene. Without one (the battle runner, unit tests) the panel
/// stack leaves the title bar and back button alone and returns to nothing. Main thread only.
class LobbyHub : public CanvasGroupControl {
public:
    /// The back-button object; its engine button's click listeners are replaced by the panel stack.
    engine::Ref<engine::GameObject> back;

    /// Sets the title bar from the panel's title key.
    virtual void ShowCurPanelName(std::string_view name) = 0;
    /// The top bar in panel mode (back and home shown, profile and menu hidden).
    virtual void SetOnBackButton() = 0;
    /// The lobby entry sequence, run when the last stacked panel closes.
    virtual void SetLobby() = 0;
    /// The lobby's music (`clip_bgm`); an empty clip when it has none.
    virtual engine::SoundClip LobbyMusic() const { return {}; }
    /// Makes the lobby's main canvas fully opaque (`OpenMainCanvas`).
    virtual void OpenMainCanvas() {}
};

}  // namespace plumvale
