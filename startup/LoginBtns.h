// LoginBtns: the launcher's panel of the Google, Facebook and guest login buttons.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "startup/LauncherButtonDirecting.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// A fading panel whose opening and closing replay the buttons' pop-in. Main thread only.
class LoginBtns : public engine::Copyable<LoginBtns, CanvasGroupControl> {
public:
    engine::Ref<engine::GameObject> btn_google;
    engine::Ref<engine::GameObject> btn_facebook;
    engine::Ref<engine::GameObject> btn_guest;
    /// The director on the same object; looked up on first use and kept.
    engine::Ref<LauncherButtonDirecting> launcherdirecting;

    /// Adds the pop-in of the three buttons (in that order) to the director, plays the director
    /// and fades the panel in.
    void Open() override;
    /// Plays the director and fades the panel out.
    void Close() override;

    LauncherButtonDirecting* Directing();

protected:
    /// Sets up the director's own sequence (`LauncherButtonDirecting::Set`).
    void Awake() override;
};

}  // namespace plumvale
