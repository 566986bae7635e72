// The player services' registrations with the lobby.
#include "shop/PlayerServicesLobby.h"

#include "lobby/LobbyHooks.h"
#include "shop/PlayerServiceComponentTypes.h"

namespace plumvale {

void InstallPlayerServicesInLobby() {
    RegisterPlayerServiceComponentTypes();
    LobbyHooks::AddPanel(kAchievementPanelTemplate);
    LobbyHooks::AddPanel(kAdsCenterTemplate);
    LobbyHooks::AddPanel(kEventWindowTemplate);
    // Above the panels: the day's sheet shows over whatever the lobby opens first.
    LobbyHooks::AddPanel(kAttendancePopupTemplate);
}

}  // namespace plumvale
