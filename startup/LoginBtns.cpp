// The login button panel.
#include "startup/LoginBtns.h"

namespace plumvale {

// Finds the button director on first need and drives it alongside the base panel's awake, open and
// close. `Awake` has it prepare its own sequence, `Open` adds the login buttons' sequence before
// playing so that it is included, and `Close` plays again. Without a director the panel still
// opens and closes.
LauncherButtonDirecting* LoginBtns::Directing() {
    if (launcherdirecting.Get() == nullptr) {
        if (auto* found = GetGameObject().GetComponent<LauncherButtonDirecting>()) launcherdirecting = *found;
    }
    return launcherdirecting.Get();
}

void LoginBtns::Awake() {
    CanvasGroupControl::Awake();
    if (LauncherButtonDirecting* directing = Directing()) directing->Set();
}

void LoginBtns::Open() {
    LauncherButtonDirecting* directing = Directing();
    if (directing != nullptr && btn_google.Get() && btn_facebook.Get() && btn_guest.Get()) {
        directing->SetLoginButtonSequence(*btn_google.Get(), *btn_facebook.Get(), *btn_guest.Get());
    }
    if (directing != nullptr) directing->PlayDirecting();
    CanvasGroupControl::Open();
}

void LoginBtns::Close() {
    if (LauncherButtonDirecting* directing = Directing()) directing->PlayDirecting();
    CanvasGroupControl::Close();
}

}  // namespace plumvale
