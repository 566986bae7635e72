// Lobby: the lobby canvas the game returns to after start-up and after every battle: background
// and representative character, the top bar in lobby or panel mode, the stamina bar, the markers
// of the buttons, the attendance check and the back key.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyDirectingManager.h"
#include "lobby/PlayerSubscriptions.h"
#include "lobby/StaminaProgressbar.h"
#include "ui/DynamicLoadSpineUI.h"
#include "ui/LobbyHub.h"
#include "ui/OpenUrlButton.h"

namespace plumvale {

class IAttendanceCheck;

/// A component of the lobby scene; the panel stack finds it as the scene's `LobbyHub`.
/// Main thread only.
class Lobby final : public engine::Copyable<Lobby, LobbyHub> {
public:
    static constexpr const char* kComponentName = "Lobby";

    /// True when the program starts; a return from a battle clears it so that the next lobby
    /// start shows the menu alone (no attendance check, no button animation). Process-wide.
    static bool NeedCheck;

    engine::Ref<engine::CanvasGroup> maincanvas;
    engine::Ref<engine::GameObject> home;
    engine::Ref<engine::GameObject> profile;
    engine::Ref<engine::GameObject> menu;
    engine::Ref<engine::Text> text_panelName;
    engine::Ref<OpenUrlButton> urlbtn;
    engine::Ref<StaminaProgressbar> spProgress;
    engine::Ref<DynamicLoadSpineUI> representcharacter;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::GameObject> achievementAlram;
    engine::Ref<engine::GameObject> characterAlram;
    engine::SoundClip clip_bgm;
    /// The button animation on the same object, found on first use.
    engine::Ref<LobbyDirectingManager> lobbyDirecting;
    /// The second forum page.
    std::string cafeurl;

    /// Lobby mode of the top bar, the attendance check, the button animation.
    void SetLobby() override;
    /// Panel mode of the top bar.
    void SetOnBackButton() override;
    /// The title "UI_Lobby/<name>" and the help link "TooltipUrl/<name>", translated.
    void ShowCurPanelName(std::string_view name) override;
    /// Lobby mode of the top bar; redraws the stamina bar and the markers.
    void SetOnUI();
    /// Alpha 1, taps on, then `SetLobby`.
    void Open() override;
    /// Alpha 0, taps off.
    void Close() override;
    void OpenMainCanvas() override;
    engine::SoundClip LobbyMusic() const override { return clip_bgm; }
    /// The representative's story figure; an empty key leaves the figure as it is.
    void Set_RepresentCharacter();
    /// The background of `current_background`'s row, without a fade; no row or an empty address
    /// leaves the picture as it is.
    void Set_Background();
    void OnClickOpenCafe();
    /// The attendance popup of the scene, found on first use; none without one.
    IAttendanceCheck* popup_attendancy();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { subscriptions_.Clear(); }

private:
    LobbyDirectingManager* Directing();
    void BackKey();

    PlayerSubscriptions subscriptions_;
    engine::Ref<engine::Component> attendance_;
};

}  // namespace plumvale
