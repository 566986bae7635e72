// The start-up's component types as the launcher scene and the screens' files hold them.
#pragma once

namespace plumvale {

/// Registers the start-up's components (startup/) with the component registry under their class
/// names, with the fields their files set and the operations their buttons bind: the launcher
/// with its login, contact and community buttons, the content-update panel, the login buttons
/// and their pop-in, the background video, the image banner and notice with their slides, the
/// customer-contact button and the second push-consent holder. Registers the game UI's
/// components first (RegisterUiComponentTypes). Call before files holding them are read (the
/// launcher scene's builder does); calling it again does nothing.
void RegisterStartupComponentTypes();

}  // namespace plumvale
